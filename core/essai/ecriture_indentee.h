// The writer tests' oracle: any JSON value in the indented layout the product's writer pieces
// (json/ecrivain.h) produce, written plainly from a `Valeur`, so that the pieces and the case
// file's writer can be compared with the whole layout.
#pragma once

#include <string>

#include "json/valeur.h"

namespace vidu::essai {

// The indented text of `v`, without a final line feed: two spaces more per level, one member or
// element per line, members of every object in ascending byte order of their keys (stable, so a
// repeated key keeps its order), an empty object or array as "{}" or "[]". Numbers are written
// as their text; strings by `json::ecrire_chaine`.
[[nodiscard]] std::string ecrire_indente(const json::Valeur& v);

}  // namespace vidu::essai
