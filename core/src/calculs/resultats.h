// Everything the results view shows, derived from the norms, the retained scores and the age.
#pragma once

#include <optional>
#include <string>

#include "calculs/additionnels.h"
#include "calculs/age.h"
#include "calculs/composites.h"
#include "calculs/conversion.h"
#include "calculs/mni.h"
#include "calculs/situation.h"
#include "normes/normes.h"
#include "vocabulaire/seuils.h"

namespace vidu::calculs {

// A situation together with its paragraph.
struct SituationTexte {
  Situation situation;
  std::string texte;
  friend bool operator==(const SituationTexte&, const SituationTexte&) = default;
};

struct Resultats {
  ResultatsPrimaires primaires;
  std::optional<ResultatQit> qit;
  std::optional<vocabulaire::Classification> classificationQit;  // with the QIT, and only then
  std::optional<AnalyseMni> analyseMni;
  ResultatsAdditionnels additionnels;
  std::optional<SituationTexte> situation;
  std::optional<std::string> avertissement;
  friend bool operator==(const Resultats&, const Resultats&) = default;
};

// All the results, computed afresh; `age` only chooses the line of B.1.
[[nodiscard]] Resultats calculer_resultats(const normes::Normes& normes, const NotesRetenues& notes,
                                           const std::optional<Age>& age);

}  // namespace vidu::calculs
