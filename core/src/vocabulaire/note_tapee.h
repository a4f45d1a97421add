// A score as the user typed it (raw or standard), read in one place for the four that judge one:
// the edit of the case file (dossier/edition), the conversion (calculs/conversion), the loading
// of a stored case file (dossier/lecture) and the entry field's marking (the score-entry view).
// The reading is shared; each keeps its own rule, named below side by side.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vocabulaire/subtests.h"

namespace vidu::vocabulaire {

// The text without its surrounding white space, read as an optional sign and ASCII digits.
struct NoteTapee {
  std::string_view texte;           // trimmed; empty for a blank entry
  std::optional<uint32_t> naturel;  // "+"? digits, at most 4294967295
  std::optional<int32_t> relatif;   // ("+" | "-")? digits, within the signed 32-bit range
};

[[nodiscard]] NoteTapee lire_note_tapee(std::string_view tape);

// The edit: a directly typed standard score is taken when blank (it removes the entry) or when it
// is an unsigned integer from 1 to 19. A typed raw score is always taken, as typed.
[[nodiscard]] bool standard_saisissable(const NoteTapee& note);

// The conversion: a raw score goes to table A.1 when it is a signed integer (the band's rows then
// decide); a direct standard score counts when it is an unsigned integer from 1 to 19.
[[nodiscard]] std::optional<int32_t> brute_a_convertir(const NoteTapee& note);
[[nodiscard]] std::optional<int32_t> standard_retenue(const NoteTapee& note);

// The loader: a stored score passes when it is an unsigned integer within its scale (raw: 0 to
// the subtest's highest raw score; standard: 1 to 19); a blank one is skipped silently, any other
// raises the warning its case names (dossier/lecture says which of those it keeps all the same).
enum class Chargement : uint8_t { Gardee, Blanche, PasEntier, HorsBareme };
[[nodiscard]] Chargement note_chargee(const NoteTapee& note, Subtest subtest, bool standard);

// The entry field: a typed raw score is unusable, and its field marked so, when it is not blank
// and the conversion cannot take it whatever the band: not a signed integer, or outside 0 to
// `plafond`, the field's ceiling (the band's last row in the norms, else the subtest's highest
// raw score). It is the conversion's rule within the field's bounds, not the loader's: "-0"
// converts as 0 and is not marked, though the loader warns about its sign.
[[nodiscard]] bool brute_inutilisable(const NoteTapee& note, int32_t plafond);

}  // namespace vidu::vocabulaire
