#include "dossier/ecriture.h"

#include <utility>

#include "commun/texte.h"
#include "json/ecrivain.h"
#include "json/valeur.h"

namespace vidu::dossier {

namespace {

json::Valeur chaine(std::string_view texte) { return json::Valeur{std::string(texte)}; }

// One member per non-blank score, under the subtest's code, the text trimmed.
json::Valeur objet_notes(const NotesSaisies& notes) {
  json::Valeur::Objet objet;
  for (const auto& [subtest, texte] : notes) {
    const std::string_view rogne = rogner(texte);
    if (rogne.empty()) continue;
    objet.push_back({std::string(vocabulaire::code(subtest)), chaine(rogne)});
  }
  return json::Valeur{std::move(objet)};
}

json::Valeur objet_patient(const PatientBrut& patient) {
  json::Valeur::Objet objet;
  for (const ChampPatient& champ : CHAMPS_PATIENT) {
    objet.push_back({std::string(champ.nom), chaine(patient.*champ.membre)});
  }
  return json::Valeur{std::move(objet)};
}

}  // namespace

std::string ecrire_dossier(const Dossier& d) {
  json::Valeur::Objet racine;
  racine.push_back({"format", chaine(FORMAT_DOSSIER)});
  racine.push_back({"version", json::Valeur{json::Nombre{std::to_string(VERSION_DOSSIER)}}});
  racine.push_back({"patient", objet_patient(d.patient)});
  racine.push_back({"notesBrutes", objet_notes(d.notesBrutes)});
  racine.push_back({"notesStandard", objet_notes(d.notesStandard)});
  std::string texte = json::ecrire_indente(json::Valeur{std::move(racine)});
  texte += '\n';
  return texte;
}

}  // namespace vidu::dossier
