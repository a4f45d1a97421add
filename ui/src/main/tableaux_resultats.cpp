/*
 * Turns computed results into the texts the results tab and the report both draw: the primary and
 * additional tables as rows of strings, the QIT line as bold and plain runs, and the prorating
 * note. Each table row is built by the same helper, so the two tables share their first five
 * columns. Every absent value becomes the same dash, which keeps row and column counts fixed
 * whatever was computed. The primary table also looks up each index's comparison to the mean of
 * the indices, when that analysis exists.
 */
#include "main/tableaux_resultats.h"

#include "main/libelles.h"

namespace vidu::app {

using calculs::ResultatIndice;
using vocabulaire::Indice;

namespace {

// The dash shown in every cell whose value is missing; the tests expect "—" there.
const std::string TIRET(ABSENT);

// The name cell, then sum, score, percentile and interval.
std::vector<std::string> ligne_indice(Indice indice, const std::optional<ResultatIndice>& r) {
  // A row without a result keeps its name and gets four dashes, so every row has the same width as
  // its heading row.
  return {libelle_indice(indice), r ? std::to_string(r->somme) : TIRET,
          r ? std::to_string(r->ligne.indice) : TIRET, r ? r->ligne.percentile : TIRET,
          r ? ecrire_intervalle(r->ligne.ic95) : TIRET};
}

// Linear search of the comparisons for the one whose composite is this index. It returns null when
// there is no analysis at all, or when the analysis holds no comparison for this index. The
// pointer refers into analyse and is only valid while r lives.
const calculs::Comparaison* comparaison(const std::optional<calculs::AnalyseMni>& analyse,
                                        Indice indice) {
  if (!analyse) return nullptr;
  for (const auto& c : analyse->comparaisons)
    if (c.composite == indice) return &c;
  return nullptr;
}

}  // namespace

document::Tableau tableau_primaires(const calculs::Resultats& r) {
  document::Tableau t{{"Indice", "Somme", "Note", "Rang percentile", "IC 95 %", "Écart à la MNI",
                       "Significativité"},
                      {}};
  // r.primaires is read by the same position as INDICES_PRIMAIRES, so both must list the indices
  // in the same order and r.primaires must be at least as long.
  for (std::size_t i = 0; i < vocabulaire::INDICES_PRIMAIRES.size(); ++i) {
    const Indice indice = vocabulaire::INDICES_PRIMAIRES[i];
    const calculs::Comparaison* c = comparaison(r.analyseMni, indice);
    std::vector<std::string> ligne = ligne_indice(indice, r.primaires[i]);
    // Deviation and significance both come from the comparison, not from the row's own score: an
    // index with a score but no comparison still shows dashes in these two columns.
    ligne.push_back(c ? ecrire_ecart(c->ecart) : TIRET);
    ligne.push_back(c ? std::string(libelle_significativite(c->niveau)) : TIRET);
    t.lignes.push_back(std::move(ligne));
  }
  return t;
}

document::Tableau tableau_additionnels(const calculs::Resultats& r) {
  document::Tableau t{{"Indice", "Somme", "Note", "Rang percentile", "IC 95 %"}, {}};
  for (std::size_t i = 0; i < vocabulaire::INDICES_ADDITIONNELS.size(); ++i)
    t.lignes.push_back(ligne_indice(vocabulaire::INDICES_ADDITIONNELS[i], r.additionnels[i]));
  return t;
}

// Both the QIT and its classification are needed; if either is missing there is no line, and the
// tab shows its own text instead. The test's profile gives "QIT 104 (Moyen) · rang percentile 61 ·
// IC 95 % 98–110 · somme des sept notes standard = 74".
std::optional<document::Paragraphe> paragraphe_qit(const calculs::Resultats& r) {
  if (!r.qit || !r.classificationQit) return std::nullopt;
  const auto& l = r.qit->ligne;
  std::string suite = " (";
  suite += vocabulaire::libelle(*r.classificationQit);
  suite += ") · rang percentile " + l.percentile + " · IC 95 % " + ecrire_intervalle(l.ic95) +
           " · somme des sept notes standard = " + std::to_string(r.qit->somme);
  // Three runs, and only the second is bold, so the score alone is drawn as <b>104</b>.
  return document::Paragraphe{
      {{"QIT ", false}, {std::to_string(l.indice), true}, {std::move(suite), false}}};
}

std::optional<std::string> mention_prorata(const calculs::Resultats& r) {
  // The note appears only when the sum was prorated and the missing subtest is known; its name
  // comes from vocabulaire::nom, as in "Code manque."
  if (!r.qit || !r.qit->proratise || !r.qit->subtestManquant) return std::nullopt;
  return "Somme mise au prorata par la table A.8 : " +
         std::string(vocabulaire::nom(*r.qit->subtestManquant)) + " manque.";
}

}  // namespace vidu::app
