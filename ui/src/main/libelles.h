// The wording the views give to the core's values: an index's label, and texts that keep an
// interval's label whole on a line. The results' numbers (the dash of an absent number, a
// difference from the MNI, an interval, a significance level) are written by the core
// (calculs/ecriture_resultats.h), which writes the report's summaries with them too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculs/ecriture_resultats.h"
#include "normes/normes.h"
#include "vocabulaire/indices.h"
#include "vocabulaire/seuils.h"
#include "vue/noeud.h"

namespace vidu::app {

// The results' numbers are written as the core writes them in the report's summaries.
using calculs::ABSENT;
using calculs::ecrire_ecart;
using calculs::ecrire_intervalle;
using calculs::libelle_significativite;

// "ICV — Compréhension Verbale"; an additional index adds its table:
// "IRQ — Raisonnement Quantitatif (C.1)".
[[nodiscard]] std::string libelle_indice(vocabulaire::Indice indice);

// `texte` as nodes whose text is `texte`, with every "IC 95 %" (or a "95 %" alone) in a span of
// class "insecable", which a line never breaks inside.
[[nodiscard]] std::vector<vue::Noeud> texte_insecable(std::string_view texte);

}  // namespace vidu::app
