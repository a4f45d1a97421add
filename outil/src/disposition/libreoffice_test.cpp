// A real spreadsheet program: the workbook converted by LibreOffice Calc into the other format,
// or saved again in its own, still converts to the same norms file, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "classeur/classeur.h"
#include "disposition/conversion.h"
#include "disposition/disposition.h"
#include "disposition/ecriture.h"
#include "essai/fichiers.h"
#include "essai/generateur_normes.h"
#include "essai/libreoffice.h"

namespace vidu::outil {
namespace {

namespace fs = std::filesystem;

// Writes the generated complete norms as ODS and XLSX. LibreOffice then converts each file into
// the other format and saves the ODS again. Each output is read back and must convert with no
// fault to exactly the text of the in-memory workbook.
TEST(LibreOffice, UnClasseurEnregistreParCalcDonneLesMemesOctets) {
  const fs::path dossier = essai::dossier_temporaire(::testing::TempDir() + "vidu-v-calc-");
  // An empty path means the temporary folder could not be made.
  ASSERT_FALSE(dossier.empty());

  const Classeur classeur = classeur_de_normes(essai::normes_completes()).classeur;
  // The reference text comes from the workbook before any file is written, so the comparison also
  // covers writing and reading the files.
  const auto attendu = convertir_classeur(classeur).texte;
  ASSERT_TRUE(attendu);
  for (const auto& [nom, format] :
       {std::pair{"complet.ods", Format::Ods}, std::pair{"complet.xlsx", Format::Xlsx}}) {
    const auto octets = ecrire_classeur(classeur, format);
    ASSERT_TRUE(octets.ok());
    essai::ecrire_fichier(dossier / nom, *octets);
  }

  const struct {
    const char* source;
    const char* format;
    const char* sortie;
  } cas[] = {
      {"complet.ods", "xlsx", "ods-en-xlsx"},
      {"complet.xlsx", "ods", "xlsx-en-ods"},
      {"complet.ods", "ods", "ods-reenregistre"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.sortie);
    // Every conversion uses the same profile folder inside the temporary folder.
    ASSERT_TRUE(essai::convertir_avec_libreoffice(dossier / "profil", c.format, dossier / c.sortie,
                                                  {dossier / c.source}));
    // The converted file keeps the source's base name with the target extension, inside the output
    // folder.
    const fs::path fichier = dossier / c.sortie / (std::string("complet.") + c.format);
    const auto relu = lire_classeur(essai::lire_fichier(fichier),
                                    std::string(c.format) == "ods" ? Format::Ods : Format::Xlsx);
    ASSERT_TRUE(relu.ok()) << relu.erreur().message;
    const Conversion conv = convertir_classeur(*relu);
    // The streamed message is evaluated only when the assertion fails, so front() is called only
    // on a non-empty list.
    ASSERT_EQ(conv.fautes.size(), 0u) << formuler(conv.fautes.front());
    EXPECT_EQ(conv.texte, attendu);
  }
  // The error_code overload keeps a failed cleanup from throwing. The cleanup is skipped when an
  // ASSERT has returned early.
  std::error_code e;
  fs::remove_all(dossier, e);
}

// Values turned into dates, in a workbook that LibreOffice Calc converts into the other format:
// each still gives one fault at its cell, quoting what the cell shows.
TEST(LibreOffice, LesDatesConvertiesParCalcSontSignaleesASaCase) {
  const fs::path dossier = essai::dossier_temporaire(::testing::TempDir() + "vidu-v-dates-");
  ASSERT_FALSE(dossier.empty());
  // Four cells are overwritten with the same date-typed cell: one in an A.1 sheet, one in A.3, one
  // in A.7 and one in C.2. Each expected fault quotes the shown text, not the stored value.
  Classeur classeur = classeur_de_normes(essai::normes_completes()).classeur;
  const struct {
    const char* feuille;
    std::size_t ligne, colonne;
    const char* reference;
  } cas[] = {
      {"A1 9.4-9.7", ligne_note(10), 4, "E13"},
      {"A3 IVS", PREMIERE_LIGNE + 18, INDICE, "B22"},
      {"A7 QIT", PREMIERE_LIGNE + 43, IC90, "D47"},
      {"C2 IMTA", PREMIERE_LIGNE_C + 2, PERCENTILE, "C10"},
  };
  std::vector<std::string> attendues;
  for (const auto& c : cas) {
    for (Feuille& f : classeur.feuilles) {
      if (f.nom == c.feuille) {
        f.lignes.at(c.ligne).at(c.colonne) =
            Cellule{.texte = "14/12", .sorte = Sorte::Date, .valeur = "2025-12-14"};
      }
    }
    // The faults are expected in the order of `cas`, which follows the reading order: A.1, A.3,
    // A.7, then the C tables.
    attendues.push_back(std::string(c.feuille) + ", " + c.reference +
                        " : le tableur a changé ce que vous avez tapé en date (« 14/12 ») ; "
                        "mettez la case au format texte et retapez la valeur");
  }
  for (const auto& [nom, format] :
       {std::pair{"dates.ods", Format::Ods}, std::pair{"dates.xlsx", Format::Xlsx}}) {
    const auto octets = ecrire_classeur(classeur, format);
    ASSERT_TRUE(octets.ok());
    essai::ecrire_fichier(dossier / nom, *octets);
  }
  // Each file goes through LibreOffice into the other format, which tests that the date type
  // survives that program's conversion both ways.
  for (const auto& [source, format] : {std::pair{"dates.ods", "xlsx"}, std::pair{"dates.xlsx", "ods"}}) {
    SCOPED_TRACE(source);
    const fs::path sortie = dossier / (std::string("en-") + format);
    ASSERT_TRUE(essai::convertir_avec_libreoffice(dossier / "profil", format, sortie,
                                                  {dossier / source}));
    const auto relu = lire_classeur(essai::lire_fichier(sortie / (std::string("dates.") + format)),
                                    std::string(format) == "ods" ? Format::Ods : Format::Xlsx);
    ASSERT_TRUE(relu.ok()) << relu.erreur().message;
    std::vector<std::string> lues;
    // Comparing formatted strings checks the sheet, the cell and the whole message at once, and
    // requires that no other fault appears.
    for (const Faute& f : convertir_classeur(*relu).fautes) lues.push_back(formuler(f));
    EXPECT_EQ(lues, attendues);
  }
  std::error_code e;
  fs::remove_all(dossier, e);
}

}  // namespace
}  // namespace vidu::outil
