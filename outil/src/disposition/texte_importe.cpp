/*
 * Decodes bytes as UTF-8 with a small state machine. `attendus` counts the continuation bytes the
 * sequence still needs, `vus` counts those read so far, `cp` accumulates the code point's bits,
 * and `bas`/`haut` bound the next byte. Each well-formed sequence is re-encoded through `ajouter`.
 * A bad lead byte, a byte out of bounds, or a sequence cut off at the end yields one replacement
 * character.
 */
#include "disposition/texte_importe.h"

#include <cstdint>

namespace vidu::outil {

namespace {

constexpr std::string_view REMPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

// For example, cp 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9. The lead-byte and bound checks
// keep cp at most 0x10FFFF.
void ajouter(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string texte_importe(std::string_view octets) {
  // Only one leading mark is removed.
  if (octets.starts_with("\xEF\xBB\xBF")) octets.remove_prefix(3);
  std::string out;
  out.reserve(octets.size());
  uint32_t cp = 0;
  int attendus = 0;
  int vus = 0;
  // Allowed range for the next continuation byte, narrowed only for the first continuation byte
  // after E0 (A0–BF), ED (80–9F), F0 (90–BF) and F4 (80–8F). This rejects overlong forms,
  // surrogates and values above U+10FFFF.
  uint8_t bas = 0x80;
  uint8_t haut = 0xBF;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const auto b = static_cast<uint8_t>(octets[i]);
    if (attendus == 0) {
      if (b < 0x80) {
        out += static_cast<char>(b);
      } else if (b >= 0xC2 && b <= 0xDF) {
        attendus = 1;
        cp = b & 0x1Fu;
      } else if (b >= 0xE0 && b <= 0xEF) {
        if (b == 0xE0) bas = 0xA0;
        if (b == 0xED) haut = 0x9F;
        attendus = 2;
        cp = b & 0xFu;
      } else if (b >= 0xF0 && b <= 0xF4) {
        if (b == 0xF0) bas = 0x90;
        if (b == 0xF4) haut = 0x8F;
        attendus = 3;
        cp = b & 0x7u;
      } else {
        out += REMPLACEMENT;
      }
      continue;
    }
    if (b < bas || b > haut) {
      // The sequence ends before this byte, which starts over on its own.
      cp = 0;
      attendus = vus = 0;
      bas = 0x80;
      haut = 0xBF;
      out += REMPLACEMENT;
      // The offending byte is read again as a possible lead byte. For example, E2 41 gives U+FFFD
      // and then "A".
      --i;
      continue;
    }
    // The narrowed bounds apply to the first continuation byte only.
    bas = 0x80;
    haut = 0xBF;
    cp = (cp << 6) | (b & 0x3Fu);
    if (++vus == attendus) {
      ajouter(out, cp);
      cp = 0;
      attendus = vus = 0;
    }
  }
  // A sequence still open at the end of the input counts as one ill-formed sequence.
  if (attendus != 0) out += REMPLACEMENT;
  return out;
}

}  // namespace vidu::outil
