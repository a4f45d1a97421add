// The standard score retained for each subtest: raw score through table A.1, else direct entry.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "calculs/age.h"
#include "normes/normes.h"
#include "vocabulaire/subtests.h"
#include "vocabulaire/tranches.h"

namespace vidu::calculs {

// One standard score or none per subtest, indexed by `rang(Subtest)`.
using NotesRetenues = std::array<std::optional<int32_t>, vocabulaire::NB_SUBTESTS>;

// For each subtest: the A.1 conversion of its raw score when norms and band allow it, else its
// direct entry when it is a standard score, else none. `normes` may be null (no norms loaded).
[[nodiscard]] NotesRetenues convertir_notes(
    const normes::Normes* normes, const std::optional<vocabulaire::Tranche>& tranche,
    const std::map<vocabulaire::Subtest, std::string>& notesBrutes,
    const std::map<vocabulaire::Subtest, std::string>& notesStandard);

// Highest raw score the entry field allows: `brute_max` of the band's last A.1 row when norms,
// band and rows exist, else the subtest's highest raw score.
[[nodiscard]] int32_t plafond_brut(const normes::Normes* normes,
                                   const std::optional<vocabulaire::Tranche>& tranche,
                                   vocabulaire::Subtest subtest);

}  // namespace vidu::calculs
