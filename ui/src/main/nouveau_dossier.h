// « Nouveau dossier »: the header's button that starts the next child, and the modal dialog
// that asks first.
#pragma once

#include <optional>
#include <string>

#include "dossier/dossier.h"
#include "main/actions.h"
#include "vue/noeud.h"

namespace vidu::app {

// The header's button, on screen only; disabled while `vide` (the case file is the empty one).
// Takes the focus in this drawing when `focaliser` (a cancelled dialog gives it back).
[[nodiscard]] vue::Noeud BoutonNouveauDossier(bool vide, bool focaliser, Actions& actions);

// The dialog's sentence: « Le dossier de {Prénom} {Nom} sera effacé de ce poste : … », each
// name trimmed and left out when blank, « Le dossier en cours » when both are.
[[nodiscard]] std::string texte_nouveau_dossier(const dossier::PatientBrut& patient);

// The modal dialog (`dialog`, opened modal: the rest of the page is out of reach), named by its
// title and described by its text, with « Effacer et commencer » then « Annuler ». `focus`, for
// this drawing, names the button that takes the focus; Tab and Shift+Tab stay inside; Escape
// cancels.
[[nodiscard]] vue::Noeud DialogueNouveauDossier(const dossier::PatientBrut& patient,
                                                std::optional<Focus> focus, Actions& actions);

// The case file that follows `dossier`: the empty one, but for the practice's own fields (« En-tête
// du service », « Examinateur », « Fonction », « Lieu »), which the next child keeps.
[[nodiscard]] dossier::Dossier dossier_suivant(const dossier::Dossier& dossier);

}  // namespace vidu::app
