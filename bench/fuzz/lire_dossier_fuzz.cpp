// Fuzz target: any text given to `lire_dossier` is refused or read into a case file that keeps
// the reader's guarantees and comes back unchanged once written and read again, with a warning
// exactly when a kept text lacks the file's form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commun/texte.h"
#include "dossier/champ_tape.h"
#include "dossier/ecriture.h"
#include "dossier/lecture.h"
#include "vocabulaire/note_tapee.h"

namespace {

using namespace vidu;
using namespace vidu::dossier;

void exiger(bool condition) {
  if (!condition) __builtin_trap();
}

// Every score kept is trimmed and not blank; a standard score is one from 1 to 19. Returns
// whether every one passes the loader's rule.
bool verifier_notes(const NotesSaisies& notes, bool standard) {
  bool conformes = true;
  for (const auto& [subtest, texte] : notes) {
    exiger(!texte.empty() && rogner(texte) == texte);
    const auto chargement =
        vocabulaire::note_chargee(vocabulaire::lire_note_tapee(texte), subtest, standard);
    exiger(!standard || chargement == vocabulaire::Chargement::Gardee);
    conformes = conformes && chargement == vocabulaire::Chargement::Gardee;
  }
  return conformes;
}

bool date_conforme(std::string_view t) { return t.empty() || date_au_format(t); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  const auto lu = lire_dossier(texte);
  if (!lu) return 0;
  const Dossier& d = lu->dossier;
  const bool brutes = verifier_notes(d.notesBrutes, false);
  const bool standard = verifier_notes(d.notesStandard, true);
  const bool conforme = brutes && standard && date_conforme(d.patient.dateNaissance) &&
                        date_conforme(d.patient.dateTest) &&
                        (d.patient.sexe.empty() || sexe_attendu(d.patient.sexe));

  const std::string ecrit = ecrire_dossier(d);
  const auto relu = lire_dossier(ecrit);
  exiger(relu.ok());
  exiger(relu->dossier == d);
  exiger(relu->avertissements.empty() == conforme);
  exiger(ecrire_dossier(relu->dossier) == ecrit);
  return 0;
}
