/*
 * Answers the two questions `citer` asks of each code point with linear scans over small tables of
 * inclusive ranges. One table is for points that do not print and one is for points that extend a
 * grapheme. Noncharacters ending in FFFE or FFFF are caught by a bit test rather than by the
 * table.
 */
#include "json/imprimable.h"

#include <cstddef>

namespace vidu::json {

namespace {

struct Plage {
  uint32_t debut;
  uint32_t fin;  // inclusive
};

// Linear scan that returns true at the first range holding the point. The bounds are inclusive on
// both ends.
bool dans(const Plage* plages, size_t n, uint32_t point) {
  for (size_t k = 0; k < n; ++k) {
    if (point >= plages[k].debut && point <= plages[k].fin) return true;
  }
  return false;
}

// Controls, format characters, surrogates, private use and noncharacters.
constexpr Plage NON_IMPRIMABLES[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E},
    {0x2060, 0x206F}, {0xD800, 0xF8FF}, {0xFDD0, 0xFDEF}, {0xFEFF, 0xFEFF}, {0xFFF0, 0xFFFB},
    {0xE0000, 0xE00FF}, {0xE01F0, 0x10FFFF},
};

constexpr Plage EXTENSIONS[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200C}, {0x20D0, 0x20F0}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

}  // namespace

bool est_imprimable(uint32_t point) {
  // Masking keeps all bits but the lowest, so this matches every point whose low 16 bits are FFFE
  // or FFFF, in any plane, e.g. 0x1FFFF.
  if ((point & 0xFFFE) == 0xFFFE) return false;
  return !dans(NON_IMPRIMABLES, sizeof NON_IMPRIMABLES / sizeof NON_IMPRIMABLES[0], point);
}

bool etend_grapheme(uint32_t point) {
  return dans(EXTENSIONS, sizeof EXTENSIONS / sizeof EXTENSIONS[0], point);
}

}  // namespace vidu::json
