// Every edit of the case file, without any view: what each kind of edit stores, removes or
// ignores.
#include "dossier/edition.h"

#include <gtest/gtest.h>

#include <string>

namespace vidu::dossier {
namespace {

using vocabulaire::Subtest;

// A case file holding something in every part the edits touch.
Dossier depart() {
  Dossier d;
  d.patient.nom = "Martin";
  d.patient.anamnese = "Première ligne\nseconde ligne";
  d.notesBrutes[Subtest::CU] = "23";
  d.notesStandard[Subtest::MC] = "9";
  return d;
}

// `depart()` changed by `changer`.
template <class F>
Dossier apres(F changer) {
  Dossier d = depart();
  changer(d);
  return d;
}

TEST(Editer, ChaqueEditionStockeRetireOuEstIgnoree) {
  const struct {
    const char* nom;
    Edition edition;
    std::optional<Dossier> attendu;  // none: ignored
  } cas[] = {
      // Identity and context: as typed, whatever it holds.
      {"champ remplacé", SaisiePatient{&PatientBrut::nom, "Durand"},
       apres([](Dossier& d) { d.patient.nom = "Durand"; })},
      {"champ vidé", SaisiePatient{&PatientBrut::nom, ""},
       apres([](Dossier& d) { d.patient.nom = ""; })},
      {"champ gardé tel quel", SaisiePatient{&PatientBrut::dateTest, " 2024-13-45 "},
       apres([](Dossier& d) { d.patient.dateTest = " 2024-13-45 "; })},
      {"texte sur plusieurs lignes", SaisiePatient{&PatientBrut::anamnese, "a\n\nb "},
       apres([](Dossier& d) { d.patient.anamnese = "a\n\nb "; })},
      // Raw scores: as typed, even outside the band's column or not a number; blank removes.
      {"note brute ajoutée", SaisieNoteBrute{Subtest::SI, "05"},
       apres([](Dossier& d) { d.notesBrutes[Subtest::SI] = "05"; })},
      {"note brute remplacée", SaisieNoteBrute{Subtest::CU, "70"},
       apres([](Dossier& d) { d.notesBrutes[Subtest::CU] = "70"; })},
      {"note brute quelconque", SaisieNoteBrute{Subtest::CU, "12.5"},
       apres([](Dossier& d) { d.notesBrutes[Subtest::CU] = "12.5"; })},
      {"note brute négative", SaisieNoteBrute{Subtest::CU, "-1"},
       apres([](Dossier& d) { d.notesBrutes[Subtest::CU] = "-1"; })},
      {"note brute vidée", SaisieNoteBrute{Subtest::CU, ""},
       apres([](Dossier& d) { d.notesBrutes.erase(Subtest::CU); })},
      {"note brute blanche", SaisieNoteBrute{Subtest::CU, " \t"},
       apres([](Dossier& d) { d.notesBrutes.erase(Subtest::CU); })},
      {"note brute absente vidée", SaisieNoteBrute{Subtest::AR, ""}, depart()},
      // Direct standard scores: an integer from 1 to 19, stored as typed; blank removes.
      {"note standard ajoutée", SaisieNoteStandard{Subtest::SI, "12"},
       apres([](Dossier& d) { d.notesStandard[Subtest::SI] = "12"; })},
      {"note standard 1", SaisieNoteStandard{Subtest::MC, "1"},
       apres([](Dossier& d) { d.notesStandard[Subtest::MC] = "1"; })},
      {"note standard 19", SaisieNoteStandard{Subtest::MC, "19"},
       apres([](Dossier& d) { d.notesStandard[Subtest::MC] = "19"; })},
      {"note standard entourée d'espaces", SaisieNoteStandard{Subtest::MC, " 12 "},
       apres([](Dossier& d) { d.notesStandard[Subtest::MC] = " 12 "; })},
      {"note standard signée", SaisieNoteStandard{Subtest::MC, "+9"},
       apres([](Dossier& d) { d.notesStandard[Subtest::MC] = "+9"; })},
      {"note standard avec zéro", SaisieNoteStandard{Subtest::MC, "07"},
       apres([](Dossier& d) { d.notesStandard[Subtest::MC] = "07"; })},
      {"note standard vidée", SaisieNoteStandard{Subtest::MC, ""},
       apres([](Dossier& d) { d.notesStandard.erase(Subtest::MC); })},
      {"note standard blanche", SaisieNoteStandard{Subtest::MC, "  "},
       apres([](Dossier& d) { d.notesStandard.erase(Subtest::MC); })},
      {"note standard 0", SaisieNoteStandard{Subtest::MC, "0"}, std::nullopt},
      {"note standard 20", SaisieNoteStandard{Subtest::MC, "20"}, std::nullopt},
      {"note standard négative", SaisieNoteStandard{Subtest::MC, "-3"}, std::nullopt},
      {"note standard décimale", SaisieNoteStandard{Subtest::MC, "12.5"}, std::nullopt},
      {"note standard en exposant", SaisieNoteStandard{Subtest::MC, "1e1"}, std::nullopt},
      {"note standard en lettres", SaisieNoteStandard{Subtest::SI, "douze"}, std::nullopt},
      {"note standard démesurée", SaisieNoteStandard{Subtest::SI, "99999999999"}, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const EditionFaite faite = editer(depart(), c.edition);
    EXPECT_EQ(faite.dossier, c.attendu);
    // A direct score's field is told whether its text was refused; no other edit says anything.
    const auto* directe = std::get_if<SaisieNoteStandard>(&c.edition);
    EXPECT_EQ(faite.directe,
              directe ? std::optional<SaisieDirecte>(SaisieDirecte{directe->subtest, !c.attendu})
                      : std::nullopt);
  }
}

}  // namespace
}  // namespace vidu::dossier
