// The report's summary of a domain, from results built by hand.
#include "calculs/synthese.h"

#include <gtest/gtest.h>

namespace vidu::calculs {

using vocabulaire::Indice;
using vocabulaire::Significativite;
using vocabulaire::Subtest;
using vocabulaire::rang;

namespace {

// ICV computed at 112, percentile 79, 104–118, from SI 13 and VO 11.
Resultats resultats_icv(std::optional<Comparaison> comparaison) {
  Resultats r;
  // The row carries two intervals, {105, 117} and {104, 118}; the expected text shows 104–118, so
  // the paragraph prints the second one, ic95.
  r.primaires[0] = ResultatIndice{Indice::ICV, 24, normes::LigneIndice{112, "79", {105, 117}, {104, 118}}};
  // The mean of 99.5 never appears in the text; only the comparison's difference and level do.
  if (comparaison) r.analyseMni = AnalyseMni{{*comparaison}, 99.5, false};
  return r;
}

// Only SI and VO are set; every other subtest stays empty.
NotesRetenues notes_icv() {
  NotesRetenues n{};
  n[rang(Subtest::SI)] = 13;
  n[rang(Subtest::VO)] = 11;
  return n;
}

}  // namespace

TEST(Synthese, PhraseSelonLeResultatEtLaComparaison) {
  const std::string calcule =
      "Compréhension Verbale (ICV) : note composite 112 (Moyen supérieur), rang percentile 79, "
      "IC 95 % 104–118.";
  const std::string subtests = " Subtests : Similitudes 13, Vocabulaire 11.";
  enum class Cas { Calcule, SansNormes, IndiceAbsent };
  const struct {
    const char* cas;
    Cas quoi;
    bool compare;
    double ecart;
    Significativite niveau;
    std::string attendu;
  } cas[] = {
      {"sans comparaison", Cas::Calcule, false, 0, Significativite::Non, calcule + subtests},
      {"non significatif", Cas::Calcule, true, 12.5, Significativite::Non,
       calcule + " Écart à la moyenne des notes d'indice : +12,5 (non significatif)." + subtests},
      {"p<.15", Cas::Calcule, true, -3.0, Significativite::P15,
       calcule + " Écart à la moyenne des notes d'indice : -3,0 (significatif, p<.15)." + subtests},
      {"p<.10", Cas::Calcule, true, 7.2, Significativite::P10,
       calcule + " Écart à la moyenne des notes d'indice : +7,2 (significatif, p<.10)." + subtests},
      {"p<.05", Cas::Calcule, true, -0.7, Significativite::P05,
       calcule + " Écart à la moyenne des notes d'indice : -0,7 (significatif, p<.05)." + subtests},
      {"p<.01", Cas::Calcule, true, 20.0, Significativite::P01,
       calcule + " Écart à la moyenne des notes d'indice : +20,0 (significatif, p<.01)." + subtests},
      {"écart nul", Cas::Calcule, true, 0.0, Significativite::Non,
       calcule + " Écart à la moyenne des notes d'indice : 0,0 (non significatif)." + subtests},
      {"sans normes", Cas::SansNormes, false, 0, Significativite::Non,
       "Compréhension Verbale (ICV) : non calculé." + subtests},
      {"indice absent", Cas::IndiceAbsent, false, 0, Significativite::Non,
       "Compréhension Verbale (ICV) : non calculé." + subtests},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // SansNormes leaves the optional empty, and IndiceAbsent gives results with no rows; both are
    // expected to print "non calculé".
    std::optional<Resultats> resultats;
    if (c.quoi == Cas::Calcule) {
      // The expected difference has a comma decimal with one digit and a sign on non-zero values,
      // while 0.0 prints as "0,0" with no sign.
      resultats = resultats_icv(c.compare ? std::optional<Comparaison>(Comparaison{
                                                Indice::ICV, 112, c.ecart, c.niveau})
                                          : std::nullopt);
    } else if (c.quoi == Cas::IndiceAbsent) {
      resultats = Resultats{};
    }
    EXPECT_EQ(synthese_domaine(Indice::ICV, resultats, notes_icv()), c.attendu);
  }
}
// Another index's comparison is not this index's; a missing score is a dash; a prorated QIT
// beside the results changes nothing.
TEST(Synthese, AutresIndicesEtSubtestsSansNote) {
  Resultats r = resultats_icv(Comparaison{Indice::ICV, 112, 12.5, Significativite::P05});
  // A prorated QIT is set to show that the index paragraphs do not read it.
  r.qit = ResultatQit{normes::LigneIndice{104, "61", {}, {97, 111}}, 73, true, Subtest::CO};
  NotesRetenues n = notes_icv();
  n[rang(Subtest::MC)] = 7;
  // IMT is not computed, so ICV's P05 comparison is never sought for it; MC's 7 is shown, and the
  // missing score is a dash.
  EXPECT_EQ(synthese_domaine(Indice::IMT, r, n),
            "Mémoire de Travail (IMT) : non calculé. Subtests : Mémoire des chiffres 7, "
            "Mémoire des images —.");
  // Empty retained scores give a dash for every subtest.
  EXPECT_EQ(synthese_domaine(Indice::IVT, r, NotesRetenues{}),
            "Vitesse de Traitement (IVT) : non calculé. Subtests : Code —, Symboles —.");
}

}  // namespace vidu::calculs
