/*
 * Unit tests for the vocabulary tables. They check that subtest codes are looked up exactly and
 * case-sensitively, and that each subtest's rank matches its place in the table. They check the
 * indices each subtest is summed into against a table written out by hand, and the order and
 * labels of the primary and additional indices. They also cover the standard-score range with the
 * sum range it implies per index, and the classification and position of a score at each band's
 * edges. Several tests compare codes joined by spaces, so a change of order in the lists shows up
 * as a string mismatch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "vocabulaire/indices.h"
#include "vocabulaire/seuils.h"
#include "vocabulaire/subtests.h"

namespace vidu::vocabulaire {
namespace {

// True when `s` is summed into `i`, read off the compositions.
bool entre_dans(Subtest s, Indice i) {
  // Membership is a linear search of the composition list, so a subtest listed twice still counts
  // once here.
  const auto liste = subtests(i);
  return std::find(liste.begin(), liste.end(), s) != liste.end();
}

TEST(Vocabulaire, CodesExactsEtSensiblesALaCasse) {
  for (const InfoSubtest& s : SUBTESTS) {
    EXPECT_EQ(subtest_par_code(s.code), s.subtest);
    // The pointer difference is the entry's position in SUBTESTS; equality with rang proves enum
    // order and table order agree, which info() relies on when it indexes by rang.
    EXPECT_EQ(rang(s.subtest), static_cast<std::size_t>(&s - SUBTESTS.data()));
  }
  // Wrong case, surrounding spaces, empty text, a prefix and a longer word must all fail, so only
  // an exact match is accepted.
  for (const std::string_view texte : {"cu", "Cu", " CU", "CU ", "", "C", "CUB", "XX"}) {
    SCOPED_TRACE(texte);
    EXPECT_EQ(subtest_par_code(texte), std::nullopt);
  }
  EXPECT_EQ(nom(Subtest::MC), "Mémoire des chiffres");
  EXPECT_EQ(brute_max(Subtest::BR), 128);
  EXPECT_EQ(brute_max(Subtest::CO), 117);
}

// The "enters into" column of each subtest, written out once more to catch a slip in the
// compositions.
TEST(Vocabulaire, AppartenanceDeChaqueSubtest) {
  const struct {
    Subtest subtest;
    std::string indices;
  } cas[] = {
      {Subtest::CU, "IVS QIT INV IAG"}, {Subtest::SI, "ICV QIT IAG"},
      {Subtest::MA, "IRF QIT INV IAG"}, {Subtest::MC, "IMT QIT IMTA ICC"},
      {Subtest::CO, "IVT QIT INV ICC"}, {Subtest::VO, "ICV QIT IAG"},
      {Subtest::BA, "IRF QIT IRQ INV IAG"}, {Subtest::PV, "IVS INV"},
      {Subtest::MI, "IMT INV ICC"}, {Subtest::SY, "IVT ICC"},
      {Subtest::IN, ""}, {Subtest::LC, "IMTA"},
      {Subtest::BR, ""}, {Subtest::CP, ""},
      {Subtest::AR, "IRQ"},
  };
  // For each subtest, the codes of the indices it enters are joined in INDICES order; IN, BR and
  // CP expect an empty string because they enter none.
  for (const auto& c : cas) {
    SCOPED_TRACE(code(c.subtest));
    std::string trouve;
    for (const InfoIndice& i : INDICES) {
      if (!entre_dans(c.subtest, i.indice)) continue;
      if (!trouve.empty()) trouve += ' ';
      trouve += i.code;
    }
    EXPECT_EQ(trouve, c.indices);
  }
}

TEST(Vocabulaire, OrdresEtLibellesDesIndices) {
  std::string primaires;
  // Each code is followed by a space, so the expected strings end with one.
  for (const Indice i : INDICES_PRIMAIRES) primaires += std::string(code(i)) + " ";
  EXPECT_EQ(primaires, "ICV IVS IRF IMT IVT ");
  std::string additionnels;
  for (const Indice i : INDICES_ADDITIONNELS) {
    additionnels += std::string(code(i)) + "(" + std::string(table(i)) + ") ";
  }
  EXPECT_EQ(additionnels, "IRQ(C.1) IMTA(C.2) INV(C.3) IAG(C.4) ICC(C.5) ");
  std::string qit;
  for (const Subtest s : SUBTESTS_QIT) qit += std::string(code(s)) + " ";
  EXPECT_EQ(qit, "CU SI MA MC CO VO BA ");
  // Each full-scale subtest belongs to exactly one primary index.
  for (const Subtest s : SUBTESTS_QIT) {
    int n = 0;
    // Counts the primary indices containing s; any value other than one means a full-scale subtest
    // is missing from the primaries or shared between two.
    for (const Indice i : INDICES_PRIMAIRES) n += entre_dans(s, i) ? 1 : 0;
    EXPECT_EQ(n, 1) << code(s);
  }
  EXPECT_EQ(nom(Indice::IMTA), "Mémoire de Travail Auditive");
}

// The range of a standard score, and the sums an index table must hold derived from it.
TEST(Vocabulaire, BornesDesNotesEtPlagesDesSommes) {
  // 4294967297 is 2^32 + 1; truncated to 32 bits it would read as 1, which is in range, so this
  // checks the test is done on the full 64-bit value.
  for (const int64_t note : {int64_t{-1}, int64_t{0}, int64_t{20}, int64_t{4294967297}}) {
    EXPECT_FALSE(est_note_standard(note)) << note;
  }
  for (const int64_t note : {1, 10, 19}) EXPECT_TRUE(est_note_standard(note)) << note;
  const struct {
    Indice indice;
    uint32_t min;
    uint32_t max;
  } cas[] = {
      {Indice::ICV, 2, 38}, {Indice::IVT, 2, 38},  {Indice::QIT, 7, 133},
      {Indice::INV, 6, 114}, {Indice::IAG, 5, 95}, {Indice::ICC, 4, 76},
  };
  // The expected bounds are the subtest count times 1 and times 19: QIT sums 7 subtests, giving 7
  // to 133; INV sums CU, MA, CO, BA, PV and MI, giving 6 to 114.
  for (const auto& c : cas) {
    SCOPED_TRACE(code(c.indice));
    EXPECT_EQ(plage_sommes(c.indice).min, c.min);
    EXPECT_EQ(plage_sommes(c.indice).max, c.max);
  }
}

TEST(Vocabulaire, ClassificationAuxBornes) {
  const struct {
    int32_t score;
    std::string_view libelle;
  } cas[] = {
      {-5, "Très inférieur"}, {69, "Très inférieur"}, {70, "Limite"}, {79, "Limite"},
      {80, "Moyen inférieur"}, {89, "Moyen inférieur"}, {90, "Moyen"}, {109, "Moyen"},
      {110, "Moyen supérieur"}, {119, "Moyen supérieur"}, {120, "Supérieur"},
      {129, "Supérieur"}, {130, "Très supérieur"}, {160, "Très supérieur"},
  };
  // Each class is probed at both its lower and upper edge, plus -5 and 160 beyond the usual
  // scores, so an off-by-one at any threshold fails.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(libelle(classification(c.score)), c.libelle);
  }
}

TEST(Vocabulaire, Position) {
  // The middle band is 85 to 115 inclusive; 84 and 116 are the first scores outside it on each
  // side.
  EXPECT_EQ(position(84), Position::Dessous);
  EXPECT_EQ(position(85), Position::Dans);
  EXPECT_EQ(position(115), Position::Dans);
  EXPECT_EQ(position(116), Position::Dessus);
}

}  // namespace
}  // namespace vidu::vocabulaire
