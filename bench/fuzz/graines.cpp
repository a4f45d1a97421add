// extraire_graines DIR FILE.jsonl…: writes the `input` text of every case line as DIR/<id>.
#include <cstdio>
#include <fstream>
#include <string>

#include "json/analyse.h"

namespace {

// Returns the string under key `nom` in a JSON object. It gives null when the value is not an
// object, when no member has that key, or when the first such member is not a string.
const std::string* texte_du_champ(const vidu::json::Valeur& objet, std::string_view nom) {
  const auto* membres = std::get_if<vidu::json::Valeur::Objet>(&objet.v);
  if (membres == nullptr) return nullptr;
  for (const auto& membre : *membres) {
    if (membre.cle == nom) return std::get_if<std::string>(&membre.valeur.v);
  }
  return nullptr;
}

}  // namespace

// argv[1] is the output directory; every argument after it is a JSONL file.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage : extraire_graines DOSSIER FICHIER.jsonl...\n");
    return 2;
  }
  int ecrites = 0;
  for (int a = 2; a < argc; ++a) {
    std::ifstream flux(argv[a]);
    if (!flux) {
      std::fprintf(stderr, "illisible : %s\n", argv[a]);
      return 1;
    }
    std::string ligne;
    while (std::getline(flux, ligne)) {
      const auto cas = vidu::json::analyser(ligne);
      // Lines that do not parse as JSON are skipped without a message, as are lines lacking a
      // string id or input.
      if (!cas) continue;
      const auto* id = texte_du_champ(*cas, "id");
      const auto* entree = texte_du_champ(*cas, "input");
      if (id == nullptr || entree == nullptr) continue;
      // The id is the file name as it stands, so a later case with the same id replaces the
      // earlier seed; binary mode writes the input's bytes unchanged.
      std::ofstream sortie(std::string(argv[1]) + "/" + *id, std::ios::binary);
      sortie << *entree;
      ++ecrites;
    }
  }
  std::printf("%d graines\n", ecrites);
  return 0;
}
