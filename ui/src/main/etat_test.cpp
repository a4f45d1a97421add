// The derived values are recomputed only from inputs that changed.
#include "main/etat.h"

#include <gtest/gtest.h>

#include "essai/generateur_normes.h"

namespace vidu::app {
namespace {

using vocabulaire::Subtest;

// Derives once, plants values that deriving this dossier does not give, then derives each edited
// dossier against the original and the planted result: a planted value that survives shows that
// part was reused, not recomputed.
TEST(Derives, RecalculesSeulementQuandLeursEntreesChangent) {
  const normes::Normes normes = vidu::essai::normes_completes();
  dossier::Dossier avant;
  avant.patient.dateNaissance = "2015-03-14";
  avant.patient.dateTest = "2024-11-05";
  avant.notesStandard[Subtest::SI] = "12";
  // A marker that a recomputation would overwrite.
  Derives marque = deriver(avant, &normes);
  // Each plant sits in a different derived part (retained scores, age, raw ceilings, results), so
  // the reuse of each part is checked on its own.
  marque.notesRetenues[vocabulaire::rang(Subtest::AR)] = 99;
  marque.age->jours = 99;
  marque.plafondsBruts[vocabulaire::rang(Subtest::CU)] = -1;
  ASSERT_TRUE(marque.resultats);
  marque.resultats->avertissement = "marque";

  // Each case names an edit and the parts expected to be recomputed: a name alone recomputes
  // nothing; new norms with the same dossier keep only the age; a score recomputes scores and
  // results; a test date one day later keeps the band, so only age and results follow, while a
  // date months later changes the band and everything after it.
  const struct {
    const char* nom;
    void (*modifier)(dossier::Dossier&);
    bool normes_changees;
    bool age_recalcule;
    bool notes_recalculees;
    bool plafonds_recalcules;
    bool resultats_recalcules;
  } cas[] = {
      {"nom", [](dossier::Dossier& d) { d.patient.nom = "Martin"; }, false, false, false, false,
       false},
      {"normes", [](dossier::Dossier&) {}, true, false, true, true, true},
      {"note standard", [](dossier::Dossier& d) { d.notesStandard[Subtest::VO] = "9"; }, false,
       false, true, false, true},
      {"note brute", [](dossier::Dossier& d) { d.notesBrutes[Subtest::CU] = "20"; }, false, false,
       true, false, true},
      {"date sans changer de tranche",
       [](dossier::Dossier& d) { d.patient.dateTest = "2024-11-06"; }, false, true, false, false,
       true},
      {"date qui change la tranche",
       [](dossier::Dossier& d) { d.patient.dateTest = "2025-03-20"; }, false, true, true, true,
       true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    dossier::Dossier apres = avant;
    c.modifier(apres);
    // The five-argument form takes the previous dossier, whether the norms changed, and the
    // previous result to reuse from.
    const Derives d = deriver(apres, &normes, avant, c.normes_changees, marque);
    EXPECT_EQ(d.age->jours == 99, !c.age_recalcule);
    EXPECT_EQ(d.notesRetenues[vocabulaire::rang(Subtest::AR)] == 99, !c.notes_recalculees);
    EXPECT_EQ(d.plafondsBruts[vocabulaire::rang(Subtest::CU)] == -1, !c.plafonds_recalcules);
    ASSERT_TRUE(d.resultats);
    EXPECT_EQ(d.resultats->avertissement == "marque", !c.resultats_recalcules);
    // A from-scratch derivation is the reference: every recomputed part must equal it, and the
    // band must equal it whether it was reused or not.
    const Derives frais = deriver(apres, &normes);
    if (c.age_recalcule) {
      EXPECT_EQ(d.age, frais.age);
    }
    if (c.notes_recalculees) {
      EXPECT_EQ(d.notesRetenues, frais.notesRetenues);
    }
    if (c.plafonds_recalcules) {
      EXPECT_EQ(d.plafondsBruts, frais.plafondsBruts);
    }
    if (c.resultats_recalcules) {
      EXPECT_EQ(d.resultats, frais.resultats);
    }
    EXPECT_EQ(d.tranche, frais.tranche);
  }
}

// Typing that leaves every retained score as it was (a raw score that does not convert, with no
// direct entry) keeps the results; one that changes a retained score recomputes them.
TEST(Derives, ResultatsRecalculesQuandUneNoteRetenueChange) {
  const normes::Normes normes = vidu::essai::normes_completes();
  dossier::Dossier avant;
  avant.patient.dateNaissance = "2015-03-14";
  avant.patient.dateTest = "2024-11-05";
  avant.notesStandard[Subtest::SI] = "12";
  Derives marque = deriver(avant, &normes);
  ASSERT_TRUE(marque.resultats);
  marque.resultats->avertissement = "marque";

  // A raw score of "abc" or "-1" does not convert, and CU has no direct entry, so the retained
  // scores stay as they were and the results are reused; "25" converts and forces recomputation.
  const struct {
    const char* brute;
    bool recalcules;
  } cas[] = {{"abc", false}, {"-1", false}, {"25", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.brute);
    dossier::Dossier apres = avant;
    apres.notesBrutes[Subtest::CU] = c.brute;
    const Derives d = deriver(apres, &normes, avant, false, marque);
    EXPECT_EQ(d.resultats->avertissement == "marque", !c.recalcules);
    if (c.recalcules) {
      EXPECT_EQ(d.resultats, deriver(apres, &normes).resultats);
    }
  }
}

// Without norms there is nothing to show on the results tab, and the raw-score fields allow each
// subtest's highest raw score.
TEST(Derives, SansNormes) {
  dossier::Dossier d;
  d.patient.dateNaissance = "2015-03-14";
  d.patient.dateTest = "2024-11-05";
  d.notesStandard[Subtest::SI] = "12";
  // A null norms pointer leaves no results, and every subtest's ceiling falls back to its
  // brute_max.
  const Derives derives = deriver(d, nullptr);
  EXPECT_FALSE(derives.resultats);
  for (const auto& info : vocabulaire::SUBTESTS) {
    SCOPED_TRACE(info.code);
    EXPECT_EQ(derives.plafondsBruts[vocabulaire::rang(info.subtest)], info.brute_max);
  }
}

}  // namespace
}  // namespace vidu::app
