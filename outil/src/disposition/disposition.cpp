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
  static const std::vector<FeuilleIndice> feuilles = [] {
    std::vector<FeuilleIndice> f;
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
      feuille.erase(std::remove(feuille.begin(), feuille.end(), '.'), feuille.end());
      f.push_back({i, feuille + " " + std::string(vocabulaire::code(i)), table, plage.min,
                   plage.max, PREMIERE_LIGNE_C});
    }
    return f;
  }();
  return feuilles;
}

std::vector<std::string> feuilles_attendues() {
  std::vector<std::string> noms = {std::string(FEUILLE_LISEZ_MOI), std::string(FEUILLE_EDITION)};
  for (const auto bande : vocabulaire::LIBELLES_TRANCHES) noms.push_back(feuille_a1(bande));
  const auto& indices = feuilles_indices();
  for (std::size_t i = 0; i < 6; ++i) noms.push_back(indices[i].feuille);
  noms.emplace_back(FEUILLE_A8);
  noms.emplace_back(FEUILLE_B1);
  for (std::size_t i = 6; i < indices.size(); ++i) noms.push_back(indices[i].feuille);
  return noms;
}

}  // namespace vidu::outil
