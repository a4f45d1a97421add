/*
 * Converts between zero-based (row, column) pairs and "A1" cell references: the column as letters
 * in bijective base 26, then the one-based row number.
 */
#include "classeur/reference.h"

#include <algorithm>

#include "classeur/classeur.h"

namespace vidu::outil {
namespace {

constexpr std::uint64_t DERNIERE_COLONNE = 16384;  // XFD
constexpr std::uint64_t DERNIERE_LIGNE = 1048576;

}  // namespace

std::string reference_cellule(std::size_t ligne, std::size_t colonne) {
  // Bijective base 26: A..Z, then AA..ZZ, AAA…
  std::string lettres;
  // Shifted to one-based so that each letter stands for 1 to 26. For column 27, n is 28; it gives
  // 27 → 'B', then 0 → 'A', reversed to "AB".
  std::size_t n = colonne + 1;
  while (n > 0) {
    --n;
    lettres += static_cast<char>('A' + n % 26);
    n /= 26;
  }
  std::reverse(lettres.begin(), lettres.end());
  return lettres + std::to_string(ligne + 1);
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> lire_reference(std::string_view reference) {
  std::size_t i = 0;
  std::uint64_t colonne = 0;
  for (; i < reference.size(); ++i) {
    char c = reference[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    colonne = colonne * 26 + static_cast<std::uint64_t>(c - 'A' + 1);
    // The bound is checked at each letter, so a long run of letters stops before the value can
    // overflow.
    if (colonne > DERNIERE_COLONNE) return std::nullopt;
  }
  // Refuses a reference with no letters, and letters with no digits after them.
  if (i == 0 || i == reference.size()) return std::nullopt;
  std::uint64_t ligne = 0;
  for (; i < reference.size(); ++i) {
    const char c = reference[i];
    if (c < '0' || c > '9') return std::nullopt;
    ligne = ligne * 10 + static_cast<std::uint64_t>(c - '0');
    if (ligne > DERNIERE_LIGNE) return std::nullopt;
  }
  // Row 0 names no cell. Leading zeros pass, so "A01" reads as (0, 0), and "d12" reads as (11, 3).
  if (ligne == 0) return std::nullopt;
  return std::pair{ligne - 1, colonne - 1};
}

}  // namespace vidu::outil
