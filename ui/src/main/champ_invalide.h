// A field that shows a text the program does not use: marked invalid for assistive technology,
// which also speaks what is expected, and for the eye by the stylesheet's danger border. Only
// the marking: whether a text is used is the core's rule, which the view asks.
#pragma once

#include <string>

#include "vue/noeud.h"

namespace vidu::app {

// `champ` marked invalid and described by the element whose id is `id`.
[[nodiscard]] vue::Noeud marquer_invalide(vue::Noeud champ, std::string id);

// The description of what the field expects, under `id`: hidden, so that it adds no visible
// text and screen readers speak it only as the field's description, never a second time.
[[nodiscard]] vue::Noeud description_attendue(std::string id, std::string texte);

}  // namespace vidu::app
