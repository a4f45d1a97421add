// The norms banner: says whether norms are loaded, and imports or removes them.
#pragma once

#include "main/actions.h"
#include "vue/noeud.h"

namespace vidu::app {

// The "normes-ok" form with its removal link when `normes_chargees`, else the explanation
// with the import button; a named region, kept out of the page's live region. `focaliser`: the
// link, or the import field, takes the keyboard focus once drawn.
[[nodiscard]] vue::Noeud BandeauNormes(bool normes_chargees, bool focaliser, Actions& actions);

}  // namespace vidu::app
