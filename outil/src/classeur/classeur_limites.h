// The bounds a workbook file must stay within to be read: a complete norms workbook needs a
// small fraction of each, a hostile file (zip bomb, a million rows) meets one of them first.
#pragma once

#include <cstddef>

namespace vidu::outil {

// Bytes of the file itself.
inline constexpr std::size_t TAILLE_FICHIER_MAX = std::size_t{16} << 20;
// Entries of its zip archive.
inline constexpr std::size_t ELEMENTS_ARCHIVE_MAX = 1000;
// Bytes actually inflated from one part (content.xml, a sheet…), whatever the zip claims.
inline constexpr std::size_t TAILLE_PARTIE_MAX = std::size_t{16} << 20;
// Bytes inflated from all the parts read.
inline constexpr std::size_t TAILLE_PARTIES_MAX = std::size_t{48} << 20;
// Sheets of the workbook.
inline constexpr std::size_t FEUILLES_MAX = 200;
// Rows and columns that hold content: no content past row LIGNES_MAX or column COLONNES_MAX.
// Empty rows and cells, however often a file repeats them, are never stored.
inline constexpr std::size_t LIGNES_MAX = 10000;
inline constexpr std::size_t COLONNES_MAX = 256;
// Cells stored in the whole workbook, empty ones before a cell with content included.
inline constexpr std::size_t CELLULES_MAX = 1000000;
// Bytes of one cell's text, and of all the texts of the workbook.
inline constexpr std::size_t TEXTE_CELLULE_MAX = 4096;
inline constexpr std::size_t TEXTE_TOTAL_MAX = std::size_t{32} << 20;
// Merged ranges of one sheet.
inline constexpr std::size_t FUSIONS_MAX = 10000;

}  // namespace vidu::outil
