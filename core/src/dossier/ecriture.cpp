#include "dossier/ecriture.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "commun/texte.h"
#include "json/ecrivain.h"

namespace vidu::dossier {

// The text is the indented layout of `json::ecrire_indente` (members in byte order of their keys,
// two spaces per level), written straight from the record into a string reserved to its size:
// it is written at every keystroke, and the text areas may hold long texts.
namespace {

// `"clé": ` at `niveau` (its indentation).
void cle(std::string& sortie, std::string_view nom, std::size_t niveau) {
  sortie.append(2 * niveau, ' ');
  json::ecrire_chaine(sortie, nom);
  sortie += ": ";
}

// The members `(clé, texte)`, already in byte order of their keys, as an object at level 1.
template <class Membres>
void objet(std::string& sortie, const Membres& membres) {
  if (membres.empty()) {
    sortie += "{}";
    return;
  }
  sortie += "{\n";
  for (std::size_t i = 0; i < membres.size(); ++i) {
    cle(sortie, membres[i].first, 2);
    json::ecrire_chaine(sortie, membres[i].second);
    sortie += i + 1 < membres.size() ? ",\n" : "\n";
  }
  sortie += "  }";
}

// One member per non-blank score, under the subtest's code, the text trimmed.
std::vector<std::pair<std::string_view, std::string_view>> membres_notes(
    const NotesSaisies& notes) {
  std::vector<std::pair<std::string_view, std::string_view>> membres;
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
  std::array<std::pair<std::string_view, std::string_view>, CHAMPS_PATIENT.size()> patient;
  std::size_t taille = 512;  // the layout, the keys and the scores
  for (std::size_t i = 0; i < champs.size(); ++i) {
    patient[i] = {champs[i].nom, d.patient.*champs[i].membre};
    taille += patient[i].second.size() + patient[i].second.size() / 8;  // room for escapes
  }
  const auto brutes = membres_notes(d.notesBrutes);
  const auto standard = membres_notes(d.notesStandard);

  std::string texte;
  texte.reserve(taille);
  texte += "{\n";
  cle(texte, "format", 1);
  json::ecrire_chaine(texte, FORMAT_DOSSIER);
  texte += ",\n";
  cle(texte, "notesBrutes", 1);
  objet(texte, brutes);
  texte += ",\n";
  cle(texte, "notesStandard", 1);
  objet(texte, standard);
  texte += ",\n";
  cle(texte, "patient", 1);
  objet(texte, patient);
  texte += ",\n";
  cle(texte, "version", 1);
  texte += std::to_string(VERSION_DOSSIER);
  texte += "\n}\n";
  return texte;
}

}  // namespace vidu::dossier
