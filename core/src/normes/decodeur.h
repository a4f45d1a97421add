// Reading the text of a norms file into the `Normes` record, layout only.
#pragma once

#include <string>
#include <string_view>

#include "commun/resultat.h"
#include "normes/normes.h"

namespace vidu::normes {

// The norms the text holds, or the description of the first reading fault in text order,
// "<sentence> at line L column C". Format name, version and table contents are not judged here.
[[nodiscard]] Resultat<Normes, std::string> decoder_normes(std::string_view texte);

}  // namespace vidu::normes
