#include "main/vue_principale.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "main/bandeau_normes.h"
#include "main/champ_invalide.h"
#include "main/identification.h"
#include "main/libelles.h"
#include "main/nouveau_dossier.h"
#include "main/onglet_compte_rendu.h"
#include "main/onglet_identite.h"
#include "main/onglet_notes.h"
#include "main/onglet_resultats.h"

namespace vidu::app {

using vue::el;
using vue::txt;

namespace {

vue::Noeud entete(vue::Noeud nouveau_dossier) {
  return el("header")
      .classe("entete")
      .enfant(std::move(nouveau_dossier))
      .enfant(el("h1").enfant(txt("VIDU-V")))
      .enfant(el("p").classe("sous-titre").enfant(txt("Cotation et compte-rendu psychologique")))
      .enfant(el("p")
                  .classe("mention")
                  .enfant(txt("Échelle d'Intelligence de Wechsler pour Enfants — 5"))
                  .enfant(el("sup").enfant(txt("e")))
                  .enfant(txt(" édition (6-16 ans)")));
}

// The open tab's button is pressed: a screen reader says so when the user activates it.
vue::Noeud barre_onglets(Onglet actif, bool focaliser_actif, Actions* actions) {
  vue::Noeud nav = el("nav").classe("onglets").attr("aria-label", "Onglets");
  for (const Onglet onglet : ONGLETS) {
    nav = std::move(nav).enfant(
        el("button")
            .classe(onglet == actif ? "onglet actif" : "onglet")
            .attr("aria-pressed", onglet == actif ? "true" : "false")
            .sur("click", [actions, onglet](const std::string&) { actions->choisir_onglet(onglet); })
            .focalise(focaliser_actif && onglet == actif)
            .enfant(txt(std::string(libelle(onglet)))));
  }
  return nav;
}

constexpr std::string_view ID_TEXTE_MESSAGE = "message-texte";

// Keyed by `numero`: a new message is a new element, even when its text repeats the one it
// replaces. A message that takes the focus as it appears (`Annonce::Focus`, `focaliser` for
// this drawing) is spoken by every screen reader: its name, then its sentence as its
// description (the sentence already holds every fault that the list shows); it then stays out
// of the live region around it, so that a screen reader that speaks live regions does not say
// it twice. Any other message is said by that live region, as it appears.
vue::Noeud zone_message(const Message& message, uint32_t numero, Annonce annonce, bool focaliser,
                        Actions* actions) {
  // A landmark to come back to; focusable by script only.
  vue::Noeud zone = el("div")
                        .avec_cle(std::to_string(numero))
                        .classe(message.ok ? "message ok" : "message erreur")
                        .attr("role", "region")
                        .attr("aria-label", "Message")
                        .attr("aria-describedby", std::string(ID_TEXTE_MESSAGE));
  if (annonce == Annonce::Focus) zone = std::move(zone).attr("aria-live", "off");
  zone = std::move(zone)
             .attr("tabindex", "-1")
             .focalise(focaliser)
             .enfant(el("p")
                         .attr("id", std::string(ID_TEXTE_MESSAGE))
                         .enfant(txt(message.ok ? "✓ " : "✗ "))
                         .enfant(txt(message.texte)));
  if (!message.details.empty()) {
    vue::Noeud liste = el("ul");
    for (const auto& detail : message.details)
      liste = std::move(liste).enfant(el("li", texte_insecable(detail)));
    zone = std::move(zone).enfant(std::move(liste));
  }
  return std::move(zone).enfant(el("button")
                                    .classe("fermer")
                                    .attr("aria-label", "Fermer le message")
                                    .sur("click", [actions](const std::string&) {
                                      actions->fermer_message();
                                    })
                                    .enfant(txt("✕")));
}

std::vector<vue::Noeud> onglet_actif(const EtatApplication& etat, std::optional<Focus> focus,
                                     Actions& actions) {
  const auto& d = etat.derives;
  switch (etat.onglet) {
    case Onglet::Identite:
      return OngletIdentite(etat.dossier, d.age, d.tranche, actions, focus == Focus::Nom);
    case Onglet::Notes:
      return OngletNotes(etat.dossier, etat.normes != nullptr, d, etat.saisiesIgnorees, actions);
    case Onglet::Resultats: return OngletResultats(d.resultats);
    case Onglet::CompteRendu:
      return OngletCompteRendu(rediger_compte_rendu(etat.dossier, d, etat.dateImpression),
                               etat.dossier.compteRendu, actions);
  }
  return {};
}

}  // namespace

vue::Noeud VuePrincipale(const EtatApplication& etat, std::optional<Focus> focus,
                         Actions& actions) {
  std::vector<vue::Noeud> parties;
  const dossier::PatientBrut& patient = etat.dossier.patient;
  if (auto fil = FilImpression(patient)) parties.push_back(std::move(*fil));
  if (auto service = EnTeteService(patient)) parties.push_back(std::move(*service));
  parties.push_back(entete(BoutonNouveauDossier(etat.dossier == dossier::Dossier{},
                                                focus == Focus::NouveauDossier, actions)));
  parties.push_back(Identification(
      patient, etat.derives.age, etat.derives.tranche, etat.dateImpression,
      ligne_normes(etat.normes ? std::string_view(etat.normes->edition) : std::string_view(),
                   etat.empreinteNormes)));
  parties.push_back(BandeauNormes(etat.normes != nullptr, focus == Focus::BandeauNormes, actions));
  parties.push_back(barre_onglets(etat.onglet, focus == Focus::OngletActif, &actions));
  if (etat.message)
    parties.push_back(zone_message(*etat.message, etat.numeroMessage, etat.annonceMessage,
                                   focus == Focus::Message, &actions));
  // Named after the active tab, and a new element for each tab: a screen reader entering it
  // says the name it had when it appeared (WebKitGTK announces no change of a kept element's
  // name). Switching tabs thus never reuses a field of the previous one either.
  const std::string nom(libelle(etat.onglet));
  vue::Noeud carte = el("main", onglet_actif(etat, focus, actions))
                         .avec_cle(nom)
                         .classe("carte")
                         .attr("aria-label", nom)
                         .attr("aria-live", "off");
  // A tab without fields is itself a stop of Tab, right after the tab bar: its name is then
  // spoken, and its text is where a screen reader's reading starts.
  if (etat.onglet == Onglet::Resultats)
    carte = std::move(carte).attr("tabindex", "0");
  // A failure while typing: the field keeps the focus, and its description says it.
  if (etat.message && etat.annonceMessage == Annonce::RegionEtChamps)
    decrire_champs(carte, ID_TEXTE_MESSAGE);
  parties.push_back(std::move(carte));
  if (etat.confirmationNouveauDossier)
    parties.push_back(DialogueNouveauDossier(etat.dossier.patient, focus, actions));
  // The mount element, there before anything is drawn, is a live region for screen readers
  // that speak them: a message that does not take the focus is said there. A message that takes
  // it as it appears is kept out of it, and so are the banner and the card, whose content
  // changes as the user works.
  vue::Noeud racine = el("div", std::move(parties)).attr("aria-live", "polite");
  // The report prints as a document of its own: the application's header, the letterhead and
  // the identification block of the other sheets stay off its paper (it holds its own).
  if (etat.onglet == Onglet::CompteRendu) racine = std::move(racine).classe("imprime-compte-rendu");
  return racine;
}

}  // namespace vidu::app
