/*
 * Computes each result once, in a fixed order, because later steps read earlier ones: the MNI
 * analysis compares the primaries, the situation needs the QIT and the analysis, and the warning
 * reads the primaries.
 */
#include "calculs/resultats.h"

namespace vidu::calculs {

Resultats calculer_resultats(const normes::Normes& normes, const NotesRetenues& notes,
                             const std::optional<Age>& age) {
  Resultats r;
  r.primaires = indices_primaires(normes, notes);
  r.qit = qit(normes, notes);
  if (r.qit) r.classificationQit = vocabulaire::classification(r.qit->ligne.indice);
  r.analyseMni = comparer_a_la_mni(normes, r.primaires, age);
  r.additionnels = indices_additionnels(normes, notes);
  if (const std::optional<Situation> s = situation(r.qit, r.analyseMni)) {
    r.situation = SituationTexte{*s, texte_situation(*s)};
  }
  r.avertissement = avertissement_heterogeneite(r.primaires);
  return r;
}

}  // namespace vidu::calculs
