#include "json/ecrivain.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vidu::json {

namespace {

constexpr char HEX[] = "0123456789abcdef";

// Whether one of the eight bytes at `p` is below 0x20, a quotation mark or a reverse solidus
// (each byte's high bit of `zero(x)` is set when that byte of x is zero; bytes from 0x80 never
// count).
bool a_echapper(const char* p) {
  uint64_t mot;
  std::memcpy(&mot, p, 8);
  constexpr uint64_t UNS = 0x0101010101010101u;
  constexpr uint64_t HAUTS = 0x8080808080808080u;
  const auto zero = [](uint64_t x) { return (x - UNS) & ~x & HAUTS; };
  const uint64_t controle = (mot - 0x20 * UNS) & ~mot & HAUTS;  // a byte below 0x20
  return (controle | zero(mot ^ ('"' * UNS)) | zero(mot ^ ('\\' * UNS))) != 0;
}

void indenter(std::string& sortie, std::size_t niveau) { sortie.append(2 * niveau, ' '); }

// The layout of every array and object: `ouvrant`, one element a line one level deeper
// (`ecrire(i)` writes element i after its indentation), `fermant` back at `niveau`; "[]" or "{}"
// when empty.
template <class Ecrire>
void bloc(std::string& sortie, char ouvrant, char fermant, std::size_t nombre, std::size_t niveau,
          Ecrire ecrire) {
  sortie += ouvrant;
  if (nombre > 0) {
    sortie += '\n';
    for (std::size_t i = 0; i < nombre; ++i) {
      indenter(sortie, niveau + 1);
      ecrire(i);
      if (i + 1 < nombre) sortie += ',';
      sortie += '\n';
    }
    indenter(sortie, niveau);
  }
  sortie += fermant;
}

}  // namespace

void ecrire_chaine(std::string& sortie, std::string_view texte) {
  sortie += '"';
  // Runs of bytes written as they are go in whole: a long text costs a scan and one copy.
  std::size_t debut = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // Eight bytes at a time while none of them needs an escape.
    while (i + 8 <= texte.size() && !a_echapper(texte.data() + i)) i += 8;
    if (i >= texte.size()) break;
    const auto octet = static_cast<unsigned char>(texte[i]);
    if (octet >= 0x20 && octet != '"' && octet != '\\') continue;
    sortie.append(texte, debut, i - debut);
    debut = i + 1;
    switch (octet) {
      case '"': sortie += "\\\""; break;
      case '\\': sortie += "\\\\"; break;
      case '\b': sortie += "\\b"; break;
      case '\t': sortie += "\\t"; break;
      case '\n': sortie += "\\n"; break;
      case '\f': sortie += "\\f"; break;
      case '\r': sortie += "\\r"; break;
      default:
        sortie += "\\u00";
        sortie += HEX[octet >> 4];
        sortie += HEX[octet & 0xF];
    }
  }
  sortie.append(texte, debut);
  sortie += '"';
}

void ecrire_cle(std::string& sortie, std::string_view cle, std::size_t niveau) {
  indenter(sortie, niveau);
  ecrire_chaine(sortie, cle);
  sortie += ": ";
}

void ecrire_objet_de_chaines(std::string& sortie, std::span<const MembreTexte> membres,
                             std::size_t niveau) {
  bloc(sortie, '{', '}', membres.size(), niveau, [&](std::size_t i) {
    ecrire_chaine(sortie, membres[i].first);
    sortie += ": ";
    ecrire_chaine(sortie, membres[i].second);
  });
}

}  // namespace vidu::json
