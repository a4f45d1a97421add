// The main view: header, norms banner, tab bar, message area, and the card of the active tab.
#pragma once

#include "main/actions.h"
#include "main/etat.h"
#include "vue/noeud.h"

namespace vidu::app {

// Only the active tab's view is built.
[[nodiscard]] vue::Noeud VuePrincipale(const EtatApplication& etat, Actions& actions);

}  // namespace vidu::app
