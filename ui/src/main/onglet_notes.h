// The second tab: raw scores and directly typed standard scores, with the retained score between.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dossier/dossier.h"
#include "main/actions.h"
#include "main/etat.h"
#include "vue/noeud.h"

namespace vidu::app {

// What a number field shows for a stored entry: the entry trimmed, without a leading "+", since
// a number field empties itself when given "+9" or " 12 ". The entry itself is not changed.
[[nodiscard]] std::string valeur_champ_nombre(std::string_view entree);

// The card's content: the line on the source of standard scores, then the fifteen-row table
// tied to its heading; each field named after its row and column, and marked invalid, with a
// spoken description of what it expects, while it shows a text that is not used: a raw score by
// the core's rule (`vocabulaire::brute_inutilisable`), a direct score whose edit was refused
// (`saisiesIgnorees`, see `EtatApplication`).
// Every edit goes to `Actions::modifier_dossier`.
[[nodiscard]] std::vector<vue::Noeud> OngletNotes(
    const dossier::Dossier& dossier, bool normes_chargees, const Derives& derives,
    const std::array<bool, vocabulaire::NB_SUBTESTS>& saisiesIgnorees, Actions& actions);

}  // namespace vidu::app
