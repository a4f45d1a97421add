// Writing of the results view's numbers and labels.
#pragma once

#include <string>
#include <string_view>

#include "normes/normes.h"
#include "vocabulaire/indices.h"

namespace vidu::calculs {

// "—" (U+2014), shown for an absent number.
inline constexpr std::string_view ABSENT = "\u2014";

// A difference from the MNI with one decimal and a comma: "+12,5", "-0,7", "0,0", "+3,0".
[[nodiscard]] std::string ecrire_ecart(double ecart);

// An interval "97–111" (en dash U+2013, no spaces).
[[nodiscard]] std::string ecrire_intervalle(const normes::Intervalle& intervalle);

// "ICV — Compréhension Verbale"; an additional index adds its table:
// "IRQ — Raisonnement Quantitatif (C.1)".
[[nodiscard]] std::string libelle_indice(vocabulaire::Indice indice);

}  // namespace vidu::calculs
