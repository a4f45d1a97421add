// The fourth tab: the report, laid out as it prints and exports, with a field for the analysis
// of each cognitive domain and the two export buttons.
#pragma once

#include <string_view>
#include <vector>

#include "main/actions.h"
#include "main/compte_rendu.h"
#include "vue/noeud.h"

namespace vidu::app {

// The accessible name of a domain's field: "Analyse — Compréhension Verbale".
[[nodiscard]] std::string nom_champ_domaine(vocabulaire::Indice indice);

// The card's content: the export buttons (screen only), then the drafted report with each
// domain's field after its summary; on paper each field's text prints whole in its place.
[[nodiscard]] std::vector<vue::Noeud> OngletCompteRendu(const CompteRenduRedige& redige,
                                                        const dossier::CompteRendu& textes,
                                                        Actions& actions);

}  // namespace vidu::app
