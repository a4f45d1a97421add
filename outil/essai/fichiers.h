// Test helpers: a whole file read or written as bytes, and a temporary folder.
#pragma once

#include <filesystem>
#include <string>

namespace vidu::essai {

// The file's bytes; empty when it cannot be read.
std::string lire_fichier(const std::filesystem::path& chemin);

// Writes `octets` as the whole file, replacing it.
void ecrire_fichier(const std::filesystem::path& chemin, const std::string& octets);

// A new, empty folder named `prefixe` followed by six random characters; an empty path when it
// cannot be made. The caller removes it.
std::filesystem::path dossier_temporaire(const std::string& prefixe);

}  // namespace vidu::essai
