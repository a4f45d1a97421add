// The printed page's size in CSS pixels, from the printable area that the page setup leaves.
#include "page_imprimee.h"

#include <gtest/gtest.h>

namespace vidu::hote {
namespace {

TEST(PageImprimee, LaMiseEnPageDeWebKitPourChaquePapier) {
  // GTK's default margins: a quarter of an inch, 0.56 inch at the bottom.
  const struct {
    const char* papier;
    double largeur, hauteur, echelle;
    float mise_en_page, page;
  } cas[] = {
      {"A4", 595.28 - 36, 841.89 - 18 - 40.32, 1, 699, 979},
      {"US Letter", 612 - 36, 792 - 18 - 40.32, 1, 720, 917},
      {"A4 à l'échelle 50 %", 595.28 - 36, 841.89 - 18 - 40.32, 0.5, 699, 1958},
      {"A4 à l'italienne", 841.89 - 36, 595.28 - 36, 1, 1007, 698},
      {"aucune surface", 0, 700, 1, 0, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.papier);
    const TaillePage t = taille_page_imprimee(c.largeur, c.hauteur, c.echelle);
    EXPECT_EQ(t.largeur, c.mise_en_page);
    EXPECT_EQ(t.hauteur, c.page);
  }
}

}  // namespace
}  // namespace vidu::hote
