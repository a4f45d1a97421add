// A field that shows a text the program does not use: marked invalid for assistive technology,
// which also speaks what is expected, and for the eye by the stylesheet's danger border and the
// same words under the field. Only
// the marking: whether a text is used is the core's rule, which the view asks.
#pragma once

#include <string>
#include <string_view>

#include "vue/noeud.h"

namespace vidu::app {

// `champ` marked invalid and described by the element whose id is `id`.
[[nodiscard]] vue::Noeud marquer_invalide(vue::Noeud champ, std::string id);

// Every field of `racine`'s tree that the user types into (an input or text area listening to
// "input") described also by the element whose id is `id`, after its own description, if any.
void decrire_champs(vue::Noeud& racine, std::string_view id);

// The description of what the field expects, under `id`: small text right under the field, on
// screen only (the stylesheet places it out of the layout's flow, so that nothing moves when
// it comes or goes), which screen readers speak as the field's description.
[[nodiscard]] vue::Noeud description_attendue(std::string id, std::string texte);

}  // namespace vidu::app
