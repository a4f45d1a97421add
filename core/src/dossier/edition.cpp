#include "dossier/edition.h"

#include "commun/selon.h"
#include "commun/texte.h"
#include "vocabulaire/note_tapee.h"

namespace vidu::dossier {
namespace {

// A blank value removes the entry; any other replaces it.
void saisir(NotesSaisies& notes, vocabulaire::Subtest subtest, const std::string& valeur) {
  if (est_blanc(valeur))
    notes.erase(subtest);
  else
    notes[subtest] = valeur;
}

}  // namespace

EditionFaite editer(const Dossier& dossier, const Edition& edition) {
  // Each edit changes one copy of the case file in place.
  return std::visit(
      Selon{
          [&](const SaisiePatient& e) {
            EditionFaite faite{dossier, std::nullopt};
            faite.dossier->patient.*e.membre = e.valeur;
            return faite;
          },
          [&](const SaisieNoteBrute& e) {
            EditionFaite faite{dossier, std::nullopt};
            saisir(faite.dossier->notesBrutes, e.subtest, e.valeur);
            return faite;
          },
          [&](const SaisieNoteStandard& e) {
            // The edit's rule: blank, or an integer from 1 to 19.
            if (!vocabulaire::standard_saisissable(vocabulaire::lire_note_tapee(e.valeur)))
              return EditionFaite{std::nullopt, SaisieDirecte{e.subtest, true}};
            EditionFaite faite{dossier, SaisieDirecte{e.subtest, false}};
            saisir(faite.dossier->notesStandard, e.subtest, e.valeur);
            return faite;
          },
          [&](const SaisieCompteRendu& e) {
            EditionFaite faite{dossier, std::nullopt};
            for (std::size_t i = 0; i < vocabulaire::INDICES_PRIMAIRES.size(); ++i)
              if (vocabulaire::INDICES_PRIMAIRES[i] == e.indice) faite.dossier->compteRendu[i] = e.valeur;
            return faite;
          },
      },
      edition);
}

}  // namespace vidu::dossier
