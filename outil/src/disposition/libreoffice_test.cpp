// A real spreadsheet program: the workbook converted by LibreOffice Calc into the other format,
// or saved again in its own, still converts to the same norms file, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "classeur/classeur.h"
#include "disposition/conversion.h"
#include "disposition/ecriture.h"
#include "essai/fichiers.h"
#include "essai/generateur_normes.h"
#include "essai/libreoffice.h"

namespace vidu::outil {
namespace {

namespace fs = std::filesystem;

TEST(LibreOffice, UnClasseurEnregistreParCalcDonneLesMemesOctets) {
  const fs::path dossier = essai::dossier_temporaire(::testing::TempDir() + "vidu-v-calc-");
  ASSERT_FALSE(dossier.empty());

  const Classeur classeur = classeur_de_normes(essai::normes_completes()).classeur;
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
    ASSERT_TRUE(essai::convertir_avec_libreoffice(dossier / "profil", c.format, dossier / c.sortie,
                                                  {dossier / c.source}));
    const fs::path fichier = dossier / c.sortie / (std::string("complet.") + c.format);
    const auto relu = lire_classeur(essai::lire_fichier(fichier),
                                    std::string(c.format) == "ods" ? Format::Ods : Format::Xlsx);
    ASSERT_TRUE(relu.ok()) << relu.erreur().message;
    const Conversion conv = convertir_classeur(*relu);
    ASSERT_EQ(conv.fautes.size(), 0u) << formuler(conv.fautes.front());
    EXPECT_EQ(conv.texte, attendu);
  }
  std::error_code e;
  fs::remove_all(dossier, e);
}

}  // namespace
}  // namespace vidu::outil
