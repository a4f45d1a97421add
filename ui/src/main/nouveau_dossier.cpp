/*
 * Builds the header's « Nouveau dossier » button and its confirmation dialog as vue::Noeud trees,
 * and the case file that replaces the current one. The button calls demander_nouveau_dossier. The
 * dialog's two buttons call confirmer_nouveau_dossier or annuler_nouveau_dossier, and Escape
 * raises "cancel", which also cancels. Each drawing gets an optional Focus that picks the button
 * taking the focus. Two focus guards frame the buttons so that Tab wraps around inside the dialog.
 * dossier_suivant starts from a default Dossier and copies only the four practice fields across.
 */
#include "main/nouveau_dossier.h"

#include <utility>

#include "commun/texte.h"

namespace vidu::app {

using vue::el;
using vue::txt;

namespace {

// These three ids tie the dialog's aria-labelledby and aria-describedby to its title and two
// paragraphs. The attributes and the elements both take them from here, so they cannot drift
// apart.
constexpr std::string_view ID_TITRE = "nouveau-dossier-titre";
constexpr std::string_view ID_TEXTE = "nouveau-dossier-texte";
constexpr std::string_view ID_GARDES = "nouveau-dossier-gardes";

// Sets no type attribute. The click handler ignores its string argument, and the button takes the
// focus in this drawing only when `focaliser` is true.
vue::Noeud bouton(std::string texte, std::string classe, bool focaliser, vue::Gestionnaire g) {
  return el("button")
      .classe(std::move(classe))
      .sur("click", std::move(g))
      .focalise(focaliser)
      .enfant(txt(std::move(texte)));
}

// An element that Tab (or Shift+Tab) reaches past the last (or before the first) button: it
// hands the focus straight to the button at the other end, so that it never leaves the dialog.
vue::Noeud garde(Focus vers, Actions* actions) {
  // tabindex 0 puts the span in the Tab order. The handler keeps a raw Actions pointer, so the
  // Actions must outlive the node tree.
  return el("span")
      .classe("garde-focus")
      .attr("tabindex", "0")
      .sur("focus", [actions, vers](const std::string&) { actions->deplacer_focus(vers); });
}

}  // namespace

vue::Noeud BoutonNouveauDossier(bool vide, bool focaliser, Actions& actions) {
  // The lambda captures the address of `actions`, not a copy, so every click reaches the caller's
  // Actions object.
  vue::Noeud b = bouton("Nouveau dossier", "nouveau-dossier", focaliser,
                        [a = &actions](const std::string&) { a->demander_nouveau_dossier(); });
  // An empty value is enough for the boolean "disabled" attribute. The chain works on an rvalue,
  // so `b` is moved into the new node and then reassigned from it.
  if (vide) b = std::move(b).attr("disabled", "");
  return b;
}

// Prénom comes before nom. Blank or whitespace-only parts are skipped, and a single space goes
// only between two kept parts. For example, prénom "  " and nom " X " give "Le dossier de X sera
// effacé…".
std::string texte_nouveau_dossier(const dossier::PatientBrut& patient) {
  std::string qui;
  // rogner gives views into the patient's own strings, which outlive this loop.
  for (const std::string_view partie : {rogner(patient.prenom), rogner(patient.nom)}) {
    if (partie.empty()) continue;
    if (!qui.empty()) qui += ' ';
    qui += partie;
  }
  // If both parts are blank, `qui` stays empty and the sentence opens with "Le dossier en cours"
  // instead.
  return (qui.empty() ? std::string("Le dossier en cours") : "Le dossier de " + qui) +
         " sera effacé de ce poste : identité, notes et compte-rendu. Imprimez ou exportez "
         "d'abord ce que vous voulez garder.";
}

vue::Noeud DialogueNouveauDossier(const dossier::PatientBrut& patient, std::optional<Focus> focus,
                                  Actions& actions) {
  // All the handlers below capture this pointer, so the same lifetime rule applies as for the
  // guards.
  Actions* a = &actions;
  // Inside the page's live region, which must not say it again: the focus says it as it opens.
  vue::Noeud dialogue =
      el("dialog")
          .classe("dialogue")
          .attr("aria-labelledby", std::string(ID_TITRE))
          .attr("aria-describedby", std::string(ID_TEXTE) + " " + std::string(ID_GARDES))
          .attr("aria-live", "off")
          .modale()
          .sur("cancel", [a](const std::string&) { a->annuler_nouveau_dossier(); });
  // Children go in this order: guard, title, text, kept fields, buttons, guard. Shift+Tab from «
  // Effacer » reaches the first guard, which sends the focus to « Annuler ». Tab from « Annuler »
  // reaches the last guard, which sends it back to « Effacer ».
  return std::move(dialogue)
      .enfant(garde(Focus::DialogueAnnuler, a))
      .enfant(
          el("h2").attr("id", std::string(ID_TITRE)).enfant(txt("Commencer un nouveau dossier ?")))
      .enfant(el("p").attr("id", std::string(ID_TEXTE)).enfant(txt(texte_nouveau_dossier(patient))))
      .enfant(
          el("p")
              .attr("id", std::string(ID_GARDES))
              .enfant(txt(
                  "L'en-tête du service, l'examinateur, sa fonction et le lieu sont gardés pour le "
                  "dossier suivant.")))
      .enfant(el("div")
                  .classe("actions-dialogue")
                  .enfant(bouton("Effacer et commencer", "effacer", focus == Focus::DialogueEffacer,
                                 [a](const std::string&) { a->confirmer_nouveau_dossier(); }))
                  // Where the dialog opens: taken at once, before any drawing moves it there.
                  .enfant(bouton("Annuler", "annuler", focus == Focus::DialogueAnnuler,
                                 [a](const std::string&) { a->annuler_nouveau_dossier(); })
                              .attr("autofocus", "")))
      .enfant(garde(Focus::DialogueEffacer, a));
}

// Every other member, including the other patient fields and the report texts, keeps the value a
// default-constructed Dossier gives it.
dossier::Dossier dossier_suivant(const dossier::Dossier& dossier) {
  dossier::Dossier suivant;
  // All four are std::string members of PatientBrut, so the braced list holds a single
  // pointer-to-member type and one assignment covers them all.
  for (auto membre : {&dossier::PatientBrut::service, &dossier::PatientBrut::examinateur,
                      &dossier::PatientBrut::fonction, &dossier::PatientBrut::lieu})
    suivant.patient.*membre = dossier.patient.*membre;
  return suivant;
}

}  // namespace vidu::app
