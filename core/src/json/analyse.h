// Reading a whole JSON text into a generic `Valeur`.
#pragma once

#include <string>
#include <string_view>

#include "commun/resultat.h"
#include "json/valeur.h"

namespace vidu::json {

// The one value the text holds (objects keep every member in text order, repeated keys
// included; numbers keep their text; strings are decoded), or the description of the first
// fault, "<sentence> at line L column C". Arrays and objects nest at most 127 deep.
[[nodiscard]] Resultat<Valeur, std::string> analyser(std::string_view texte);

}  // namespace vidu::json
