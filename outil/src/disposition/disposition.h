// Where each table of the norms sits in the workbook: sheet names, rows and columns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulaire/indices.h"
#include "vocabulaire/subtests.h"
#include "vocabulaire/tranches.h"

namespace vidu::outil {

inline constexpr std::string_view FEUILLE_LISEZ_MOI = "Lisez-moi";
inline constexpr std::string_view FEUILLE_EDITION = "Édition";
inline constexpr std::string_view FEUILLE_A7 = "A7 QIT";
inline constexpr std::string_view FEUILLE_A8 = "A8";
inline constexpr std::string_view FEUILLE_B1 = "B1";

// Every table sheet opens with its title (row 1), a blank row, then its column heads (row 3);
// the values start on row 4. Rows and columns here are counted from 0.
inline constexpr std::size_t LIGNE_TITRE = 0;
inline constexpr std::size_t LIGNE_ENTETE = 2;
inline constexpr std::size_t PREMIERE_LIGNE = 3;

// « Édition »: the edition's text in B3, then the `fidelites` pairs (key, value) from row 6.
inline constexpr std::size_t LIGNE_EDITION = 2;
inline constexpr std::size_t LIGNE_ENTETE_FIDELITES = 4;
inline constexpr std::size_t PREMIERE_FIDELITE = 5;
inline constexpr std::size_t FIDELITES_VIERGES = 20;  // rows offered by the blank workbook

// A.1, one sheet per band: one row per standard score 1 to 19, one column per subtest from B,
// the standard score again after the last subtest. Above each subtest's code, its name: reading
// skips that row, so that a workbook made before it was there is read as well.
inline constexpr std::size_t LIGNE_NOMS_A1 = 1;
[[nodiscard]] std::string feuille_a1(std::string_view bande);  // "6:0-6:3" → "A1 6.0-6.3"
[[nodiscard]] constexpr std::size_t ligne_note(int32_t note) {
  return PREMIERE_LIGNE + static_cast<std::size_t>(note - vocabulaire::NOTE_STANDARD_MIN);
}
[[nodiscard]] constexpr std::size_t colonne_subtest(vocabulaire::Subtest s) {
  return 1 + vocabulaire::rang(s);
}

// Index tables (A.2 to A.7, C.1 to C.5): one row per sum, its columns below.
enum ColonneIndice : std::size_t { SOMME = 0, INDICE = 1, PERCENTILE = 2, IC90 = 3, IC95 = 4 };
inline constexpr std::size_t COLONNES_INDICE = 5;

// C.1 to C.5 hold their label (B3), name (B4) and subtests (B5 onwards) above the rows, whose
// heads are on row 7.
inline constexpr std::size_t LIGNE_TABLE_C = 2;
inline constexpr std::size_t LIGNE_NOM_C = 3;
inline constexpr std::size_t LIGNE_SUBTESTS_C = 4;
inline constexpr std::size_t CASES_SUBTESTS_C = 8;  // cells offered for the subtests' codes
inline constexpr std::size_t LIGNE_ENTETE_C = 6;
inline constexpr std::size_t PREMIERE_LIGNE_C = 7;

// A.8: the sum of six (A) and the sum of seven it gives (B), sums 6 to 114.
inline constexpr uint32_t SOMME_A8_MIN = 6;
inline constexpr uint32_t SOMME_A8_MAX = 114;
[[nodiscard]] constexpr std::size_t ligne_a8(uint32_t somme) {
  return PREMIERE_LIGNE + (somme - SOMME_A8_MIN);
}

// B.1: one row per age and primary index (ages in the order of LIGNES_B1, indices in that of
// INDICES_PRIMAIRES within each age), the four thresholds from C to F.
inline constexpr std::array<std::string_view, 12> LIGNES_B1 = {"6",  "7",  "8",  "9",  "10", "11",
                                                               "12", "13", "14", "15", "16", "tout"};
inline constexpr std::size_t PREMIER_SEUIL = 2;
inline constexpr std::size_t SEUILS_B1 = 4;
// The row of an age (`cle` of `b1`) and a primary index's code; none for others.
[[nodiscard]] std::optional<std::size_t> ligne_b1(std::string_view age, std::string_view code);

// One index table's sheet: A.2 to A.6 (`a2_a6`), A.7 (`a7`) or C.1 to C.5 (`c1_c5`).
struct FeuilleIndice {
  vocabulaire::Indice indice;
  std::string feuille;       // "A2 ICV", "A7 QIT", "C1 IRQ"
  std::string titre_manuel;  // "A.2", "A.7", "C.1"
  uint32_t somme_min;
  uint32_t somme_max;
  std::size_t premiere_ligne;  // row of the smallest sum
  [[nodiscard]] std::size_t ligne(uint32_t somme) const {
    return premiere_ligne + (somme - somme_min);
  }
};

// The eleven index tables in the workbook's order: A.2 to A.6, A.7, C.1 to C.5.
[[nodiscard]] const std::vector<FeuilleIndice>& feuilles_indices();

// Every sheet the workbook holds, in its order.
[[nodiscard]] std::vector<std::string> feuilles_attendues();

}  // namespace vidu::outil
