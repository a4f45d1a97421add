// How the results' numbers are written wherever they are shown: a difference from the MNI, an
// interval, a significance level. The results tab and the report's summaries share them.
#pragma once

#include <string>
#include <string_view>

#include "normes/normes.h"
#include "vocabulaire/seuils.h"

namespace vidu::calculs {

// "—" (U+2014), shown for an absent number.
inline constexpr std::string_view ABSENT = "\u2014";

// A difference from the MNI with one decimal and a comma: "+12,5", "-0,7", "0,0", "+3,0".
[[nodiscard]] std::string ecrire_ecart(double ecart);

// An interval "97–111" (en dash U+2013, no spaces).
[[nodiscard]] std::string ecrire_intervalle(const normes::Intervalle& intervalle);

// The level reached by a difference from the MNI: "non", "p<.15", "p<.10", "p<.05", "p<.01".
[[nodiscard]] std::string_view libelle_significativite(vocabulaire::Significativite s);

}  // namespace vidu::calculs
