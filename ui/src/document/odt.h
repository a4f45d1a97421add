// A document as an OpenDocument text file (.odt).
#pragma once

#include <string>

#include "document/document.h"

namespace vidu::document {

// The bytes of an .odt holding `document`: headings in the styles Heading_20_1..Heading_20_3,
// tables whose header row repeats on each page and whose rows never split, bold spans, the page
// header on every page, A4 portrait, French. The same document always gives the same bytes.
[[nodiscard]] std::string ecrire_odt(const Document& document);

}  // namespace vidu::document
