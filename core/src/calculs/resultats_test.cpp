// From the complete fictional norms file and a case file to every result the view shows.
#include "calculs/resultats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "essai/generateur_normes.h"
#include "normes/decodeur.h"

namespace vidu::calculs {

using vocabulaire::Indice;
using vocabulaire::Position;
using vocabulaire::Significativite;
using vocabulaire::Subtest;
using vocabulaire::rang;

namespace {

using S = Subtest;
using N = Significativite;

// The generated file read back as a user's import would read it.
const normes::Normes& normes_du_fichier() {
  // Decoded once, on first use, and shared by every test; a failed decode is recorded as a test
  // failure and empty norms are returned instead.
  static const normes::Normes normes = [] {
    auto lues = normes::decoder_normes(essai::generer_normes_completes());
    EXPECT_TRUE(lues.ok());
    return lues.ok() ? std::move(lues).valeur() : normes::Normes{};
  }();
  return normes;
}

// What the application reads off its case file: the two dates and the scores as typed.
struct Saisie {
  struct {
    std::string dateNaissance;
    std::string dateTest;
  } patient;
  std::map<Subtest, std::string> notesBrutes;
  std::map<Subtest, std::string> notesStandard;
};

// Keeps the retained scores beside the results so that a test can check both.
struct Calcul {
  NotesRetenues notes;
  Resultats resultats;
};

// The whole road of the application: dates → age and band → retained scores → results.
Calcul calculer(const Saisie& d) {
  // An empty age, as when the test date is missing, reaches both tranche_d_age and
  // calculer_resultats.
  const std::optional<Age> age = age_chronologique(d.patient.dateNaissance, d.patient.dateTest);
  const NotesRetenues notes =
      convertir_notes(&normes_du_fichier(), tranche_d_age(age), d.notesBrutes, d.notesStandard);
  return {notes, calculer_resultats(normes_du_fichier(), notes, age)};
}

// One row's sum, score, percentile and interval.
std::string cellules(const std::optional<ResultatIndice>& r) {
  // A dash marks an index that was not computed.
  if (!r) return "—";
  return std::to_string(r->somme) + " | " + std::to_string(r->ligne.indice) + " | " +
         r->ligne.percentile + " | " + std::to_string(r->ligne.ic95[0]) + "–" +
         std::to_string(r->ligne.ic95[1]);
}

// Each compared index: its code, its score, its difference to a tenth and its level.

std::string comparaisons(const std::optional<AnalyseMni>& a) {
  if (!a) return "—";
  std::string texte;
  for (const Comparaison& c : a->comparaisons) {
    // Names are picked by the level's integer value, so their order has to follow the order of
    // Significativite's enumerators.
    static constexpr const char* NIVEAUX[] = {"Non", "P15", "P10", "P05", "P01"};
    char ecart[32];
    // Always signed and to one decimal: 19.6 prints as "+19.6" and -0.3 as "-0.3".
    std::snprintf(ecart, sizeof ecart, "%+.1f", c.ecart);
    texte += std::string(code(c.composite)) + " " + std::to_string(c.note) + " " + ecart + " " +
             NIVEAUX[static_cast<int>(c.niveau)] + "; ";
  }
  return texte;
}

TEST(CalculerResultats, DossierCompletNeufAnsDixMois) {
  Saisie d;
  d.patient.dateNaissance = "2014-03-12";
  d.patient.dateTest = "2024-01-20";  // 9 ans 10 mois: band 9:8-9:11, line "9" of B.1
  d.notesBrutes = {{S::CU, " 26 "}, {S::SI, "23"}, {S::MA, "14"}, {S::MC, "15"}, {S::CO, "28"},
                   {S::VO, "30"},   {S::BA, "13"}, {S::PV, "12"}, {S::MI, "13"}, {S::SY, "11"},
                   {S::IN, "10"},   {S::LC, "9"},  {S::CP, "18"}, {S::AR, "+12"}};
  // A direct entry counts only where no conversion is possible: SI's is ignored, BR's is used.
  d.notesStandard = {{S::SI, "5"}, {S::BR, "10"}};

  const Calcul c = calculer(d);
  // There is one slot per subtest in rang order; all fifteen are filled, so the padded " 26 " and
  // the signed "+12" are converted like the other scores.
  const NotesRetenues attendues = {12, 13, 11, 8, 7, 14, 10, 11, 7, 6, 9, 8, 10, 12, 9};
  EXPECT_EQ(c.notes, attendues);

  const Resultats& r = c.resultats;
  const normes::Normes& n = normes_du_fichier();
  const struct {
    std::string attendu;
    std::optional<ResultatIndice> obtenu;
  } lignes[] = {
      {"27 | 119 | 90 | 110–125", r.primaires[0]}, {"23 | 109 | 73 | 99–117", r.primaires[1]},
      {"21 | 103 | 58 | 95–110", r.primaires[2]},  {"15 | 86 | 18 | 79–96", r.primaires[3]},
      {"13 | 80 | 9 | 73–92", r.primaires[4]},     {"19 | 97 | 42 | 90–105", r.additionnels[0]},
      {"16 | 89 | 23 | 82–98", r.additionnels[1]}, {"58 | 98 | 45 | 92–105", r.additionnels[2]},
      {"60 | 113 | 81 | 106–119", r.additionnels[3]}, {"28 | 80 | 9 | 74–89", r.additionnels[4]},
  };
  for (const auto& l : lignes) {
    SCOPED_TRACE(l.attendu);
    EXPECT_EQ(cellules(l.obtenu), l.attendu);
  }
  // Whole-row comparisons against the decoded tables also check the fields that cellules does not
  // print, such as the index and the row's other interval.
  EXPECT_EQ(r.primaires[0], (ResultatIndice{Indice::ICV, 27, n.tables.a2_a6.at("ICV").at("27")}));
  EXPECT_EQ(r.additionnels[2], (ResultatIndice{Indice::INV, 58, n.tables.c1_c5.at("INV").lignes.at("58")}));

  // Not prorated and naming no subtest, the QIT is the A.7 row keyed by its sum of 75, and its 105
  // falls in Moyen.
  EXPECT_EQ(r.qit, (ResultatQit{n.tables.a7.at("75"), 75, false, std::nullopt}));
  EXPECT_EQ(r.qit->ligne.indice, 105);
  EXPECT_EQ(r.classificationQit, vocabulaire::Classification::Moyen);

  // MNI 497 / 5 = 99.4, line "9".
  ASSERT_TRUE(r.analyseMni);
  EXPECT_EQ(r.analyseMni->mni, 99.4);
  // The spread 119 − 80 = 39 makes the profile dispersed.
  EXPECT_TRUE(r.analyseMni->disperse);
  // Each difference is the score minus 99.4: for example 119 − 99.4 = +19.6 at P01, and 103 − 99.4
  // = +3.6 at Non.
  EXPECT_EQ(comparaisons(r.analyseMni),
            "ICV 119 +19.6 P01; IVS 109 +9.6 P10; IRF 103 +3.6 Non; IMT 86 -13.4 P05; "
            "IVT 80 -19.4 P01; ");

  ASSERT_TRUE(r.situation);
  // The interval 99–111 crosses neither bound of the norms, so the paragraph carries no
  // reservation, only the dispersion sentence.
  EXPECT_EQ(r.situation->situation,
            (Situation{true, 105, normes::Intervalle{99, 111}, Extremes{80, 119}, true,
                       Position::Dans}));
  EXPECT_EQ(r.situation->texte,
            "Le QIT s'établit à 105 (Moyen), ce qui situe l'enfant dans les normes de sa tranche "
            "d'âge. Le profil est dispersé (indices de 80 à 119) : le score global ne résume pas "
            "le fonctionnement, l'analyse indice par indice prime.");
  // 39 points exceed the dispersion limit, hence the stronger of the two warnings.
  EXPECT_EQ(r.avertissement,
            "Écart de 39 points entre les indices : le QIT n'est pas interprétable comme une "
            "mesure unitaire du fonctionnement cognitif.");
}

TEST(CalculerResultats, SansDatesSaisieDirecteEtProrata) {
  Saisie d;
  d.patient.dateNaissance = "2014-03-12";  // no assessment date: no band, line "tout"
  // Without a band, CU's raw 40 is ignored and its direct 10 is used, while CO has only a raw
  // score and so stays empty.
  d.notesBrutes = {{S::CU, "40"}, {S::CO, "28"}};  // not converted without a band
  d.notesStandard = {{S::CU, "10"}, {S::SI, "8"},  {S::MA, "12"}, {S::MC, "10"}, {S::VO, " 9"},
                     {S::BA, "11"}, {S::PV, "10"}, {S::MI, "+10"}, {S::SY, "7"}};

  const Calcul c = calculer(d);
  const Resultats& r = c.resultats;
  const normes::Normes& n = normes_du_fichier();
  EXPECT_EQ(c.notes[rang(S::CO)], std::nullopt);

  const struct {
    std::string attendu;
    std::optional<ResultatIndice> obtenu;
  } lignes[] = {
      {"17 | 92 | 30 | 85–101", r.primaires[0]}, {"20 | 100 | 50 | 91–109", r.primaires[1]},
      {"23 | 109 | 73 | 101–116", r.primaires[2]}, {"20 | 100 | 50 | 92–108", r.primaires[3]},
      {"—", r.primaires[4]},  {"—", r.additionnels[0]}, {"—", r.additionnels[1]},
      {"—", r.additionnels[2]}, {"50 | 100 | 50 | 94–106", r.additionnels[3]},
      {"—", r.additionnels[4]},
  };
  for (const auto& l : lignes) {
    SCOPED_TRACE(l.attendu);
    EXPECT_EQ(cellules(l.obtenu), l.attendu);
  }

  // Six scores summing to 60; A.8 gives 70.
  EXPECT_EQ(r.qit, (ResultatQit{n.tables.a7.at("70"), 70, true, S::CO}));

  // MNI 401 / 4 = 100.25, shown 100.3; halves of tenths go away from zero.
  ASSERT_TRUE(r.analyseMni);
  EXPECT_EQ(r.analyseMni->mni, 100.3);
  // The spread 109 − 92 = 17 is below the dispersion limit but at least ECART_HETEROGENE, giving
  // the milder warning and no dispersion sentence.
  EXPECT_FALSE(r.analyseMni->disperse);
  // Only four indices are compared, since IVT was not computed.
  EXPECT_EQ(comparaisons(r.analyseMni),
            "ICV 92 -8.3 P15; IVS 100 -0.3 Non; IRF 109 +8.8 P15; IMT 100 -0.3 Non; ");

  ASSERT_TRUE(r.situation);
  EXPECT_EQ(r.situation->texte,
            "Le QIT s'établit à 100 (Moyen), ce qui situe l'enfant dans les normes de sa tranche "
            "d'âge.");
  EXPECT_EQ(r.avertissement,
            "Hétérogénéité significative (17 points) : privilégier l'analyse indice par indice "
            "plutôt que le score global.");
}

TEST(CalculerResultats, AucuneNote) {
  const Resultats r = calculer(Saisie{}).resultats;
  // An empty entry gives no age and no scores, and so a default Resultats with every optional
  // empty.
  EXPECT_EQ(r, Resultats{});
}

}  // namespace
}  // namespace vidu::calculs
