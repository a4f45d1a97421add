#include "main/identification.h"

#include <string>
#include <utility>

#include "commun/texte.h"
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

bool est_date(Membre membre) {
  return membre == &PatientBrut::dateNaissance || membre == &PatientBrut::dateTest;
}

// The field under its identity label, when it is not empty.
vue::Noeud ajouter_champ(vue::Noeud liste, const PatientBrut& patient, Membre membre) {
  const std::string& valeur = patient.*membre;
  if (valeur.empty()) return liste;
  return ajouter(std::move(liste), dossier::libelle_champ(membre),
                 est_date(membre) ? date_imprimee(valeur) : valeur);
}

// The edition as far as the line prints it: a whole edition is a few words, but nothing bounds
// what a file may hold there, and the line is drawn again at every change of the view. Cut after
// `CARACTERES_EDITION` characters (never inside one: the edition is well-formed UTF-8), and "…"
// then says that it goes on.
std::string edition_imprimee(std::string_view edition) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < edition.size(); ++i) {
    const auto octet = static_cast<unsigned char>(edition[i]);
    if ((octet & 0xC0) == 0x80) continue;  // inside a character
    if (caracteres++ == CARACTERES_EDITION) return std::string(edition.substr(0, i)) + "…";
  }
  return std::string(edition);
}

bool chiffres(std::string_view texte) {
  for (const char c : texte)
    if (c < '0' || c > '9') return false;
  return true;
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
  liste = ajouter(std::move(liste), "Date d'impression", date_imprimee(date_impression));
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
  if (!edition.empty()) ligne.append(edition_imprimee(edition)).append(" · ");
  return ligne.append("empreinte ").append(empreinte.substr(0, CHIFFRES));
}

std::optional<vue::Noeud> EnTeteService(const dossier::PatientBrut& patient) {
  if (est_blanc(patient.service)) return std::nullopt;
  return el("p").classe("en-tete-service").enfant(txt(patient.service));
}

std::string ligne_enfant(const dossier::PatientBrut& patient) {
  std::string texte(rogner(patient.nom));
  const std::string_view prenom = rogner(patient.prenom);
  if (!texte.empty() && !prenom.empty()) texte += ' ';
  texte += prenom;
  const std::string_view date = rogner(patient.dateTest);
  if (!date.empty()) {
    if (!texte.empty()) texte += " · ";
    texte += "Date de l'intervention : " + date_imprimee(date);
  }
  return texte;
}

std::optional<vue::Noeud> FilImpression(const dossier::PatientBrut& patient) {
  std::string texte = ligne_enfant(patient);
  if (texte.empty()) return std::nullopt;
  return el("div").classe("fil-impression").enfant(txt(std::move(texte)));
}

std::string date_imprimee(std::string_view texte) {
  if (texte.size() != 10 || texte[4] != '-' || texte[7] != '-' || !chiffres(texte.substr(0, 4)) ||
      !chiffres(texte.substr(5, 2)) || !chiffres(texte.substr(8, 2)))
    return std::string(texte);
  std::string r(texte.substr(8, 2));
  r += '/';
  r += texte.substr(5, 2);
  r += '/';
  r += texte.substr(0, 4);
  return r;
}

std::string nommer_d_apres_l_enfant(std::string_view debut, const dossier::PatientBrut& patient) {
  std::string nom(debut);
  for (const Membre membre : {&PatientBrut::nom, &PatientBrut::prenom, &PatientBrut::dateTest}) {
    const std::string_view partie = rogner(patient.*membre);
    if (partie.empty()) continue;
    nom += ' ';
    nom += partie;
  }
  return nom;
}

std::string titre_document(const dossier::PatientBrut& patient) {
  return nommer_d_apres_l_enfant("VIDU-V", patient);
}

}  // namespace vidu::app
