// The first tab: the fifteen identity and context fields, and the chronological age.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculs/age.h"
#include "dossier/dossier.h"
#include "main/actions.h"
#include "vue/noeud.h"

namespace vidu::app {

// The read-only age field's label.
inline constexpr std::string_view LIBELLE_AGE = "Âge chronologique";

// The read-only age field's text: "9 ans 4 mois 12 j — 9:4-9:7", "17 ans 2 mois — hors
// étalonnage", or "Calculé automatiquement" without an age.
[[nodiscard]] std::string texte_age(const std::optional<calculs::Age>& age,
                                    const std::optional<vocabulaire::Tranche>& tranche);

// The card's content; every keystroke stores the field's text as typed, untested, and a field
// whose text the core finds unusable (`dossier::champ_inutilisable`) is marked invalid, with a
// spoken description of what it expects. Each text area is followed
// by its text in a block of class "texte-imprime", which only print shows (a text area prints no
// more lines than it shows). « Nom » takes the focus in this drawing when `focaliser_nom`.
[[nodiscard]] std::vector<vue::Noeud> OngletIdentite(
    const dossier::Dossier& dossier, const std::optional<calculs::Age>& age,
    const std::optional<vocabulaire::Tranche>& tranche, Actions& actions,
    bool focaliser_nom = false);

}  // namespace vidu::app
