#include "main/identification.h"

#include <string>
#include <utility>

#include "main/onglet_identite.h"

namespace vidu::app {

using vue::el;
using vue::txt;

namespace {

using Membre = std::string dossier::PatientBrut::*;
using dossier::PatientBrut;

// The fields that tell one child's sheet from another's, in the identity tab's order; the age
// comes before the examiner.
constexpr Membre AVANT_L_AGE[] = {&PatientBrut::nom, &PatientBrut::prenom,
                                  &PatientBrut::dateNaissance, &PatientBrut::dateTest};

vue::Noeud ajouter(vue::Noeud liste, std::string_view libelle, std::string valeur) {
  return std::move(liste)
      .enfant(el("dt").enfant(txt(std::string(libelle))))
      .enfant(el("dd").enfant(txt(std::move(valeur))));
}

// The field under its identity label, when it is not empty.
vue::Noeud ajouter_champ(vue::Noeud liste, const PatientBrut& patient, Membre membre) {
  if ((patient.*membre).empty()) return liste;
  for (const auto& champ : dossier::CHAMPS_PATIENT) {
    if (champ.membre == membre) return ajouter(std::move(liste), champ.libelle, patient.*membre);
  }
  return liste;
}

}  // namespace

vue::Noeud Identification(const dossier::PatientBrut& patient,
                          const std::optional<calculs::Age>& age,
                          const std::optional<vocabulaire::Tranche>& tranche,
                          std::string_view date_impression, std::string_view ligne_normes) {
  vue::Noeud liste = el("dl");
  for (const Membre membre : AVANT_L_AGE) liste = ajouter_champ(std::move(liste), patient, membre);
  if (age) liste = ajouter(std::move(liste), LIBELLE_AGE, texte_age(age, tranche));
  liste = ajouter_champ(std::move(liste), patient, &PatientBrut::examinateur);
  liste = ajouter(std::move(liste), "Date d'impression", std::string(date_impression));
  vue::Noeud section = el("section").classe("identification").enfant(std::move(liste));
  if (ligne_normes.empty()) return section;
  return std::move(section).enfant(
      el("p").classe("normes-imprimees").enfant(txt(std::string(ligne_normes))));
}

std::string ligne_normes(std::string_view edition, std::string_view empreinte) {
  // The short form that the norms tool prints beside the whole digest.
  constexpr std::size_t CHIFFRES = 16;
  if (empreinte.empty()) return "";
  std::string ligne = "Normes : ";
  if (!edition.empty()) ligne.append(edition).append(" · ");
  return ligne.append("empreinte ").append(empreinte.substr(0, CHIFFRES));
}

}  // namespace vidu::app
