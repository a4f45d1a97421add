// A real spreadsheet program: the workbook converted by LibreOffice Calc into the other format,
// or saved again in its own, still converts to the same norms file, byte for byte.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "classeur/classeur.h"
#include "disposition/conversion.h"
#include "disposition/ecriture.h"
#include "essai/generateur_normes.h"

namespace vidu::outil {
namespace {

namespace fs = std::filesystem;

std::string lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

void ecrire(const fs::path& p, const std::string& octets) {
  std::ofstream(p, std::ios::binary) << octets;
}

// `soffice --headless --convert-to`, with a profile of its own in the test's folder.
bool convertir_avec_libreoffice(const fs::path& dossier, const fs::path& source,
                                const std::string& format, const fs::path& sortie) {
  const std::string commande = "soffice --headless -env:UserInstallation=file://" +
                               (dossier / "profil").string() + " --convert-to " + format +
                               " --outdir '" + sortie.string() + "' '" + source.string() +
                               "' >/dev/null 2>&1";
  return std::system(commande.c_str()) == 0;
}

TEST(LibreOffice, UnClasseurEnregistreParCalcDonneLesMemesOctets) {
  std::string modele = ::testing::TempDir() + "vidu-v-calc-XXXXXX";
  ASSERT_NE(::mkdtemp(modele.data()), nullptr);
  const fs::path dossier = modele;

  const Classeur classeur = classeur_de_normes(essai::normes_completes()).classeur;
  const auto attendu = convertir_classeur(classeur).texte;
  ASSERT_TRUE(attendu);
  for (const auto& [nom, format] :
       {std::pair{"complet.ods", Format::Ods}, std::pair{"complet.xlsx", Format::Xlsx}}) {
    const auto octets = ecrire_classeur(classeur, format);
    ASSERT_TRUE(octets.ok());
    ecrire(dossier / nom, *octets);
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
    ASSERT_TRUE(convertir_avec_libreoffice(dossier, dossier / c.source, c.format,
                                           dossier / c.sortie));
    const fs::path fichier = dossier / c.sortie / (std::string("complet.") + c.format);
    const auto relu = lire_classeur(lire(fichier),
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
