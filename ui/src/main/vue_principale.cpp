#include "main/vue_principale.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "main/bandeau_normes.h"
#include "main/identification.h"
#include "main/onglet_compte_rendu.h"
#include "main/onglet_identite.h"
#include "main/onglet_notes.h"
#include "main/onglet_resultats.h"

namespace vidu::app {

using vue::el;
using vue::txt;

namespace {

vue::Noeud entete() {
  return el("header")
      .classe("entete")
      .enfant(el("h1").enfant(txt("VIDU-V")))
      .enfant(el("p").classe("sous-titre").enfant(txt("Cotation et compte-rendu psychologique")))
      .enfant(el("p")
                  .classe("mention")
                  .enfant(txt("Échelle d'Intelligence de Wechsler pour Enfants — 5"))
                  .enfant(el("sup").enfant(txt("e")))
                  .enfant(txt(" édition (6-16 ans)")));
}

// The buttons carry nothing but their class: the card's name tells which tab is open.
vue::Noeud barre_onglets(Onglet actif, bool focaliser_actif, Actions* actions) {
  vue::Noeud nav = el("nav").classe("onglets").attr("aria-label", "Onglets");
  for (const Onglet onglet : ONGLETS) {
    nav = std::move(nav).enfant(
        el("button")
            .classe(onglet == actif ? "onglet actif" : "onglet")
            .sur("click", [actions, onglet](const std::string&) { actions->choisir_onglet(onglet); })
            .focalise(focaliser_actif && onglet == actif)
            .enfant(txt(std::string(libelle(onglet)))));
  }
  return nav;
}

// Keyed by `numero`: a new message is a new element, added whole to the live region that
// announces it (see VuePrincipale), even when its text repeats the one it replaces.
vue::Noeud zone_message(const Message& message, uint32_t numero, Actions* actions) {
  // A landmark to come back to.
  vue::Noeud zone = el("div")
                        .avec_cle(std::to_string(numero))
                        .classe(message.ok ? "message ok" : "message erreur")
                        .attr("role", "region")
                        .attr("aria-label", "Message")
                        .enfant(el("p")
                                    .enfant(txt(message.ok ? "✓ " : "✗ "))
                                    .enfant(txt(message.texte)));
  if (!message.details.empty()) {
    vue::Noeud liste = el("ul");
    for (const auto& detail : message.details)
      liste = std::move(liste).enfant(el("li").enfant(txt(detail)));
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

std::vector<vue::Noeud> onglet_actif(const EtatApplication& etat, Actions& actions) {
  const auto& d = etat.derives;
  switch (etat.onglet) {
    case Onglet::Identite: return OngletIdentite(etat.dossier, d.age, d.tranche, actions);
    case Onglet::Notes:
      return OngletNotes(etat.dossier, etat.normes != nullptr, d, etat.saisiesIgnorees, actions);
    case Onglet::Resultats: return OngletResultats(d.resultats);
    case Onglet::CompteRendu: return OngletCompteRendu();
  }
  return {};
}

}  // namespace

vue::Noeud VuePrincipale(const EtatApplication& etat, std::optional<Focus> focus,
                         Actions& actions, std::string_view date_impression) {
  std::vector<vue::Noeud> parties;
  parties.push_back(entete());
  parties.push_back(Identification(
      etat.dossier.patient, etat.derives.age, etat.derives.tranche, date_impression,
      ligne_normes(etat.normes ? std::string_view(etat.normes->edition) : std::string_view(),
                   etat.empreinteNormes)));
  parties.push_back(BandeauNormes(etat.normes != nullptr, focus == Focus::BandeauNormes, actions));
  parties.push_back(barre_onglets(etat.onglet, focus == Focus::OngletActif, &actions));
  if (etat.message) parties.push_back(zone_message(*etat.message, etat.numeroMessage, &actions));
  // Named after the active tab, which is how a screen reader learns which one is open.
  const std::string nom(libelle(etat.onglet));
  parties.push_back(el("main").classe("carte").attr("aria-label", nom).attr("aria-live", "off"));
  // The card itself stays: an element added to the live root would be read out whole. Its
  // children are keyed by the tab instead, so that switching tabs never reuses a field of the
  // previous one.
  parties.back().enfants = onglet_actif(etat, actions);
  for (vue::Noeud& enfant : parties.back().enfants) enfant.cle = nom;
  // The mount element, there before anything is drawn, is the live region that announces a
  // message as it appears: a screen reader speaks what is added to a region it already knows,
  // not a region added with its content. An error interrupts, a success waits its turn. The
  // banner and the card, whose content changes as the user works, are kept out of it.
  const bool erreur = etat.message && !etat.message->ok;
  return el("div", std::move(parties)).attr("aria-live", erreur ? "assertive" : "polite");
}

}  // namespace vidu::app
