// A document as an Office Open XML word-processing file (.docx).
#pragma once

#include <string>

#include "document/document.h"

namespace vidu::document {

// The bytes of a .docx holding `document`: headings in the styles Heading1..Heading3, tables
// whose first row repeats on each page and whose rows never split, bold runs, the page header
// on every page, A4 portrait, French. The same document always gives the same bytes.
[[nodiscard]] std::string ecrire_docx(const Document& document);

}  // namespace vidu::document
