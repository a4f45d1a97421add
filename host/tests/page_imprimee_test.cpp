// The printed page's size in CSS pixels, from the printable area that the page setup leaves.
#include "page_imprimee.h"

#include <gtest/gtest.h>

namespace vidu::hote {
namespace {

TEST(PageImprimee, LaMiseEnPageDeWebKitPourChaquePapier) {
  // GTK's default margins: a quarter of an inch, 0.56 inch at the bottom.
  const struct {
    const char* papier;
    double largeur, hauteur;
    float mise_en_page, page;
  } cas[] = {
      {"A4", 595.28 - 36, 841.89 - 18 - 40.32, 699, 979},
      {"US Letter", 612 - 36, 792 - 18 - 40.32, 720, 917},
      {"US Legal", 612 - 36, 1008 - 18 - 40.32, 720, 1187},
      {"A3, marges d'un quart de pouce", 841.89 - 36, 1190.55 - 36, 1007, 1442},
      {"A4 à l'italienne", 841.89 - 36, 595.28 - 36, 1007, 698},
      {"aucune surface", 0, 700, 0, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.papier);
    const TaillePage t = taille_page_imprimee(c.largeur, c.hauteur);
    EXPECT_EQ(t.largeur, c.mise_en_page);
    EXPECT_EQ(t.hauteur, c.page);
  }
}

}  // namespace
}  // namespace vidu::hote
