#include "document/zip.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <limits>

namespace vidu::document {
namespace {

constexpr std::array<std::uint32_t, 256> table_crc() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> TABLE_CRC = table_crc();

// MS-DOS time and date fields: 00:00:00 on 1980-01-01, the first day the format can hold.
constexpr std::uint16_t HEURE_DOS = 0;
constexpr std::uint16_t DATE_DOS = (0u << 9) | (1u << 5) | 1u;
// Version 1.0 of the format suffices for stored entries without folders' attributes.
constexpr std::uint16_t VERSION = 10;

void ecrire_16(std::string& sortie, std::uint32_t valeur) {
  sortie.push_back(static_cast<char>(valeur & 0xFFu));
  sortie.push_back(static_cast<char>((valeur >> 8) & 0xFFu));
}

void ecrire_32(std::string& sortie, std::uint32_t valeur) {
  ecrire_16(sortie, valeur & 0xFFFFu);
  ecrire_16(sortie, valeur >> 16);
}

std::uint32_t taille_32(std::size_t taille) {
  assert(taille < std::numeric_limits<std::uint32_t>::max());
  return static_cast<std::uint32_t>(taille);
}

// The fields a local header and a central directory record share, from "version needed" to
// the name's length; the extra field's length (0) follows.
void ecrire_champs_communs(std::string& sortie, const EntreeZip& e, std::uint32_t crc) {
  ecrire_16(sortie, VERSION);
  ecrire_16(sortie, 0);  // flags
  ecrire_16(sortie, 0);  // method: stored
  ecrire_16(sortie, HEURE_DOS);
  ecrire_16(sortie, DATE_DOS);
  ecrire_32(sortie, crc);
  ecrire_32(sortie, taille_32(e.contenu.size()));  // compressed size
  ecrire_32(sortie, taille_32(e.contenu.size()));
  ecrire_16(sortie, taille_32(e.nom.size()));
  ecrire_16(sortie, 0);  // extra field
}

}  // namespace

std::uint32_t crc32(std::string_view octets) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char o : octets) c = TABLE_CRC[(c ^ static_cast<unsigned char>(o)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string ecrire_zip(std::span<const EntreeZip> entrees) {
  std::size_t taille = 22;
  for (const EntreeZip& e : entrees) taille += 30 + 46 + 2 * e.nom.size() + e.contenu.size();
  std::string zip;
  zip.reserve(taille);

  std::string repertoire;
  for (const EntreeZip& e : entrees) {
    assert(e.nom.size() <= 0xFFFFu);
    const std::uint32_t crc = crc32(e.contenu);
    const std::uint32_t position = taille_32(zip.size());

    ecrire_32(zip, 0x04034B50u);
    ecrire_champs_communs(zip, e, crc);
    zip.append(e.nom);
    zip.append(e.contenu);

    ecrire_32(repertoire, 0x02014B50u);
    ecrire_16(repertoire, VERSION);  // made by: MS-DOS, so no Unix permissions are implied
    ecrire_champs_communs(repertoire, e, crc);
    ecrire_16(repertoire, 0);  // comment
    ecrire_16(repertoire, 0);  // disk
    ecrire_16(repertoire, 0);  // internal attributes
    ecrire_32(repertoire, 0);  // external attributes
    ecrire_32(repertoire, position);
    repertoire.append(e.nom);
  }
  const std::uint32_t debut_repertoire = taille_32(zip.size());
  zip.append(repertoire);

  assert(entrees.size() <= 0xFFFFu);
  ecrire_32(zip, 0x06054B50u);
  ecrire_16(zip, 0);  // this disk
  ecrire_16(zip, 0);  // the directory's disk
  ecrire_16(zip, taille_32(entrees.size()));
  ecrire_16(zip, taille_32(entrees.size()));
  ecrire_32(zip, taille_32(repertoire.size()));
  ecrire_32(zip, debut_repertoire);
  ecrire_16(zip, 0);  // comment
  return zip;
}

}  // namespace vidu::document
