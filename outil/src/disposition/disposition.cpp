/*
 * Derives the workbook's sheet names and row positions from the vocabulary: the A.1 band sheets,
 * the index table sheets with their sum ranges, and the B.1 row of an age and an index.
 * feuilles_indices builds its list once, on its first call. feuilles_attendues reads that list to
 * give the full sheet order, which the writer and the tests rely on.
 */
#include "disposition/disposition.h"

#include <algorithm>

namespace vidu::outil {

using vocabulaire::Indice;

std::string feuille_a1(std::string_view bande) {
  // A sheet's name cannot hold « : ».
  std::string nom = "A1 " + std::string(bande);
  std::replace(nom.begin(), nom.end(), ':', '.');
  return nom;
}

const std::vector<FeuilleIndice>& feuilles_indices() {
  // The static list is built on the first call and shared after that. Callers keep references into
  // it.
  static const std::vector<FeuilleIndice> feuilles = [] {
    std::vector<FeuilleIndice> f;
    // Primary index sheets are numbered from A2 in the order of INDICES_PRIMAIRES. QIT then takes
    // FEUILLE_A7 by name.
    int numero = 2;
    for (const Indice i : vocabulaire::INDICES_PRIMAIRES) {
      const auto plage = vocabulaire::plage_sommes(i);
      const std::string n = std::to_string(numero++);
      f.push_back({i, "A" + n + " " + std::string(vocabulaire::code(i)), "A." + n, plage.min,
                   plage.max, PREMIERE_LIGNE});
    }
    const auto qit = vocabulaire::plage_sommes(Indice::QIT);
    f.push_back({Indice::QIT, std::string(FEUILLE_A7), "A.7", qit.min, qit.max, PREMIERE_LIGNE});
    for (const Indice i : vocabulaire::INDICES_ADDITIONNELS) {
      const auto plage = vocabulaire::plage_sommes(i);
      std::string table(vocabulaire::table(i));  // "C.1"
      std::string feuille = table;
      // The sheet name is the table label without its dot, followed by the index's code: « C.1 »
      // gives « C1 ».
      feuille.erase(std::remove(feuille.begin(), feuille.end(), '.'), feuille.end());
      f.push_back({i, feuille + " " + std::string(vocabulaire::code(i)), table, plage.min,
                   plage.max, PREMIERE_LIGNE_C});
    }
    return f;
  }();
  return feuilles;
}

std::optional<std::size_t> ligne_b1(std::string_view age, std::string_view code) {
  const auto a = std::find(LIGNES_B1.begin(), LIGNES_B1.end(), age);
  const auto& primaires = vocabulaire::INDICES_PRIMAIRES;
  const auto i = std::find_if(primaires.begin(), primaires.end(),
                              [&](Indice x) { return vocabulaire::code(x) == code; });
  if (a == LIGNES_B1.end() || i == primaires.end()) return std::nullopt;
  // Ages form blocks of one row per primary index. With five of them, age « 9 » (position 3) and
  // the second index give 3 + 3 × 5 + 1 = 19.
  return PREMIERE_LIGNE + static_cast<std::size_t>(a - LIGNES_B1.begin()) * primaires.size() +
         static_cast<std::size_t>(i - primaires.begin());
}

std::vector<std::string> feuilles_attendues() {
  std::vector<std::string> noms = {std::string(FEUILLE_LISEZ_MOI), std::string(FEUILLE_EDITION)};
  for (const auto bande : vocabulaire::LIBELLES_TRANCHES) noms.push_back(feuille_a1(bande));
  // The A tables of indices (A.2 to A.7), A.8 and B.1, then the C tables.
  for (const auto& t : feuilles_indices()) {
    // A tables are told apart from C tables by their first row: PREMIERE_LIGNE against
    // PREMIERE_LIGNE_C.
    if (t.premiere_ligne == PREMIERE_LIGNE) noms.push_back(t.feuille);
  }
  noms.emplace_back(FEUILLE_A8);
  noms.emplace_back(FEUILLE_B1);
  for (const auto& t : feuilles_indices()) {
    if (t.premiere_ligne == PREMIERE_LIGNE_C) noms.push_back(t.feuille);
  }
  return noms;
}

}  // namespace vidu::outil
