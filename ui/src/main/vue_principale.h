// The main view: the print-only running line and letterhead, header, the print-only
// identification, norms banner, tab bar, message area, and the card of the active tab.
#pragma once

#include <optional>
#include <string_view>

#include "main/actions.h"
#include "main/etat.h"
#include "vue/noeud.h"

namespace vidu::app {

// Only the active tab's view is built. `focus`, for this drawing only, names the control that
// takes the keyboard focus once drawn.
[[nodiscard]] vue::Noeud VuePrincipale(const EtatApplication& etat, std::optional<Focus> focus,
                                       Actions& actions);

}  // namespace vidu::app
