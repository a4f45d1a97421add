// The situation text (global level placed in the norms) and the heterogeneity warning.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calculs/composites.h"
#include "calculs/mni.h"
#include "normes/normes.h"
#include "vocabulaire/seuils.h"

namespace vidu::calculs {

struct Extremes {
  int32_t min = 0;
  int32_t max = 0;
  friend bool operator==(const Extremes&, const Extremes&) = default;
};

struct Situation {
  bool surQit = false;                       // about the QIT, else about the MNI
  int32_t score = 0;
  std::optional<normes::Intervalle> ic95;    // only when `surQit`
  std::optional<Extremes> extremes;          // lowest and highest compared index scores
  bool disperse = false;
  vocabulaire::Position position = vocabulaire::Position::Dans;
  friend bool operator==(const Situation&, const Situation&) = default;
};

// From the QIT, else from the MNI analysis; none without either.
[[nodiscard]] std::optional<Situation> situation(const std::optional<ResultatQit>& qit,
                                                 const std::optional<AnalyseMni>& analyse);

// The French paragraph that states and qualifies the global level.
[[nodiscard]] std::string texte_situation(const Situation& situation);

// The warning when the computed primary index scores spread over `ECART_HETEROGENE` points or
// more, else none.
[[nodiscard]] std::optional<std::string> avertissement_heterogeneite(
    const ResultatsPrimaires& primaires);

}  // namespace vidu::calculs
