/*
 * Reads typed UTF-8 text: it trims Unicode white space from both ends, checks strict UTF-8
 * well-formedness, and parses unsigned and signed 32-bit integers with nothing around the digits.
 * rogner walks forward one code point at a time with point_de_code, then walks backward with
 * espace_finissant_a, which finds where a character ending at a given position begins. est_blanc
 * is rogner's result tested for emptiness. The integer readers and utf8_valide work alone.
 */
#include "commun/texte.h"

#include <cstring>
#include <limits>

namespace vidu {
namespace {

// Decodes the UTF-8 code point starting at `i`; `longueur` receives its byte length (0 if invalid).
char32_t point_de_code(std::string_view t, size_t i, size_t& longueur) {
  const auto octet = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char c = octet(i);
  if (c < 0x80) { longueur = 1; return c; }
  size_t n = 0;
  char32_t cp = 0;
  if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1Fu; }
  else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0Fu; }
  else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07u; }
  else { longueur = 0; return 0; }
  if (i + n > t.size()) { longueur = 0; return 0; }
  for (size_t k = 1; k < n; ++k) {
    if ((octet(i + k) & 0xC0) != 0x80) { longueur = 0; return 0; }
    // Each continuation byte adds six bits. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (octet(i + k) & 0x3Fu);
  }
  longueur = n;
  return cp;
}

bool est_espace_unicode(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// Byte length of the white-space character that ends at `fin` (exclusive), or 0.
size_t espace_finissant_a(std::string_view t, size_t fin) {
  // Three bytes are enough because the largest white-space code point listed, U+3000, encodes in
  // three bytes.
  for (size_t n = 1; n <= 3 && n <= fin; ++n) {
    size_t longueur = 0;
    const char32_t c = point_de_code(t, fin - n, longueur);
    // Lengths are tried from 1 upward. A continuation byte fails to decode, so the first n whose
    // decoded length is exactly n marks where the last character starts. For example, C2 A0 fails
    // at n = 1 and gives U+00A0 at n = 2.
    if (longueur == n) return est_espace_unicode(c) ? n : 0;
  }
  return 0;
}

}  // namespace

std::string_view rogner(std::string_view texte) {
  size_t debut = 0;
  while (debut < texte.size()) {
    size_t longueur = 0;
    const char32_t c = point_de_code(texte, debut, longueur);
    // An invalid byte ends the forward trim, so it stays in the result.
    if (longueur == 0 || !est_espace_unicode(c)) break;
    debut += longueur;
  }
  size_t fin = texte.size();
  while (fin > debut) {
    const size_t n = espace_finissant_a(texte, fin);
    // The guard keeps fin at or after debut, so the length given to substr cannot wrap.
    if (n == 0 || fin - n < debut) break;
    fin -= n;
  }
  return texte.substr(debut, fin - debut);
}

bool est_blanc(std::string_view texte) { return rogner(texte).empty(); }

std::optional<uint32_t> lire_entier_non_signe(std::string_view texte) {
  if (!texte.empty() && texte.front() == '+') texte.remove_prefix(1);
  if (texte.empty()) return std::nullopt;
  uint64_t valeur = 0;
  for (const char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    valeur = valeur * 10 + static_cast<uint64_t>(c - '0');
    // The check runs after every digit, so a long digit string stops before the 64-bit sum could
    // grow without bound. "4294967296" fails on its last digit.
    if (valeur > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  }
  return static_cast<uint32_t>(valeur);
}

std::optional<int32_t> lire_entier_signe(std::string_view texte) {
  bool negatif = false;
  if (!texte.empty() && (texte.front() == '+' || texte.front() == '-')) {
    negatif = texte.front() == '-';
    texte.remove_prefix(1);
  }
  if (texte.empty()) return std::nullopt;
  int64_t valeur = 0;
  for (const char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    valeur = valeur * 10 + (c - '0');
    if (valeur > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negatif) valeur = -valeur;
  if (valeur > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(valeur);
}

bool utf8_valide(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      // ASCII runs eight bytes at a time: a large file is mostly ASCII.
      for (uint64_t mot = 0; i + 8 <= n; i += 8) {
        std::memcpy(&mot, s.data() + i, 8);
        // On a high bit, i stays at the start of that eight-byte word, so its bytes are checked
        // one by one on the next passes.
        if ((mot & 0x8080808080808080u) != 0) break;
      }
      continue;
    }
    auto suite = [&](size_t k, unsigned char bas, unsigned char haut) {
      if (i + k >= n) return false;
      const auto b = static_cast<unsigned char>(s[i + k]);
      return b >= bas && b <= haut;
    };
    // C0 and C1 could only begin overlong two-byte forms, so two-byte leads start at C2.
    if (c >= 0xC2 && c <= 0xDF) {
      if (!suite(1, 0x80, 0xBF)) return false;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      // After E0 a second byte below A0 would be an overlong form. After ED a byte above 9F would
      // encode a surrogate, D800 to DFFF.
      const unsigned char bas = c == 0xE0 ? 0xA0 : 0x80;
      const unsigned char haut = c == 0xED ? 0x9F : 0xBF;
      if (!suite(1, bas, haut) || !suite(2, 0x80, 0xBF)) return false;
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      const unsigned char bas = c == 0xF0 ? 0x90 : 0x80;
      // After F0 a byte below 90 is overlong. After F4 a byte above 8F goes past U+10FFFF, and
      // leads above F4 fall to the final refusal.
      const unsigned char haut = c == 0xF4 ? 0x8F : 0xBF;
      if (!suite(1, bas, haut) || !suite(2, 0x80, 0xBF) || !suite(3, 0x80, 0xBF)) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace vidu
