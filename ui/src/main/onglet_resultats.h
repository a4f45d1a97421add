// The third tab: primary indices with their comparisons, the QIT, the situation text, the
// heterogeneity warning and the additional indices.
#pragma once

#include <optional>
#include <vector>

#include "calculs/resultats.h"
#include "vue/noeud.h"

namespace vidu::app {

// The card's content; without results (no norms), the single empty-state paragraph.
[[nodiscard]] std::vector<vue::Noeud> OngletResultats(
    const std::optional<calculs::Resultats>& resultats);

}  // namespace vidu::app
