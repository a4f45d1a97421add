/*
 * Checks cell parsing against expected values and exact French messages. The first test is
 * table-driven: each case gives a text and either a range or the message, and SCOPED_TRACE labels
 * a failure with that text. The second test covers integers, intervals, decimals and the writers,
 * including a round trip of a double with no short form.
 */
#include "disposition/cellules.h"

#include <gtest/gtest.h>

namespace vidu::outil {
namespace {

TEST(Cellules, PlagesDeNotesBrutes) {
  const struct {
    const char* texte;
    std::optional<Plage> plage;
    // A null faute means success is expected; when it is set, the plage field is ignored.
    const char* faute;
  } cas[] = {
      {"12-14", Plage{12, 14}, nullptr},
      {"12–14", Plage{12, 14}, nullptr},  // en dash
      {" 12 - 14 ", Plage{12, 14}, nullptr},
      {"12", Plage{12, 12}, nullptr},
      {"0", Plage{0, 0}, nullptr},
      {"14-12", Plage{14, 12}, nullptr},  // the checks say it is inverted, at its cell
      {"", std::nullopt, nullptr},
      {"—", std::nullopt, nullptr},
      {"-", std::nullopt, nullptr},
      {"–", std::nullopt, nullptr},
      {"1O-12", std::nullopt,
       "« 1O-12 » n'est ni une note brute ni une plage de notes brutes (comme « 12-14 ») "
       "(lettre O à la place d'un zéro ?)"},
      {"12-", std::nullopt,
       "« 12- » n'est ni une note brute ni une plage de notes brutes (comme « 12-14 »)"},
      {"-3", std::nullopt,
       "« -3 » n'est ni une note brute ni une plage de notes brutes (comme « 12-14 »)"},
      {"12—14", std::nullopt,
       "« 12—14 » n'est ni une note brute ni une plage de notes brutes (comme « 12-14 »)"},
      {"99999999999", std::nullopt,
       "« 99999999999 » n'est ni une note brute ni une plage de notes brutes (comme « 12-14 »)"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    const auto r = lire_plage(c.texte);
    // ASSERT_EQ ends the whole test at the first case whose success differs, so erreur() or * is
    // never called on the wrong kind of result.
    ASSERT_EQ(r.ok(), c.faute == nullptr);
    if (c.faute) {
      EXPECT_EQ(r.erreur(), c.faute);
    } else {
      EXPECT_EQ(*r, c.plage);
    }
  }
}

TEST(Cellules, EntiersIntervallesEtDecimaux) {
  EXPECT_EQ(*lire_entier(" 100 "), 100);
  EXPECT_EQ(*lire_entier("-5"), -5);
  EXPECT_EQ(lire_entier("").erreur(), "cellule vide");
  EXPECT_EQ(lire_entier("1OO").erreur(),
            "« 1OO » n'est pas un nombre entier (lettre O à la place d'un zéro ?)");
  EXPECT_EQ(lire_entier("100,0").erreur(), "« 100,0 » n'est pas un nombre entier");
  EXPECT_EQ(*lire_intervalle("85-95"), (normes::Intervalle{85, 95}));
  EXPECT_EQ(*lire_intervalle("85 – 95"), (normes::Intervalle{85, 95}));
  EXPECT_EQ(lire_intervalle("85").erreur(), "« 85 » n'est pas un intervalle (comme « 85-95 »)");
  EXPECT_EQ(*lire_decimal("3,5"), 3.5);
  EXPECT_EQ(*lire_decimal("3.5"), 3.5);
  EXPECT_EQ(*lire_decimal("12"), 12.0);
  EXPECT_EQ(*lire_decimal("0,1"), 0.1);
  // Each text breaks a different rule: an empty fraction, an empty integer part, a second
  // separator, an inner space, an exponent and a trailing symbol.
  for (const char* faux : {"3,", ",5", "3,5,1", "3 5", "1e3", "3,5 %"}) {
    SCOPED_TRACE(faux);
    EXPECT_FALSE(lire_decimal(faux).ok());
  }
  EXPECT_EQ(ecrire_decimal(3.5), "3,5");
  EXPECT_EQ(ecrire_decimal(12.0), "12");
  EXPECT_EQ(ecrire_decimal(0.1), "0,1");
  // 0.1 + 0.2 is not 0.3 as a double, so this checks that writing then reading keeps every bit.
  EXPECT_EQ(*lire_decimal(ecrire_decimal(0.1 + 0.2)), 0.1 + 0.2);
  EXPECT_EQ(ecrire_plage(3, 3), "3");
  EXPECT_EQ(ecrire_plage(3, 5), "3-5");
}

}  // namespace
}  // namespace vidu::outil
