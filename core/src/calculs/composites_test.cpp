/*
 * Tests the composites on a small hand-built set of norms. The primary-index test checks that each
 * index succeeds or fails on its own, and the full-scale tests cover the plain sum, prorating
 * through A.8, each missing row, and two missing subtests. The last test checks that huge scores
 * from unchecked norms give none rather than a wrapped sum.
 */
#include "calculs/composites.h"

#include <gtest/gtest.h>

#include "essai/calculs.h"

namespace vidu::calculs {

using vocabulaire::INDICES_PRIMAIRES;
using vocabulaire::Indice;
using vocabulaire::SUBTESTS_QIT;
using vocabulaire::Subtest;
using vocabulaire::rang;

namespace {

using essai::ligne;
using essai::notes;
using S = Subtest;

normes::Normes normes_composites() {
  normes::Normes n;
  // The row under "07" exists to show that the sum 7 does not find a zero-padded key.
  n.tables.a2_a6["ICV"] = {{"22", ligne(107)}, {"07", ligne(60)}};
  n.tables.a2_a6["IVS"] = {{"20", ligne(100)}};
  n.tables.a2_a6["IRF"] = {{"20", ligne(100)}};
  n.tables.a2_a6["IVT"] = {{"20", ligne(100)}};
  // No table for IMT.
  n.tables.a7 = {{"70", ligne(100)}, {"73", ligne(104, 97, 111)}, {"64", ligne(93)},
                 {"66", ligne(95)}};
  // "58" maps to 99, which is absent from A.7, so a prorated sum can still fail at the second
  // lookup.
  n.tables.a8 = {{"56", 64}, {"57", 66}, {"58", 99}};
  return n;
}

// The seven full-scale subtests, each 10, plus the given changes.
NotesRetenues echelle_totale(std::initializer_list<std::pair<Subtest, std::optional<int32_t>>> changes) {
  // The default seven scores of 10 add up to 70. Each change replaces or clears one subtest's
  // score.
  NotesRetenues n = notes({{S::CU, 10}, {S::SI, 10}, {S::MA, 10}, {S::MC, 10}, {S::CO, 10},
                           {S::VO, 10}, {S::BA, 10}});
  for (const auto& [s, v] : changes) n[rang(s)] = v;
  return n;
}

// Each row lists the composite expected for each of the five slots. An empty slot means none, and
// a row written {} expects none everywhere.
TEST(IndicesPrimaires, ChaqueIndiceCalculeSeul) {
  const normes::Normes n = normes_composites();
  const struct {
    const char* nom;
    NotesRetenues notes;
    std::array<std::optional<int32_t>, 5> attendu;  // composite scores, ICV … IVT
  } cas[] = {
      {"ICV 10 + 12", notes({{S::SI, 10}, {S::VO, 12}}), {107, {}, {}, {}, {}}},
      {"VO manquant", notes({{S::SI, 10}, {S::CU, 10}, {S::PV, 10}}), {{{}, 100, {}, {}, {}}}},
      {"somme sans ligne", notes({{S::SI, 10}, {S::VO, 11}}), {}},
      {"clé 07 introuvable pour 7", notes({{S::SI, 3}, {S::VO, 4}}), {}},
      {"IMT sans table", notes({{S::MC, 10}, {S::MI, 10}, {S::MA, 10}, {S::BA, 10}}),
       {{{}, {}, 100, {}, {}}}},
      {"aucune note", NotesRetenues{}, {}},
  };
  // Every slot is checked in each case, so a failure in one index must not blank or fill another.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const ResultatsPrimaires r = indices_primaires(n, c.notes);
    for (std::size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(code(INDICES_PRIMAIRES[i]));
      ASSERT_EQ(r[i].has_value(), c.attendu[i].has_value());
      if (!r[i]) continue;
      EXPECT_EQ(r[i]->composite, INDICES_PRIMAIRES[i]);
      EXPECT_EQ(r[i]->ligne, ligne(*c.attendu[i]));
    }
  }
  const ResultatsPrimaires icv = indices_primaires(n, notes({{S::SI, 10}, {S::VO, 12}}));
  // The whole result is compared here, including the sum 22 that the loop above does not check.
  EXPECT_EQ(icv[0], (ResultatIndice{Indice::ICV, 22, ligne(107)}));
}

// Worked cases: SI at 13 gives 73, which maps to row 104. MC missing with CU at 6 gives six scores
// adding to 56, then 64 through A.8, then row 93. MC missing alone gives 60, which has no A.8 row.
// BA missing with CU at 8 gives 58, then 99, which has no A.7 row. SI at 11 gives 71, which has no
// A.7 row.
TEST(Qit, SommeDesSeptOuProrata) {
  const normes::Normes n = normes_composites();
  const struct {
    const char* nom;
    NotesRetenues notes;
    std::optional<ResultatQit> attendu;
  } cas[] = {
      {"sept notes", echelle_totale({{S::SI, 13}}), ResultatQit{ligne(104, 97, 111), 73, false, {}}},
      {"MC manquant, six = 56", echelle_totale({{S::MC, std::nullopt}, {S::CU, 6}}),
       ResultatQit{ligne(93), 64, true, S::MC}},
      {"CO manquant, six = 57", echelle_totale({{S::CO, std::nullopt}, {S::BA, 7}}),
       ResultatQit{ligne(95), 66, true, S::CO}},
      {"six sans ligne A.8", echelle_totale({{S::MC, std::nullopt}}), std::nullopt},
      {"A.8 vers une somme absente de A.7", echelle_totale({{S::BA, std::nullopt}, {S::CU, 8}}),
       std::nullopt},
      {"sept sans ligne A.7", echelle_totale({{S::SI, 11}}), std::nullopt},
      {"deux manquants", echelle_totale({{S::CO, std::nullopt}, {S::BA, std::nullopt}}),
       std::nullopt},
      {"aucune note", NotesRetenues{}, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(qit(n, c.notes), c.attendu);
  }
}

TEST(Qit, SubtestsHorsEchelleTotaleSansEffet) {
  const normes::Normes n = normes_composites();
  NotesRetenues avec = echelle_totale({{S::SI, 13}});
  const std::optional<ResultatQit> sans = qit(n, avec);
  // Subtests outside the full-scale set are set to 19 and the result must stay equal to the
  // earlier run.
  for (const Subtest s : {S::PV, S::MI, S::SY, S::IN, S::LC, S::BR, S::CP, S::AR}) avec[rang(s)] = 19;
  EXPECT_EQ(qit(n, avec), sans);
  ASSERT_TRUE(sans);
  EXPECT_EQ(sans->somme, 73);
}

// Seven scores of 2,000,000,000 add to 14,000,000,000, which is beyond int32_t. The 64-bit sum
// must give none. With PV also huge, slot 1 (IVS) must be none too.
TEST(Composites, NotesDeNormesNonControleesSansDebordement) {
  normes::Normes n = normes_composites();
  NotesRetenues grandes = echelle_totale({});
  for (const Subtest s : SUBTESTS_QIT) grandes[rang(s)] = 2'000'000'000;
  grandes[rang(S::PV)] = 2'000'000'000;
  EXPECT_EQ(qit(n, grandes), std::nullopt);
  EXPECT_EQ(indices_primaires(n, grandes)[1], std::nullopt);
}

}  // namespace
}  // namespace vidu::calculs
