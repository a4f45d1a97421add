// The name a printed sheet's file is proposed under, from the page's title.
#include "nom_fichier.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vidu::hote {
namespace {

// Each case pairs a page title with the expected name: path separators, reserved characters, tabs
// and DEL each become a hyphen; a title that is empty or only dots falls back to "VIDU-V"; spaces
// and dots at either end are trimmed, so " .VIDU-V N. " gives "VIDU-V N".
TEST(NomFichier, DuTitreDeLaPageAUnNomQueTousLesDisquesAcceptent) {
  // The expected name stops before the "é", so the twenty "b" after it are dropped along with it.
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

// The cases show the numbering: the suffix starts at " (2)", the lowest free number wins (a gap at
// 2 is filled before 3), and only names ending in the given extension count as taken.
TEST(NomFichier, UnNomDejaPrisDansLeDossierPrendLeNumeroSuivant) {
  const std::string nom = "VIDU-V Martin — Résultats";
  const struct {
    const char* cas;
    std::set<std::string> presents;
    std::string propose;
  } cas[] = {
      {"libre", {"VIDU-V Martin — Identité.pdf"}, nom},
      {"pris", {nom + ".pdf"}, nom + " (2)"},
      {"pris deux fois", {nom + ".pdf", nom + " (2).pdf"}, nom + " (3)"},
      {"un trou", {nom + ".pdf", nom + " (3).pdf"}, nom + " (2)"},
      {"autre extension", {nom + ".ps"}, nom},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // The predicate answers from the case's set, so no folder is read.
    EXPECT_EQ(nom_sans_remplacer(nom, ".pdf",
                                 [&](const std::string& f) { return c.presents.contains(f); }),
              c.propose);
  }
}

}  // namespace
}  // namespace vidu::hote
