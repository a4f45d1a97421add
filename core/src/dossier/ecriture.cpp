#include "dossier/ecriture.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "commun/texte.h"
#include "json/ecrivain.h"

namespace vidu::dossier {

// The text is the writer's indented layout (json/ecrivain.h: members in byte order of their keys,
// two spaces per level), written straight from the record into a string reserved to its size:
// it is written at every keystroke, and the text areas may hold long texts.
namespace {

// One member per non-blank score, under the subtest's code, the text trimmed.
std::vector<json::MembreTexte> membres_notes(const NotesSaisies& notes) {
  std::vector<json::MembreTexte> membres;
  for (const auto& [subtest, texte] : notes) {
    const std::string_view rogne = rogner(texte);
    if (!rogne.empty()) membres.emplace_back(vocabulaire::code(subtest), rogne);
  }
  std::sort(membres.begin(), membres.end());
  return membres;
}

}  // namespace

std::string ecrire_dossier(const Dossier& d) {
  // The patient's fields in byte order of their names, sorted once.
  static const auto champs = [] {
    auto c = CHAMPS_PATIENT;
    std::sort(c.begin(), c.end(),
              [](const ChampPatient& a, const ChampPatient& b) { return a.nom < b.nom; });
    return c;
  }();
  std::array<json::MembreTexte, CHAMPS_PATIENT.size()> patient;
  std::size_t taille = 512;  // the layout, the keys and the scores
  for (std::size_t i = 0; i < champs.size(); ++i) {
    patient[i] = {champs[i].nom, d.patient.*champs[i].membre};
    taille += patient[i].second.size() + patient[i].second.size() / 8;  // room for escapes
  }

  // The domain texts under their index codes, in byte order of the codes.
  std::array<json::MembreTexte, vocabulaire::INDICES_PRIMAIRES.size()> domaines;
  for (std::size_t i = 0; i < domaines.size(); ++i) {
    domaines[i] = {vocabulaire::code(vocabulaire::INDICES_PRIMAIRES[i]), d.compteRendu[i]};
    taille += domaines[i].second.size() + domaines[i].second.size() / 8;
  }
  std::sort(domaines.begin(), domaines.end());

  std::string texte;
  texte.reserve(taille);
  texte += "{\n";
  json::ecrire_cle(texte, "compteRendu", 1);
  json::ecrire_objet_de_chaines(texte, domaines, 1);
  texte += ",\n";
  json::ecrire_cle(texte, "format", 1);
  json::ecrire_chaine(texte, FORMAT_DOSSIER);
  texte += ",\n";
  json::ecrire_cle(texte, "notesBrutes", 1);
  json::ecrire_objet_de_chaines(texte, membres_notes(d.notesBrutes), 1);
  texte += ",\n";
  json::ecrire_cle(texte, "notesStandard", 1);
  json::ecrire_objet_de_chaines(texte, membres_notes(d.notesStandard), 1);
  texte += ",\n";
  json::ecrire_cle(texte, "patient", 1);
  json::ecrire_objet_de_chaines(texte, patient, 1);
  texte += ",\n";
  json::ecrire_cle(texte, "version", 1);
  texte += std::to_string(VERSION_DOSSIER);
  texte += "\n}\n";
  return texte;
}

}  // namespace vidu::dossier
