// The name a sheet printed into a file is proposed under.
#pragma once

#include <string>
#include <string_view>

namespace vidu::hote {

// The file name, without its extension, made from the page's title (which names the child and
// the assessment): every character that file names refuse on this system or on the disks a
// sheet is carried on (/ \ : * ? " < > | and control characters) becomes "-", spaces and dots
// at both ends go, and a name longer than 200 bytes is cut at a character's boundary. "VIDU-V"
// when nothing is left.
[[nodiscard]] std::string nom_fichier_impression(std::string_view titre);

}  // namespace vidu::hote
