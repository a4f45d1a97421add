// The third tab: primary indices with their comparisons, the QIT, the situation text, the
// heterogeneity warning and the additional indices.
#pragma once

#include <optional>
#include <vector>

#include "calculs/age.h"
#include "calculs/conversion.h"
#include "normes/normes.h"
#include "vue/noeud.h"

namespace vidu::app {

// The card's content, computed afresh from the inputs; without norms, the single empty-state
// paragraph.
[[nodiscard]] std::vector<vue::Noeud> OngletResultats(const normes::Normes* normes,
                                                      const calculs::NotesRetenues& notesRetenues,
                                                      const std::optional<calculs::Age>& age);

}  // namespace vidu::app
