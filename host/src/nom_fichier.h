// The name a sheet printed into a file is proposed under.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vidu::hote {

// The file name, without its extension, made from the page's title (which names the child and
// the assessment): every character that file names refuse on this system or on the disks a
// sheet is carried on (/ \ : * ? " < > | and control characters) becomes "-", spaces and dots
// at both ends go, and a name longer than 200 bytes is cut at a character's boundary. "VIDU-V"
// when nothing is left.
[[nodiscard]] std::string nom_fichier_impression(std::string_view titre);

// `nom` when no file `nom` + `extension` exists (`existe`, given a file's name), else the first
// of `nom` + " (2)", " (3)"… whose file does not: a print never proposes to replace an earlier
// sheet. `nom` itself after 999 names taken.
[[nodiscard]] std::string nom_sans_remplacer(std::string_view nom, std::string_view extension,
                                             const std::function<bool(const std::string&)>& existe);

}  // namespace vidu::hote
