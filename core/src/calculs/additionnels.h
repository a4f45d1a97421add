// The five additional indices (tables C.1 to C.5), from the fixed subtest compositions.
#pragma once

#include <array>
#include <optional>

#include "calculs/composites.h"
#include "calculs/conversion.h"
#include "normes/normes.h"

namespace vidu::calculs {

// IRQ, IMTA, INV, IAG, ICC in this order; none where a score or a table row is missing.
using ResultatsAdditionnels = std::array<std::optional<ResultatIndice>, 5>;

[[nodiscard]] ResultatsAdditionnels indices_additionnels(const normes::Normes& normes,
                                                         const NotesRetenues& notes);

}  // namespace vidu::calculs
