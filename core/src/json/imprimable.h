// Which characters a quoted string in a fault description shows as they are.
#pragma once

#include <cstdint>

namespace vidu::json {

// True for characters that print: not controls, format characters, surrogates, private use,
// unassigned code points, nor separators other than the space.
[[nodiscard]] bool est_imprimable(uint32_t point);

// True for characters with the Grapheme_Extend property (combining marks and the like), which
// are shown escaped so that they do not merge with the quote before them.
[[nodiscard]] bool etend_grapheme(uint32_t point);

}  // namespace vidu::json
