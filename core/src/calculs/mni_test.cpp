/*
 * Checks comparer_a_la_mni against B.1 tables built in memory, where normes_b1 gives every listed
 * line the same thresholds for each primary index. Each test varies the scores, the thresholds,
 * the age or the table itself. It then expects either the mean, each index's difference and level
 * and the dispersion flag, or the choice of B.1 line, or no analysis at all.
 */
#include "calculs/mni.h"

#include <gtest/gtest.h>

#include "essai/calculs.h"

namespace vidu::calculs {

using vocabulaire::INDICES_PRIMAIRES;
using vocabulaire::Indice;
using vocabulaire::Significativite;

namespace {

using essai::primaires;
using I = Indice;
using N = Significativite;

constexpr normes::SeuilsMni SEUILS{15.5, 12.0, 10.0, 8.0};

// Every line "6" to "16" and "tout" with the same thresholds for the five indices.
normes::Normes normes_b1(const normes::SeuilsMni& seuils = SEUILS) {
  normes::Normes n;
  for (const char* ligne : {"6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "tout"}) {
    // The table is keyed by line, then by the index's code as a string; the default argument lets
    // a test change the thresholds of every line at once.
    for (const Indice i : INDICES_PRIMAIRES) n.tables.b1[ligne][std::string(code(i))] = seuils;
  }
  return n;
}

// Traced: 110 and 85 give a mean of 97.5 and differences of ±12.5, past 12, so P05; 80 and 102
// give 91 and ±11, so P10. The dispersion flag is expected false at a spread of 22 points and true
// at 23.
TEST(ComparerALaMni, MoyenneEcartsEtNiveaux) {
  const normes::Normes n = normes_b1();
  const struct {
    const char* nom;
    ResultatsPrimaires primaires;
    AnalyseMni attendu;
  } cas[] = {
      {"ICV 110, IVT 85", primaires({{I::ICV, 110}, {I::IVT, 85}}),
       {{{I::ICV, 110, 12.5, N::P05}, {I::IVT, 85, -12.5, N::P05}}, 97.5, true}},
      {"100, 101, 101", primaires({{I::IVS, 100}, {I::IRF, 101}, {I::IMT, 101}}),
       {{{I::IVS, 100, -0.7, N::Non}, {I::IRF, 101, 0.3, N::Non}, {I::IMT, 101, 0.3, N::Non}},
        100.7, false}},
      {"égaux", primaires({{I::ICV, 100}, {I::IVS, 100}}),
       {{{I::ICV, 100, 0.0, N::Non}, {I::IVS, 100, 0.0, N::Non}}, 100.0, false}},
      {"80 et 102", primaires({{I::ICV, 80}, {I::IRF, 102}}),
       {{{I::ICV, 80, -11.0, N::P10}, {I::IRF, 102, 11.0, N::P10}}, 91.0, false}},
      {"80 et 103", primaires({{I::ICV, 80}, {I::IRF, 103}}),
       {{{I::ICV, 80, -11.5, N::P10}, {I::IRF, 103, 11.5, N::P10}}, 91.5, true}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(comparer_a_la_mni(n, c.primaires, std::nullopt), c.attendu);
  }
}

// A difference equal to a critical value reaches that level; the tests use the rounded difference.
TEST(ComparerALaMni, SeuilsAtteintsExactement) {
  const struct {
    int32_t haut;  // compared with 100: the differences are ±(haut − 100) / 2
    Significativite niveau;
  } cas[] = {
      {115, N::Non}, {116, N::P15}, {119, N::P15}, {120, N::P10}, {123, N::P10},
      {124, N::P05}, {130, N::P05}, {131, N::P01}, {160, N::P01},
  };
  const normes::Normes n = normes_b1();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.haut);
    // Both indices sit (haut − 100) / 2 from their mean, so they share one level; 115 gives 7.5,
    // below 8, so Non.
    const auto a = comparer_a_la_mni(n, primaires({{I::ICV, 100}, {I::IVT, c.haut}}), std::nullopt);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->comparaisons[0].niveau, c.niveau);
    EXPECT_EQ(a->comparaisons[1].niveau, c.niveau);
  }

  // 100, 101, 101: -0.666… is rounded to -0.7 before the test, 0.333… to 0.3.
  const ResultatsPrimaires trois = primaires({{I::IVS, 100}, {I::IRF, 101}, {I::IMT, 101}});
  // With 0.7 as the p<.15 threshold, the rounded -0.7 reaches it, where the unrounded -0.666…
  // would not.
  const auto a = comparer_a_la_mni(normes_b1({15.5, 12.0, 10.0, 0.7}), trois, std::nullopt);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->comparaisons[0].niveau, N::P15);
  // 0.33 lies between 0.3 and 0.333…, so only the rounded difference keeps IRF at Non.
  const auto b = comparer_a_la_mni(normes_b1({15.5, 12.0, 10.0, 0.33}), trois, std::nullopt);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->comparaisons[1].niveau, N::Non);
}

TEST(ComparerALaMni, LigneDeB1) {
  // Line "9" makes a difference of 5 reach p<.01; every other line leaves it at "non".
  normes::Normes n = normes_b1();
  // ICV 100 and IRF 110 each differ from their mean of 105 by 5, which reaches the first of these
  // values but none of SEUILS.
  for (const Indice i : INDICES_PRIMAIRES) n.tables.b1["9"][std::string(code(i))] = {5, 6, 7, 8};
  normes::Normes sansTout = n;
  sansTout.tables.b1.erase("tout");
  normes::Normes sans9 = n;
  sans9.tables.b1.erase("9");

  const ResultatsPrimaires p = primaires({{I::ICV, 100}, {I::IRF, 110}});
  const struct {
    const char* nom;
    const normes::Normes* normes;
    std::optional<Age> age;
    std::optional<Significativite> niveau;  // none: no analysis
  } cas[] = {
      {"9 ans 11 mois", &n, Age{9, 11, 3, 119}, N::P01},
      {"9 ans 0 mois", &n, Age{9, 0, 0, 108}, N::P01},
      {"10 ans", &n, Age{10, 0, 0, 120}, N::Non},
      {"17 ans : tout", &n, Age{17, 0, 0, 204}, N::Non},
      {"5 ans : tout", &n, Age{5, 6, 0, 66}, N::Non},
      {"sans dates : tout", &n, std::nullopt, N::Non},
      {"ligne 9 absente : tout", &sans9, Age{9, 11, 3, 119}, N::Non},
      {"sans tout, 9 ans", &sansTout, Age{9, 4, 0, 112}, N::P01},
      {"sans tout, 17 ans", &sansTout, Age{17, 0, 0, 204}, std::nullopt},
      {"sans tout, sans dates", &sansTout, std::nullopt, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // Expected: 9 years 0 months through 9 years 11 months use "9", 10 years uses "10", and ages
    // outside 6 to 16 or no age use "tout". A missing line falls back to "tout", and without
    // either line there is no analysis.
    const auto a = comparer_a_la_mni(*c.normes, p, c.age);
    ASSERT_EQ(a.has_value(), c.niveau.has_value());
    if (a) {
      EXPECT_EQ(a->comparaisons[0].niveau, *c.niveau);
    }
  }
}

TEST(ComparerALaMni, PasDAnalyse) {
  normes::Normes incomplete = normes_b1();
  // With no age the line used is "tout", so IMT lacks thresholds only there; the case where IMT is
  // not computed still expects an analysis.
  incomplete.tables.b1["tout"].erase("IMT");
  const struct {
    const char* nom;
    normes::Normes normes;
    ResultatsPrimaires primaires;
    bool analyse;
  } cas[] = {
      {"un seul indice", normes_b1(), primaires({{I::ICV, 100}}), false},
      {"aucun indice", normes_b1(), primaires({}), false},
      {"seuils manquants pour un indice calculé", incomplete,
       primaires({{I::ICV, 100}, {I::IRF, 110}, {I::IMT, 90}}), false},
      {"seuils manquants pour un indice absent", incomplete,
       primaires({{I::ICV, 100}, {I::IRF, 110}}), true},
      {"B.1 vide", normes::Normes{}, primaires({{I::ICV, 100}, {I::IRF, 110}}), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(comparer_a_la_mni(c.normes, c.primaires, std::nullopt).has_value(), c.analyse);
  }
}

}  // namespace
}  // namespace vidu::calculs
