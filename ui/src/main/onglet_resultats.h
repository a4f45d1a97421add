// The third tab: primary indices with their comparisons, the QIT, the situation text, the
// heterogeneity warning and the additional indices.
#pragma once

#include <optional>
#include <vector>

#include "calculs/resultats.h"
#include "document/document.h"
#include "vue/noeud.h"

namespace vidu::app {

// A table of class "resultats" drawn from its texts: the third column (the score) of class
// "nombre", the fifth (the interval) kept on one line, heading included. The report draws its
// tables with it too.
[[nodiscard]] vue::Noeud TableResultats(const document::Tableau& t);

// The card's content; without results (no norms), the single empty-state paragraph.
[[nodiscard]] std::vector<vue::Noeud> OngletResultats(
    const std::optional<calculs::Resultats>& resultats);

}  // namespace vidu::app
