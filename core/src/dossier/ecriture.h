// The text form of a case file: one JSON object, indented, members in byte order of their keys.
#pragma once

#include <string>

#include "dossier/dossier.h"

namespace vidu::dossier {

// The case file's text (format "vidu-v/dossier", version 1), ending with one line feed.
// Scores are written trimmed, as JSON strings; blank scores are left out; patient fields as typed.
[[nodiscard]] std::string ecrire_dossier(const Dossier& d);

}  // namespace vidu::dossier
