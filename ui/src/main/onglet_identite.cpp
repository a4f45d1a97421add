#include "main/onglet_identite.h"

#include <cstddef>
#include <span>

#include "dossier/champ_tape.h"
#include "main/champ_invalide.h"
#include "main/imprime.h"

namespace vidu::app {

using vue::el;
using vue::txt;

namespace {

// The eleven single-line fields come first in the record, the four text areas after them.
constexpr std::size_t NB_CHAMPS_LIGNE = 11;

vue::Gestionnaire saisie(Actions* actions, std::string dossier::PatientBrut::*membre) {
  return [actions, membre](const std::string& texte) {
    actions->modifier_dossier(dossier::SaisiePatient{membre, texte});
  };
}

// The label's text, with the id its field is named by: the name is then that text alone, where
// WebKit, naming a field from the label around it, would add the field's own value.
vue::Noeud libelle(std::string_view texte, const std::string& id) {
  return el("span").attr("id", id).enfant(txt(std::string(texte)));
}

std::string id_libelle(std::string_view nom) { return "libelle-" + std::string(nom); }

// What a field that the core finds unusable expects, shown under it and spoken.
std::string attendu(std::string dossier::PatientBrut::*membre) {
  return membre == &dossier::PatientBrut::sexe ? "M ou F attendu"
                                               : "date attendue au format AAAA-MM-JJ (par "
                                                 "exemple 2015-03-14)";
}

// A field's value as paper shows it, whole and wrapped (a single-line field prints only what
// fits its width), after the field's label; print only, where it takes the field's place.
vue::Noeud valeur_imprimee(std::string texte) {
  return el("div").classe("valeur-imprimee").enfant(txt(std::move(texte)));
}

vue::Noeud texte_imprime(std::string_view texte) {
  return el("div").classe("texte-imprime").enfant(txt(std::string(texte)));
}

}  // namespace

std::string texte_age(const std::optional<calculs::Age>& age,
                      const std::optional<vocabulaire::Tranche>& tranche) {
  if (!age) return "Calculé automatiquement";
  std::string texte = std::to_string(age->annees) + " ans " + std::to_string(age->mois) + " mois";
  if (!tranche) return texte + " — hors étalonnage";
  return texte + " " + std::to_string(age->jours) + " j — " + std::string(tranche->libelle());
}

std::vector<vue::Noeud> OngletIdentite(const dossier::Dossier& dossier,
                                       const std::optional<calculs::Age>& age,
                                       const std::optional<vocabulaire::Tranche>& tranche,
                                       Actions& actions, bool focaliser_nom) {
  const std::span champs(dossier::CHAMPS_PATIENT);
  vue::Noeud grille = el("div").classe("grille");
  for (const auto& champ : champs.first(NB_CHAMPS_LIGNE)) {
    const std::string& texte = dossier.patient.*champ.membre;
    const std::string id = id_libelle(champ.nom);
    vue::Noeud input = el("input")
                           .attr("aria-labelledby", id)
                           .focalise(focaliser_nom && champ.membre == &dossier::PatientBrut::nom);
    const bool inutilisable = dossier::champ_inutilisable(champ.membre, texte);
    const std::string id_aide = "aide-" + std::string(champ.nom);
    if (inutilisable) input = marquer_invalide(std::move(input), id_aide);
    vue::Noeud etiquette =
        el("label")
            .enfant(libelle(champ.libelle, id))
            .enfant(
                std::move(input).prop("value", texte).sur("input", saisie(&actions, champ.membre)));
    // After the field, so that the field keeps its place among the label's children.
    if (inutilisable)
      etiquette = std::move(etiquette).enfant(description_attendue(id_aide, attendu(champ.membre)));
    grille = std::move(grille).enfant(std::move(etiquette)).enfant(valeur_imprimee(texte));
  }
  grille = std::move(grille)
               .enfant(el("label")
                           .enfant(libelle(LIBELLE_AGE, id_libelle("age")))
                           .enfant(el("input")
                                       .attr("readonly", "")
                                       .attr("aria-labelledby", id_libelle("age"))
                                       .prop("value", texte_age(age, tranche))))
               .enfant(valeur_imprimee(texte_age(age, tranche)));

  std::vector<vue::Noeud> contenu;
  contenu.push_back(tenir_ensemble({el("h3").enfant(txt("Identité")), std::move(grille)}));
  // On paper each text area's label, and the heading above the first one, stay with the first
  // line of its text; the rest follows and may run over several pages.
  bool premier = true;
  for (const auto& champ : champs.subspan(NB_CHAMPS_LIGNE)) {
    std::vector<vue::Noeud> debut;
    if (premier) debut.push_back(el("h3").enfant(txt("Contexte")));
    premier = false;
    const std::string& texte = dossier.patient.*champ.membre;
    const TexteCoupe coupe = couper_premiere_ligne(texte);
    debut.push_back(el("label")
                        .classe("bloc")
                        .enfant(libelle(champ.libelle, id_libelle(champ.nom)))
                        .enfant(el("textarea")
                                    .attr("rows", "4")
                                    .attr("aria-labelledby", id_libelle(champ.nom))
                                    .prop("value", texte)
                                    .sur("input", saisie(&actions, champ.membre))));
    debut.push_back(texte_imprime(coupe.debut));
    contenu.push_back(tenir_ensemble(std::move(debut)));
    // Always there, empty when the text is not cut: the card's blocks keep their places while
    // the user types.
    contenu.push_back(texte_imprime(coupe.suite));
  }
  return contenu;
}

}  // namespace vidu::app
