// The report's summary of one cognitive domain: the index's result, its difference from the MNI
// and the standard scores of its subtests, in one paragraph.
#pragma once

#include <optional>
#include <string>

#include "calculs/conversion.h"
#include "calculs/resultats.h"
#include "vocabulaire/indices.h"

namespace vidu::calculs {

// The summary of the primary index `indice`; without results (no norms) the index is not
// computed. The subtests' scores are the retained ones, "—" where there is none.
[[nodiscard]] std::string synthese_domaine(vocabulaire::Indice indice,
                                           const std::optional<Resultats>& resultats,
                                           const NotesRetenues& notes);

}  // namespace vidu::calculs
