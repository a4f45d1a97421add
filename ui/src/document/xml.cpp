#include "document/xml.h"

#include <cstddef>

namespace vidu::document {
namespace {

constexpr std::string_view REMPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

unsigned char octet(std::string_view texte, std::size_t i) {
  return static_cast<unsigned char>(texte[i]);
}

// The bytes taken by the UTF-8 sequence that starts at `i` (a byte of 0x80 or more), and
// whether they form a whole, well-formed character. An ill-formed sequence takes the bytes up
// to the first one that cannot continue it, at least one.
struct Sequence {
  std::size_t octets;
  bool valide;
};

Sequence lire_sequence(std::string_view texte, std::size_t i) {
  const unsigned char c = octet(texte, i);
  std::size_t longueur = 0;
  // The range of the second byte excludes overlong forms, surrogates and anything past U+10FFFF.
  unsigned char bas = 0x80;
  unsigned char haut = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    longueur = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    longueur = 3;
    if (c == 0xE0) bas = 0xA0;
    if (c == 0xED) haut = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    longueur = 4;
    if (c == 0xF0) bas = 0x90;
    if (c == 0xF4) haut = 0x8F;
  } else {
    return {1, false};
  }
  std::size_t k = 1;
  for (; k < longueur && i + k < texte.size(); ++k) {
    const unsigned char b = octet(texte, i + k);
    if (b < bas || b > haut) break;
    bas = 0x80;
    haut = 0xBF;
  }
  return {k, k == longueur};
}

// What stands for the ASCII byte `c` in XML text; empty for a byte copied as it is, and for a
// forbidden control, which `interdit` says.
std::string_view entite(unsigned char c, bool& interdit) {
  interdit = false;
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    case '\t':
    case '\n': return {};
    default: interdit = c < 0x20; return {};
  }
}

}  // namespace

void ecrire_texte_xml(std::string& sortie, std::string_view texte) {
  sortie.reserve(sortie.size() + texte.size());
  std::size_t debut = 0;  // the start of the bytes copied unchanged
  std::size_t i = 0;
  while (i < texte.size()) {
    const unsigned char c = octet(texte, i);
    std::string_view remplace;
    std::size_t pris = 1;
    if (c < 0x80) {
      bool interdit = false;
      remplace = entite(c, interdit);
      if (remplace.empty() && !interdit) {
        ++i;
        continue;
      }
    } else {
      const Sequence s = lire_sequence(texte, i);
      pris = s.octets;
      // U+FFFE and U+FFFF are EF BF BE and EF BF BF: well formed, but not XML characters.
      const bool non_caractere = s.valide && pris == 3 && c == 0xEF && octet(texte, i + 1) == 0xBF &&
                                 octet(texte, i + 2) >= 0xBE;
      if (s.valide && !non_caractere) {
        i += pris;
        continue;
      }
      if (!s.valide) remplace = REMPLACEMENT;
    }
    sortie.append(texte.substr(debut, i - debut));
    sortie.append(remplace);
    i += pris;
    debut = i;
  }
  sortie.append(texte.substr(debut));
}

}  // namespace vidu::document
