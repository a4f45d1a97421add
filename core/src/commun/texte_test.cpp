/*
 * Table-driven tests for trimming, integer reading and rounding. Each row pairs an input with its
 * expected output, and SCOPED_TRACE names the input of any failing row.
 */
#include "commun/texte.h"

#include <gtest/gtest.h>

#include "commun/arrondi.h"

namespace vidu {
namespace {

TEST(Rogner, RetireLesEspacesUnicodeAuxDeuxBouts) {
  const struct {
    std::string_view entree;
    std::string_view attendu;
  } cas[] = {
      {"12", "12"},
      {"  12\t\n", "12"},
      {"\u00a012\u202f", "12"},
      {"\u3000\u2028a b\u2029\u0085", "a b"},
      {"\u200b12", "\u200b12"},  // zero-width space is not White_Space
      {"é", "é"},
      {"", ""},
      {" \u00a0 ", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.entree);
    EXPECT_EQ(rogner(c.entree), c.attendu);
  }
  // U+2003 lies in the 2000 to 200A white-space range, so the text is blank.
  EXPECT_TRUE(est_blanc(" \u2003"));
  EXPECT_FALSE(est_blanc(" x"));
}

TEST(LireEntier, NonSigneEtSigne) {
  const struct {
    std::string_view texte;
    std::optional<uint32_t> non_signe;
    std::optional<int32_t> signe;
  } cas[] = {
      {"0", 0u, 0},
      {"+12", 12u, 12},
      {"012", 12u, 12},
      {"-3", std::nullopt, -3},
      {"4294967295", 4294967295u, std::nullopt},
      {"4294967296", std::nullopt, std::nullopt},
      {"2147483647", 2147483647u, 2147483647},
      {"-2147483648", std::nullopt, INT32_MIN},
      {"-2147483649", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"12,5", std::nullopt, std::nullopt},
      {"++1", std::nullopt, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    // Each text goes to both readers, so one row shows where they differ: "-3" is read only as
    // signed, and "4294967295" only as unsigned.
    EXPECT_EQ(lire_entier_non_signe(c.texte), c.non_signe);
    EXPECT_EQ(lire_entier_signe(c.texte), c.signe);
  }
}

TEST(Arrondi, DemiLoinDeZero) {
  EXPECT_EQ(arrondir(97.5), 98);
  EXPECT_EQ(arrondir(-2.5), -3);
  EXPECT_EQ(arrondir(2.4), 2);
  // Ten times 100.666… is 1006.666…, which rounds to 1007 and divides back to 100.7.
  EXPECT_DOUBLE_EQ(arrondir_au_dixieme(100.0 + 2.0 / 3.0), 100.7);
  EXPECT_DOUBLE_EQ(arrondir_au_dixieme(-2.0 / 3.0), -0.7);
  // 12.5 times ten is exactly 125, so the value comes back unchanged.
  EXPECT_DOUBLE_EQ(arrondir_au_dixieme(12.5), 12.5);
}

}  // namespace
}  // namespace vidu
