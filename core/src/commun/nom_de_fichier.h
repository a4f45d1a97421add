// A text made fit to name a file, the same for a printed sheet and an exported report.
#pragma once

#include <string>
#include <string_view>

namespace vidu {

// `texte` as a file name without its extension: every character that file names refuse on this
// system or on the disks a file is carried on (/ \ : * ? " < > | and control characters)
// becomes "-", spaces and dots at both ends go, and a name longer than 200 bytes is cut at a
// character's boundary. `si_vide` when nothing is left.
[[nodiscard]] std::string nom_de_fichier(std::string_view texte, std::string_view si_vide);

}  // namespace vidu
