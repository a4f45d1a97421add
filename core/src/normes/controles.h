// Integrity checks of a norms record: every transcription fault the tables can show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "normes/defauts.h"
#include "normes/normes.h"

namespace vidu::normes {

// Every fault of the norms in a fixed order (A.1 … A.8, C.1-C.5, B.1); keys are walked in byte
// order. Empty when the norms are sound.
[[nodiscard]] std::vector<DefautNormes> defauts_normes(const Normes& normes);

// The same faults worded, one message each (`formuler`).
[[nodiscard]] std::vector<std::string> controler_normes(const Normes& normes);

// Faults of one index table (A.2 to A.6, A.7, C.1 to C.5), messages opened by `prefixe`;
// the table must hold the sums `somme_min` to `somme_max`.
[[nodiscard]] std::vector<std::string> controler_table_indice(std::string_view prefixe,
                                                              const TableIndice& table,
                                                              uint32_t somme_min,
                                                              uint32_t somme_max);

}  // namespace vidu::normes
