// Writing JSON text in the indented layout of the case file: two spaces more per level, one
// member or element per line, members in ascending byte order of their keys, an empty object or
// array as "{}" or "[]". (The whole layout, for any value, is the tests' oracle:
// core/essai/ecriture_indentee.h.)
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vidu::json {

// Appends `texte` as a JSON string: quotation mark and reverse solidus escaped, \b \t \n \f \r
// for those controls, \u00xx (lowercase hex) for the other bytes below 0x20, every other byte
// (UTF-8 included) unchanged.
void ecrire_chaine(std::string& sortie, std::string_view texte);

// Pieces of that layout for a writer that does not build a `Valeur`: a member's line up to its
// value (the indentation of `niveau`, then `"clé": `), and an object at `niveau` whose values
// are all strings, its members already in ascending byte order of their keys.
void ecrire_cle(std::string& sortie, std::string_view cle, std::size_t niveau);
using MembreTexte = std::pair<std::string_view, std::string_view>;
void ecrire_objet_de_chaines(std::string& sortie, std::span<const MembreTexte> membres,
                             std::size_t niveau);

}  // namespace vidu::json
