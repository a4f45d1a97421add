// Fuzz target: any text given to `lire_dossier` is refused or read into a case file that keeps
// the reader's guarantees and comes back unchanged, without a warning, once written and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commun/texte.h"
#include "dossier/ecriture.h"
#include "dossier/lecture.h"

namespace {

using namespace vidu;
using namespace vidu::dossier;

void exiger(bool condition) {
  if (!condition) __builtin_trap();
}

bool est_date(std::string_view t) {
  if (t.empty()) return true;
  if (t.size() != 10) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool tiret = i == 4 || i == 7;
    if (tiret ? t[i] != '-' : (t[i] < '0' || t[i] > '9')) return false;
  }
  return true;
}

void verifier_notes(const NotesSaisies& notes, bool standard) {
  for (const auto& [subtest, texte] : notes) {
    exiger(rogner(texte) == texte);
    const auto n = lire_entier_non_signe(texte);
    exiger(n.has_value());
    if (standard) {
      exiger(*n >= 1 && *n <= 19);
    } else {
      exiger(*n <= static_cast<uint32_t>(vocabulaire::brute_max(subtest)));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  const auto lu = lire_dossier(texte);
  if (!lu) return 0;
  const Dossier& d = lu->dossier;
  exiger(est_date(d.patient.dateNaissance) && est_date(d.patient.dateTest));
  exiger(d.patient.sexe.empty() || d.patient.sexe == "M" || d.patient.sexe == "F");
  verifier_notes(d.notesBrutes, false);
  verifier_notes(d.notesStandard, true);

  const std::string ecrit = ecrire_dossier(d);
  const auto relu = lire_dossier(ecrit);
  exiger(relu.ok());
  exiger(relu->dossier == d);
  exiger(relu->avertissements.empty());
  exiger(ecrire_dossier(relu->dossier) == ecrit);
  return 0;
}
