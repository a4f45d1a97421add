// A button that lets the user pick a file and hands over its whole text.
#pragma once

#include <string>

#include "vue/noeud.h"

namespace vidu::app {

// A label styled as a button holding `libelle` and a hidden JSON file input, named `libelle`
// alone (the engine would add its own button text to it), which takes the keyboard focus once
// drawn when `focalise`; `onfichier` gets the text of the first chosen file, and is never
// called when the choice is cancelled or the file cannot be read.
[[nodiscard]] vue::Noeud ChampFichier(std::string libelle, vue::Gestionnaire onfichier,
                                      bool focalise = false);

}  // namespace vidu::app
