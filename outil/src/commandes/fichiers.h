// Reading a whole file, and writing one whole or not at all.
#pragma once

#include <optional>
#include <string>

#include "commun/resultat.h"

namespace vidu::outil {

// The file's bytes, or why it could not be read (a French phrase without the file's name).
[[nodiscard]] Resultat<std::string, std::string> lire_fichier(const std::string& chemin);

// True when something already stands at `chemin`.
[[nodiscard]] bool existe(const std::string& chemin);

// Writes `octets` to a temporary file in the same folder, then puts it in place in one step: an
// interrupted run leaves no partial file. Without `remplacer`, an existing file is kept and the
// write refused. The reason of a failure, in French, or nothing.
[[nodiscard]] std::optional<std::string> ecrire_fichier(const std::string& chemin,
                                                        const std::string& octets, bool remplacer);

}  // namespace vidu::outil
