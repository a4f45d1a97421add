/*
 * Tests the workbook module through its entry points: A1 references in both directions, formats
 * chosen from file names, round trips through ods and xlsx, the layout at the start of an ods, and
 * refusals on writing. exemple() builds one valid workbook that every test starts from. Round
 * trips compare what lire_classeur returns with comme_relu of the written workbook, because
 * reading drops styles and widths and trims trailing empty cells and rows.
 */
#include "classeur/classeur.h"

#include <gtest/gtest.h>

#include "classeur/archive.h"
#include "classeur/reference.h"
#include "essai/relecture.h"

namespace vidu::outil {
namespace {

using essai::comme_relu;

Cellule texte(std::string t, Style style = Style::Normal) {
  return {.texte = std::move(t), .style = style};
}
// The text is the stored value in the form the Sorte comment gives, such as "2.5".
Cellule nombre(std::string t) { return {.texte = std::move(t), .sorte = Sorte::Nombre}; }

// Covers a line feed, a tab, XML-special characters, doubled and outer spaces, an empty row, empty
// Saisie cells at a row's end and start, a hidden sheet, a non-ASCII name and an empty sheet;
// every name passes the write checks.
Classeur exemple() {
  Classeur c;
  c.feuilles.push_back(
      {.nom = "Lisez-moi",
       .lignes = {{texte("Titre du classeur", Style::Titre)},
                  {},
                  {texte("Deux lignes\nla seconde"), texte("  espaces  en  trop ")},
                  {texte("a\tb"), texte("<&> \"guillemets\" 'apostrophe'")}},
       .largeurs = {4.5, 12}});
  c.feuilles.push_back(
      {.nom = "A1 16.8-16.11",
       .lignes = {{texte("Note", Style::Entete), texte("SIM", Style::Entete)},
                  {nombre("1"), texte("12-14", Style::Saisie)},
                  {nombre("2.5"), texte("—", Style::Saisie), texte("", Style::Saisie)},
                  {texte("", Style::Saisie), texte("« <0,1 »")}},
       .largeurs = {2.5}});
  c.feuilles.push_back({.nom = "Édition", .masquee = true, .lignes = {{texte("Édition d'essai")}}});
  c.feuilles.push_back({.nom = "Vide"});
  return c;
}

TEST(ReferenceCellule, NotationA1) {
  const struct {
    std::size_t ligne, colonne;
    const char* reference;
  } cas[] = {{0, 0, "A1"},   {11, 3, "D12"},  {0, 25, "Z1"},    {9, 26, "AA10"},
             {0, 51, "AZ1"}, {0, 701, "ZZ1"}, {0, 702, "AAA1"}, {1048575, 16383, "XFD1048576"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(reference_cellule(c.ligne, c.colonne), c.reference);
    // Reading each reference back must give the same pair, so both directions agree.
    const auto lue = lire_reference(c.reference);
    ASSERT_TRUE(lue.has_value());
    EXPECT_EQ(lue->first, c.ligne);
    EXPECT_EQ(lue->second, c.colonne);
  }
  // Each must be refused: no letters or no digits, row 0, letters after digits, a column past XFD,
  // a row past 1048576, a sign, dollar signs, or letters after the row.
  for (const char* faux : {"", "A", "12", "A0", "1A", "XFE1", "A1048577", "A-1", "$A$1", "A1B"}) {
    SCOPED_TRACE(faux);
    EXPECT_FALSE(lire_reference(faux).has_value());
  }
}

TEST(FormatSelonExtension, OdsEtXlsxSansCasse) {
  EXPECT_EQ(format_selon_extension("normes.ods"), Format::Ods);
  EXPECT_EQ(format_selon_extension("/tmp/A.B/Normes.XLSX"), Format::Xlsx);
  EXPECT_EQ(format_selon_extension("normes.xls"), std::nullopt);
  // Only a final ".ods" or ".xlsx" counts: a bare "ods" lacks the dot, and a later ".json" hides
  // the ".ods".
  EXPECT_EQ(format_selon_extension("ods"), std::nullopt);
  EXPECT_EQ(format_selon_extension("normes.ods.json"), std::nullopt);
}

TEST(Classeur, AllerRetourDansLesDeuxFormats) {
  const Classeur ecrit = exemple();
  for (Format format : {Format::Ods, Format::Xlsx}) {
    SCOPED_TRACE(format == Format::Ods ? "ods" : "xlsx");
    const auto octets = ecrire_classeur(ecrit, format);
    ASSERT_TRUE(octets.ok()) << octets.erreur().message;
    const auto lu = lire_classeur(*octets, format);
    ASSERT_TRUE(lu.ok()) << lu.erreur().message;
    EXPECT_EQ(*lu, comme_relu(ecrit));
    // The same workbook gives the same bytes.
    EXPECT_EQ(*ecrire_classeur(ecrit, format), *octets);
  }
}

TEST(Classeur, OdsCommenceParSonTypeNonCompresse) {
  const auto octets = ecrire_classeur(exemple(), Format::Ods);
  ASSERT_TRUE(octets.ok());
  // Local header: name at 30, no extra field, stored (method 0 at 8), then the type itself.
  EXPECT_EQ(octets->substr(30, 8), "mimetype");
  EXPECT_EQ(octets->substr(8, 2), std::string(2, '\0'));
  // A zero extra-field length places the type right after the name, at 30 + 8 = 38; the type's
  // text is 46 bytes long.
  EXPECT_EQ(octets->substr(28, 2), std::string(2, '\0'));
  EXPECT_EQ(octets->substr(38, 46), "application/vnd.oasis.opendocument.spreadsheet");
}

// Each faulty sheet is appended to the valid exemple, so the refusal comes from it alone;
// "Lisez-moi" repeats the first sheet's name, the long name has 34 characters, and B2 is row 1,
// column 1.
TEST(Classeur, EcritureRefuseCeQuUnTableurNePeutPasTenir) {
  const struct {
    Feuille feuille;
    const char* message;
  } cas[] = {
      {{.nom = "A1 : B"}, "Le nom de feuille « A1 : B » n'est pas admis : il contient « : »."},
      {{.nom = ""}, "Le nom de feuille «  » n'est pas admis : il est vide."},
      {{.nom = "Une feuille au nom bien trop long!"},
       "Le nom de feuille « Une feuille au nom bien trop long! » n'est pas admis : il dépasse 31 "
       "caractères."},
      {{.nom = "Lisez-moi"}, "Deux feuilles portent le nom « Lisez-moi »."},
      {{.nom = "B1", .lignes = {{}, {texte("a"), texte("x\x01y")}}},
       "La cellule B2 de la feuille « B1 » contient un caractère qu'un classeur ne peut pas "
       "contenir (caractère de contrôle)."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    Classeur classeur = exemple();
    classeur.feuilles.push_back(c.feuille);
    // Both formats must give the same message, since the check runs before either writer.
    for (Format format : {Format::Ods, Format::Xlsx}) {
      const auto octets = ecrire_classeur(classeur, format);
      ASSERT_FALSE(octets.ok());
      EXPECT_EQ(octets.erreur().message, c.message);
    }
  }
}

}  // namespace
}  // namespace vidu::outil
