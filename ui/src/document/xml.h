// XML text for the document writers: one escaping function for character data and attribute
// values, so that no text of a report reaches a file unescaped.
#pragma once

#include <string>
#include <string_view>

namespace vidu::document {

// Appends `texte` to `sortie` as XML character data or attribute value text: & < > " ' as
// entity references; the characters XML 1.0 forbids (controls other than tab and line feed,
// U+FFFE, U+FFFF) left out; each ill-formed part of UTF-8 (the longest prefix of a sequence
// that can still be completed, or one stray byte) as U+FFFD; every other character unchanged.
void ecrire_texte_xml(std::string& sortie, std::string_view texte);

}  // namespace vidu::document
