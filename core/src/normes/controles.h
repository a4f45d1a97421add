// Integrity checks of a norms record: every transcription fault the tables can show.
#pragma once

#include <string>
#include <vector>

#include "normes/defauts.h"
#include "normes/normes.h"

namespace vidu::normes {

// Every fault of the norms in a fixed order (A.1 … A.8, C.1-C.5, B.1); keys are walked in byte
// order. Empty when the norms are sound. The values, not only their wording: the norms tool
// (outil/) places each fault on the workbook cell it comes from.
[[nodiscard]] std::vector<DefautNormes> defauts_normes(const Normes& normes);

// The same faults worded, one message each (`formuler`).
[[nodiscard]] std::vector<std::string> controler_normes(const Normes& normes);

}  // namespace vidu::normes
