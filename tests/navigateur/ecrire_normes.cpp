// Writes the norms files the browser tests import: the complete fictional norms, and the same
// norms with two integrity faults (both in table B.1).
//   ecrire_normes <dossier>  →  <dossier>/normes-fictives.json, <dossier>/normes-deux-defauts.json
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "essai/defauts_normes.h"
#include "essai/generateur_normes.h"

namespace {

bool ecrire(const std::string& chemin, const std::string& texte) {
  std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
  sortie << texte;
  return static_cast<bool>(sortie);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : ecrire_normes <dossier>\n");
    return 2;
  }
  const std::string dossier = argv[1];
  constexpr std::array defauts = {vidu::essai::Defaut::SeuilsNonDecroissants,
                                  vidu::essai::Defaut::LigneB1Absente};
  if (!ecrire(dossier + "/normes-fictives.json", vidu::essai::generer_normes_completes()) ||
      !ecrire(dossier + "/normes-deux-defauts.json", vidu::essai::texte_avec(defauts))) {
    std::fprintf(stderr, "ecrire_normes : impossible d'écrire dans %s\n", dossier.c_str());
    return 1;
  }
  return 0;
}
