// The fourth tab: the place of the report, which shows a fixed notice in this version.
#pragma once

#include <vector>

#include "vue/noeud.h"

namespace vidu::app {

// The card's content: one fixed paragraph of class "vide".
[[nodiscard]] std::vector<vue::Noeud> OngletCompteRendu();

}  // namespace vidu::app
