// Comparison of each primary index with the mean of the index scores (MNI), through table B.1.
#pragma once

#include <optional>
#include <vector>

#include "calculs/age.h"
#include "calculs/composites.h"
#include "normes/normes.h"
#include "vocabulaire/indices.h"
#include "vocabulaire/seuils.h"

namespace vidu::calculs {

struct Comparaison {
  vocabulaire::Indice composite = vocabulaire::Indice::ICV;
  int32_t note = 0;      // the index score
  double ecart = 0;      // note − MNI, rounded to one decimal
  vocabulaire::Significativite niveau = vocabulaire::Significativite::Non;
  friend bool operator==(const Comparaison&, const Comparaison&) = default;
};

struct AnalyseMni {
  std::vector<Comparaison> comparaisons;  // one per computed primary index, in order
  double mni = 0;                         // rounded to one decimal
  bool disperse = false;                  // highest − lowest compared score > `ECART_DISPERSION`
  friend bool operator==(const AnalyseMni&, const AnalyseMni&) = default;
};

// The analysis, or none with fewer than two computed indices, no usable B.1 line, or a missing
// `SeuilsMni` for one of the computed indices.
[[nodiscard]] std::optional<AnalyseMni> comparer_a_la_mni(const normes::Normes& normes,
                                                          const ResultatsPrimaires& primaires,
                                                          const std::optional<Age>& age);

}  // namespace vidu::calculs
