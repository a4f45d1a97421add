// The name a printed sheet's file is proposed under, from the page's title.
#include "nom_fichier.h"

#include <gtest/gtest.h>

#include <string>

namespace vidu::hote {
namespace {

TEST(NomFichier, DuTitreDeLaPageAUnNomQueTousLesDisquesAcceptent) {
  const std::string long_nom = "VIDU-V " + std::string(192, 'a') + "é" + std::string(20, 'b');
  const struct {
    std::string titre;
    std::string nom;
  } cas[] = {
      {"VIDU-V Delacroix Léonie 2024-11-05", "VIDU-V Delacroix Léonie 2024-11-05"},
      {"VIDU-V", "VIDU-V"},
      {"VIDU-V Léa 14/03/2015", "VIDU-V Léa 14-03-2015"},
      {"VIDU-V a\\b:c*d?e\"f<g>h|i", "VIDU-V a-b-c-d-e-f-g-h-i"},
      {"VIDU-V a\tb\x7f"
       "c",
       "VIDU-V a-b-c"},
      {"..", "VIDU-V"},
      {"", "VIDU-V"},
      {" .VIDU-V N. ", "VIDU-V N"},
      // 199 bytes, then a two-byte character across the limit: left out whole.
      {long_nom, "VIDU-V " + std::string(192, 'a')},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.titre);
    EXPECT_EQ(nom_fichier_impression(c.titre), c.nom);
  }
}

}  // namespace
}  // namespace vidu::hote
