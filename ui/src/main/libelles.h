// The wording the views give to the core's numbers and values: the dash of an absent number, a
// difference from the MNI, an interval, an index's label, a significance level. Wording the
// scoring core itself writes (the classification inside the situation paragraph) stays with the
// vocabulary (vocabulaire/seuils.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "normes/normes.h"
#include "vocabulaire/indices.h"
#include "vocabulaire/seuils.h"
#include "vue/noeud.h"

namespace vidu::app {

// "—" (U+2014), shown for an absent number.
inline constexpr std::string_view ABSENT = "\u2014";

// A difference from the MNI with one decimal and a comma: "+12,5", "-0,7", "0,0", "+3,0".
[[nodiscard]] std::string ecrire_ecart(double ecart);

// An interval "97–111" (en dash U+2013, no spaces).
[[nodiscard]] std::string ecrire_intervalle(const normes::Intervalle& intervalle);

// "ICV — Compréhension Verbale"; an additional index adds its table:
// "IRQ — Raisonnement Quantitatif (C.1)".
[[nodiscard]] std::string libelle_indice(vocabulaire::Indice indice);

// The level reached by a difference from the MNI: "non", "p<.15", "p<.10", "p<.05", "p<.01".
[[nodiscard]] std::string_view libelle_significativite(vocabulaire::Significativite s);

// `texte` as nodes whose text is `texte`, with every "IC 95 %" (or a "95 %" alone) in a span of
// class "insecable", which a line never breaks inside.
[[nodiscard]] std::vector<vue::Noeud> texte_insecable(std::string_view texte);

}  // namespace vidu::app
