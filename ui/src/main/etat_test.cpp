// The derived values are recomputed only from inputs that changed.
#include "main/etat.h"

#include <gtest/gtest.h>

#include "generateur_normes.h"

namespace vidu::app {
namespace {

using vocabulaire::Subtest;

TEST(Derives, RecalculesSeulementQuandLeursEntreesChangent) {
  const normes::Normes normes = vidu::test::normes_completes();
  dossier::Dossier avant;
  avant.patient.dateNaissance = "2015-03-14";
  avant.patient.dateTest = "2024-11-05";
  avant.notesStandard[Subtest::SI] = "12";
  // A marker that a recomputation would overwrite.
  Derives marque = deriver(avant, &normes);
  marque.notesRetenues[vocabulaire::rang(Subtest::AR)] = 99;
  marque.age->jours = 99;

  const struct {
    const char* nom;
    void (*modifier)(dossier::Dossier&);
    bool normes_changees;
    bool age_recalcule;
    bool notes_recalculees;
  } cas[] = {
      {"nom", [](dossier::Dossier& d) { d.patient.nom = "Martin"; }, false, false, false},
      {"normes", [](dossier::Dossier&) {}, true, false, true},
      {"note standard", [](dossier::Dossier& d) { d.notesStandard[Subtest::VO] = "9"; }, false, false, true},
      {"note brute", [](dossier::Dossier& d) { d.notesBrutes[Subtest::CU] = "20"; }, false, false, true},
      {"date sans changer de tranche",
       [](dossier::Dossier& d) { d.patient.dateTest = "2024-11-06"; }, false, true, false},
      {"date qui change la tranche",
       [](dossier::Dossier& d) { d.patient.dateTest = "2025-03-20"; }, false, true, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    dossier::Dossier apres = avant;
    c.modifier(apres);
    const Derives d = deriver(apres, &normes, avant, c.normes_changees, marque);
    EXPECT_EQ(d.age->jours == 99, !c.age_recalcule);
    EXPECT_EQ(d.notesRetenues[vocabulaire::rang(Subtest::AR)] == 99, !c.notes_recalculees);
    if (c.age_recalcule || c.notes_recalculees) {
      const Derives frais = deriver(apres, &normes);
      if (c.age_recalcule) {
        EXPECT_EQ(d.age, frais.age);
      }
      if (c.notes_recalculees) {
        EXPECT_EQ(d.notesRetenues, frais.notesRetenues);
      }
      EXPECT_EQ(d.tranche, frais.tranche);
    }
  }
}

}  // namespace
}  // namespace vidu::app
