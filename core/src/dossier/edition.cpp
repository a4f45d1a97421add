#include "dossier/edition.h"

#include "commun/selon.h"
#include "commun/texte.h"
#include "vocabulaire/note_tapee.h"

namespace vidu::dossier {
namespace {

// A direct standard score must pass the edit's rule (blank, or an integer from 1 to 19); every
// other edit is taken.
bool acceptee(const Edition& edition) {
  const auto* e = std::get_if<SaisieNoteStandard>(&edition);
  return e == nullptr || vocabulaire::standard_saisissable(vocabulaire::lire_note_tapee(e->valeur));
}

// A blank value removes the entry; any other replaces it.
void saisir(NotesSaisies& notes, vocabulaire::Subtest subtest, const std::string& valeur) {
  if (est_blanc(valeur))
    notes.erase(subtest);
  else
    notes[subtest] = valeur;
}

}  // namespace

std::optional<Dossier> editer(const Dossier& dossier, const Edition& edition) {
  if (!acceptee(edition)) return std::nullopt;
  // One copy of the case file, changed in place.
  std::optional<Dossier> copie = dossier;
  std::visit(Selon{
                 [&](const SaisiePatient& e) { copie->patient.*e.membre = e.valeur; },
                 [&](const SaisieNoteBrute& e) { saisir(copie->notesBrutes, e.subtest, e.valeur); },
                 [&](const SaisieNoteStandard& e) {
                   saisir(copie->notesStandard, e.subtest, e.valeur);
                 },
             },
             edition);
  return copie;
}

}  // namespace vidu::dossier
