/*
 * Builds one paragraph per primary index, starting with its name and code. Next comes either its
 * score, classification, percentile and interval, or "non calculé". A computed index also gets its
 * MNI difference and significance when the analysis compared it. Last comes each subtest with its
 * retained score, or ABSENT. The two lookups return null when the results, the analysis or the
 * index is missing, so a comparison is sought only for a computed index.
 */
#include "calculs/synthese.h"

#include <cstddef>

#include "calculs/ecriture_resultats.h"
#include "vocabulaire/seuils.h"
#include "vocabulaire/subtests.h"

namespace vidu::calculs {

using vocabulaire::Indice;

namespace {

const ResultatIndice* resultat(const std::optional<Resultats>& resultats, Indice indice) {
  if (!resultats) return nullptr;
  for (const std::optional<ResultatIndice>& r : resultats->primaires)
    if (r && r->composite == indice) return &*r;
  return nullptr;
}

const Comparaison* comparaison(const std::optional<Resultats>& resultats, Indice indice) {
  if (!resultats || !resultats->analyseMni) return nullptr;
  for (const Comparaison& c : resultats->analyseMni->comparaisons)
    if (c.composite == indice) return &c;
  return nullptr;
}

}  // namespace

std::string synthese_domaine(Indice indice, const std::optional<Resultats>& resultats,
                             const NotesRetenues& notes) {
  std::string texte(vocabulaire::nom(indice));
  texte += " (";
  texte += vocabulaire::code(indice);
  texte += ") : ";
  if (const ResultatIndice* r = resultat(resultats, indice)) {
    texte += "note composite " + std::to_string(r->ligne.indice) + " (";
    texte += vocabulaire::libelle(vocabulaire::classification(r->ligne.indice));
    texte += "), rang percentile " + r->ligne.percentile;
    texte += ", IC 95 % " + ecrire_intervalle(r->ligne.ic95) + ".";
    if (const Comparaison* c = comparaison(resultats, indice)) {
      texte += " Écart à la moyenne des notes d'indice : " + ecrire_ecart(c->ecart) + " (";
      // Non gives a plain "non significatif"; any other level adds its label.
      if (c->niveau == vocabulaire::Significativite::Non) {
        texte += "non significatif";
      } else {
        texte += "significatif, ";
        texte += libelle_significativite(c->niveau);
      }
      texte += ").";
    }
  } else {
    texte += "non calculé.";
  }
  texte += " Subtests : ";
  bool premier = true;
  for (vocabulaire::Subtest s : vocabulaire::subtests(indice)) {
    if (!premier) texte += ", ";
    premier = false;
    texte += vocabulaire::nom(s);
    texte += " ";
    // Retained scores are indexed by the subtest's rang.
    const std::optional<int32_t>& note = notes[vocabulaire::rang(s)];
    texte += note ? std::to_string(*note) : std::string(ABSENT);
  }
  texte += ".";
  return texte;
}

}  // namespace vidu::calculs
