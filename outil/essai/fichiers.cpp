/*
 * Reads and writes whole files as raw bytes in binary mode, and creates a new temporary folder,
 * for tests that work on disk.
 */
#include "essai/fichiers.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace vidu::essai {

std::string lire_fichier(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream o;
  // A file that did not open gives no characters to copy, so the string comes back empty.
  o << f.rdbuf();
  return o.str();
}

void ecrire_fichier(const std::filesystem::path& chemin, const std::string& octets) {
  std::ofstream(chemin, std::ios::binary) << octets;
}

std::filesystem::path dossier_temporaire(const std::string& prefixe) {
  std::string modele = prefixe + "XXXXXX";
  // mkdtemp rewrites the six X in place in the string's buffer, so afterwards modele names the
  // folder it created.
  if (::mkdtemp(modele.data()) == nullptr) return {};
  return modele;
}

}  // namespace vidu::essai
