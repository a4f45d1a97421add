// The norms banner: says whether norms are loaded, and imports or removes them.
#pragma once

#include "main/actions.h"
#include "vue/noeud.h"

namespace vidu::app {

// The "normes-ok" form with its removal link when `normes_chargees`, else the explanation
// with the import button.
[[nodiscard]] vue::Noeud BandeauNormes(bool normes_chargees, Actions& actions);

}  // namespace vidu::app
