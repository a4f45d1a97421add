/*
 * Tests score retention and the raw-score ceiling. Each case feeds a single subtest's raw and
 * standard texts into convertir_notes and checks that subtest's retained score while every other
 * subtest stays none. A separate test mixes several subtests at once, and the last one covers each
 * fallback of plafond_brut.
 */
#include "calculs/conversion.h"

#include <gtest/gtest.h>

namespace vidu::calculs {

using vocabulaire::InfoSubtest;
using vocabulaire::SUBTESTS;
using vocabulaire::Subtest;
using vocabulaire::Tranche;
using vocabulaire::rang;

namespace {

using normes::LigneConversion;

// CU in band 9:4-9:7 has three rows ending at 40; SI has no table at all, MA an empty band.
normes::Normes normes_cu() {
  normes::Normes n;
  // Three contiguous CU rows: 17 falls in 16–18, which gives 9, and 40 is the last bound.
  n.tables.a1["CU"]["9:4-9:7"] = {{0, 15, 8}, {16, 18, 9}, {19, 40, 10}};
  n.tables.a1["CU"]["9:0-9:3"] = {{-5, -1, 2}, {0, 3, 4}, {3, 40, 5}};  // overlap: first wins
  // A band present with no rows, which checks the empty-list paths.
  n.tables.a1["MA"]["9:4-9:7"] = {};
  return n;
}

// Band numbers map to labels as year 6 + n/3 and month (n%3)·4, so 10 is "9:4-9:7", 9 is "9:0-9:3"
// and 0 is "6:0-6:3".
constexpr Tranche T_9_4{10};
constexpr Tranche T_9_0{9};
constexpr Tranche T_6_0{0};

// Direct entries are accepted only from 1 to 19: "0", "20", "-3", "12,5", words and "" all give
// none. Surrounding spaces, including U+00A0 and U+2003, are trimmed.
TEST(ConvertirNotes, ConversionPuisSaisieDirecte) {
  const normes::Normes n = normes_cu();
  const struct {
    const char* nom;
    const normes::Normes* normes;
    std::optional<Tranche> tranche;
    Subtest subtest;
    std::optional<std::string> brute, standard;
    std::optional<int32_t> attendu;
  } cas[] = {
      // Without norms or band, raw scores are ignored and the direct entry is read.
      {"sans normes", nullptr, T_9_4, Subtest::CU, "17", "12", 12},
      {"sans normes, espaces", nullptr, T_9_4, Subtest::CU, "17", " 12\u00A0", 12},
      {"plus", nullptr, std::nullopt, Subtest::CU, std::nullopt, "+12", 12},
      {"zéro initial", nullptr, std::nullopt, Subtest::CU, std::nullopt, "012", 12},
      {"bornes 1", nullptr, std::nullopt, Subtest::CU, std::nullopt, "1", 1},
      {"bornes 19", nullptr, std::nullopt, Subtest::CU, std::nullopt, "19", 19},
      {"0", nullptr, std::nullopt, Subtest::CU, std::nullopt, "0", std::nullopt},
      {"20", nullptr, std::nullopt, Subtest::CU, std::nullopt, "20", std::nullopt},
      {"-3", nullptr, std::nullopt, Subtest::CU, std::nullopt, "-3", std::nullopt},
      {"12,5", nullptr, std::nullopt, Subtest::CU, std::nullopt, "12,5", std::nullopt},
      {"mot", nullptr, std::nullopt, Subtest::CU, std::nullopt, "douze", std::nullopt},
      {"vide", nullptr, std::nullopt, Subtest::CU, std::nullopt, "", std::nullopt},
      {"énorme", nullptr, std::nullopt, Subtest::CU, std::nullopt, "4294967308", std::nullopt},
      {"sans normes, brute seule", nullptr, T_9_4, Subtest::CU, "17", std::nullopt, std::nullopt},
      {"sans tranche", &n, std::nullopt, Subtest::CU, "17", "14", 14},
      // With norms and band, a convertible raw score wins over the direct entry.
      {"conversion", &n, T_9_4, Subtest::CU, "17", "14", 9},
      {"conversion sans saisie", &n, T_9_4, Subtest::CU, "17", std::nullopt, 9},
      {"brute entourée d'espaces", &n, T_9_4, Subtest::CU, "\u2003 17 \t", "14", 9},
      {"brute avec +", &n, T_9_4, Subtest::CU, "+17", "14", 9},
      {"bornes de ligne", &n, T_9_4, Subtest::CU, "40", "14", 10},
      {"au-delà des lignes", &n, T_9_4, Subtest::CU, "41", "14", 14},
      {"au-delà sans saisie", &n, T_9_4, Subtest::CU, "41", std::nullopt, std::nullopt},
      {"négative", &n, T_9_4, Subtest::CU, "-1", "14", 14},
      {"mot", &n, T_9_4, Subtest::CU, "dix", "14", 14},
      {"brute vide", &n, T_9_4, Subtest::CU, "", "14", 14},
      {"décimale", &n, T_9_4, Subtest::CU, "17.0", "14", 14},
      {"tranche absente de A.1", &n, T_6_0, Subtest::CU, "17", "14", 14},
      {"subtest absent de A.1", &n, T_9_4, Subtest::SI, "17", "14", 14},
      {"tranche sans ligne", &n, T_9_4, Subtest::MA, "17", "14", 14},
      {"première ligne gagnante", &n, T_9_0, Subtest::CU, "3", std::nullopt, 4},
      {"lecture signée", &n, T_9_0, Subtest::CU, "-3", std::nullopt, 2},
      {"ni brute ni standard", &n, T_9_4, Subtest::CU, std::nullopt, std::nullopt, std::nullopt},
  };
  // The maps hold at most the one case subtest, and all the others are checked to stay none.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::map<Subtest, std::string> brutes, standard;
    if (c.brute) brutes[c.subtest] = *c.brute;
    if (c.standard) standard[c.subtest] = *c.standard;
    const NotesRetenues notes = convertir_notes(c.normes, c.tranche, brutes, standard);
    for (const InfoSubtest& s : SUBTESTS) {
      SCOPED_TRACE(s.code);
      EXPECT_EQ(notes[rang(s.subtest)], s.subtest == c.subtest ? c.attendu : std::nullopt);
    }
  }
}

// AR converts 20 into 11 through its own table. CU has no table in these norms, so its raw 5 is
// ignored and its direct 7 is kept. BR has only a direct 3.
TEST(ConvertirNotes, ChaqueSubtestAPartDesAutres) {
  normes::Normes n;
  n.tables.a1["AR"]["9:4-9:7"] = {{0, 34, 11}};
  const std::map<Subtest, std::string> brutes = {{Subtest::AR, "20"}, {Subtest::CU, "5"}};
  const std::map<Subtest, std::string> standard = {{Subtest::CU, "7"}, {Subtest::BR, "3"}};
  NotesRetenues attendu{};
  attendu[rang(Subtest::AR)] = 11;
  attendu[rang(Subtest::CU)] = 7;
  attendu[rang(Subtest::BR)] = 3;
  EXPECT_EQ(convertir_notes(&n, T_9_4, brutes, standard), attendu);
}

// 58, 117 and 32 are the subtests' own maxima, reached when no usable A.1 row list exists. MA's
// empty band takes this path rather than reading a last row.
TEST(PlafondBrut, DerniereLigneSinonMaximumDuSubtest) {
  const normes::Normes n = normes_cu();
  const struct {
    const char* nom;
    const normes::Normes* normes;
    std::optional<Tranche> tranche;
    Subtest subtest;
    int32_t attendu;
  } cas[] = {
      {"dernière ligne de la tranche", &n, T_9_4, Subtest::CU, 40},
      {"sans normes", nullptr, T_9_4, Subtest::CU, 58},
      {"sans tranche", &n, std::nullopt, Subtest::CU, 58},
      {"tranche absente", &n, T_6_0, Subtest::CU, 58},
      {"subtest absent", &n, T_9_4, Subtest::CO, 117},
      {"tranche sans ligne", &n, T_9_4, Subtest::MA, 32},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(plafond_brut(c.normes, c.tranche, c.subtest), c.attendu);
  }
}

}  // namespace
}  // namespace vidu::calculs
