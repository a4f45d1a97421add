// The integrity checks' faults placed on the workbook's sheets and cells.
#pragma once

#include <vector>

#include "disposition/faute.h"
#include "disposition/lecture.h"
#include "normes/defauts.h"
#include "normes/normes.h"

namespace vidu::outil {

// Each fault of the checks on the record read from the workbook, worded as the application
// words it (`formuler`) and placed on its cells; faults in a part whose reading failed are left
// out, as they only echo the reading fault.
[[nodiscard]] std::vector<Faute> localiser(const normes::Normes& normes,
                                           const std::vector<normes::DefautNormes>& defauts,
                                           const PartiesFautives& fautives);

}  // namespace vidu::outil
