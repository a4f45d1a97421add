#include "main/vue_principale.h"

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

vue::Noeud barre_onglets(Onglet actif, Actions* actions) {
  vue::Noeud nav = el("nav").classe("onglets");
  for (const Onglet onglet : ONGLETS) {
    nav = std::move(nav).enfant(
        el("button")
            .classe(onglet == actif ? "onglet actif" : "onglet")
            .sur("click", [actions, onglet](const std::string&) { actions->choisir_onglet(onglet); })
            .enfant(txt(std::string(libelle(onglet)))));
  }
  return nav;
}

vue::Noeud zone_message(const Message& message, Actions* actions) {
  vue::Noeud zone = el("div")
                        .classe(message.ok ? "message ok" : "message erreur")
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
                                    .sur("click", [actions](const std::string&) {
                                      actions->fermer_message();
                                    })
                                    .enfant(txt("✕")));
}

std::vector<vue::Noeud> onglet_actif(const EtatApplication& etat, Actions& actions) {
  const auto& d = etat.derives;
  switch (etat.onglet) {
    case Onglet::Identite: return OngletIdentite(etat.dossier, d.age, d.tranche, actions);
    case Onglet::Notes: return OngletNotes(etat.dossier, etat.normes != nullptr, d, actions);
    case Onglet::Resultats: return OngletResultats(d.resultats);
    case Onglet::CompteRendu: return OngletCompteRendu();
  }
  return {};
}

}  // namespace

vue::Noeud VuePrincipale(const EtatApplication& etat, Actions& actions,
                         std::string_view date_impression) {
  std::vector<vue::Noeud> parties;
  parties.push_back(entete());
  parties.push_back(Identification(etat.dossier.patient, etat.derives.age, etat.derives.tranche,
                                   date_impression));
  parties.push_back(BandeauNormes(etat.normes != nullptr, actions));
  parties.push_back(barre_onglets(etat.onglet, &actions));
  if (etat.message) parties.push_back(zone_message(*etat.message, &actions));
  // Keyed by the tab: switching tabs draws a new card, never reusing a field of the previous one.
  parties.push_back(el("main").classe("carte").avec_cle(std::string(libelle(etat.onglet))));
  parties.back().enfants = onglet_actif(etat, actions);
  return el("div", std::move(parties));
}

}  // namespace vidu::app
