// Deterministic generator of a complete, fictional norms file (not the manual's values).
#pragma once

#include <string>

#include "normes/normes.h"

namespace vidu::essai {

// Edition text of the generated file: it says plainly that the values are made up.
inline constexpr std::string_view EDITION_FICTIVE =
    "Normes fictives de démonstration — pas les valeurs du manuel";

// The complete fictional norms as a record: every subtest, band, index, sum and `b1` row,
// with values that pass every integrity check. Always the same record.
[[nodiscard]] normes::Normes normes_completes();

// The same norms as the JSON text of a hand-typed file (two-space indentation, one band or one
// sum per line).
// Decoding it gives exactly `normes_completes()`.
[[nodiscard]] std::string generer_normes_completes();

// Any norms record written as a norms file, laid out like `generer_normes_completes()`:
// bands in age order, sums and `b1` rows in numeric order, other keys in byte order.
[[nodiscard]] std::string ecrire_normes(const normes::Normes& normes);

}  // namespace vidu::essai
