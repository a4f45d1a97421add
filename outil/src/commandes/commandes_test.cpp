/*
 * Drives executer end to end on real files in a temporary folder, which TearDown removes. SetUp
 * writes filled workbooks in both formats, accepted and refused norms files, an unreadable
 * workbook and a password-protected one. It also writes a file that must not be overwritten and a
 * norms file with a byte order mark. One test checks the message and exit status of each refused
 * command line. The other takes a blank workbook and the complete norms through every command,
 * checking that both formats and the round trips give identical bytes and that no temporary file
 * is left behind.
 */
#include "commandes/commandes.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <filesystem>
#include <sstream>

#include "classeur/classeur.h"
#include "commandes/fichiers.h"
#include "disposition/ecriture.h"
#include "disposition/empreinte.h"
#include "essai/defauts_normes.h"
#include "essai/fichiers.h"
#include "essai/generateur_normes.h"
#include "normes/lecture.h"

namespace vidu::outil {
namespace {

class Commandes : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT stops SetUp at once when no folder could be made.
    dossier_ = essai::dossier_temporaire(::testing::TempDir() + "vidu-v-normes-").string();
    ASSERT_FALSE(dossier_.empty());
    // One workbook built from the complete norms and saved in both formats, so that the two
    // conversions can be compared byte for byte.
    const Classeur complet = classeur_de_normes(essai::normes_completes()).classeur;
    for (const auto& [nom, format] : {std::pair{"complet.ods", Format::Ods},
                                      std::pair{"complet.xlsx", Format::Xlsx}}) {
      const auto octets = ecrire_classeur(complet, format);
      ASSERT_TRUE(octets.ok());
      poser(nom, *octets);
    }
    poser("normes.json", essai::generer_normes_completes());
    // The single default RegleSeptSixiemes gives norms that decode but that the application
    // refuses, as the expected "règle du 7/6" message shows.
    const essai::Defaut un[] = {essai::Defaut::RegleSeptSixiemes};
    poser("refusees.json", essai::texte_avec(un));
    poser("pas-un-classeur.ods", "bonjour");
    // An .xlsx saved with a password: a compound file holding the encrypted package.
    using namespace std::string_literals;
    // Enough for the reader to report a password, as the expected message for protege.xlsx in the
    // first test shows.
    poser("protege.xlsx", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s + std::string(1016, '\0') +
                              "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0"s +
                              std::string(512, 'Z'));
    poser("existant.json", "ancien");
    // The complete norms behind a byte order mark, used to check that the import drops it.
    poser("avec-bom.json", "\xEF\xBB\xBF" + essai::generer_normes_completes());
  }

  void TearDown() override {
    std::error_code e;
    // The error_code overload is used, so a failed cleanup throws nothing from TearDown.
    std::filesystem::remove_all(dossier_, e);
  }

  std::string chemin(const std::string& nom) const { return dossier_ + "/" + nom; }

  void poser(const std::string& nom, const std::string& octets) {
    // Fails the test at once if a fixture file cannot be written.
    ASSERT_EQ(ecrire_fichier(chemin(nom), octets, true), std::nullopt);
  }

  std::string contenu(const std::string& nom) const {
    const auto lu = lire_fichier(chemin(nom));
    // A missing file reads as "(absent)", so a test can assert that nothing was ever written.
    return lu ? *lu : std::string("(absent)");
  }

  struct Sortie {
    int statut;
    std::string out;
    std::string err;
  };

  // Runs the command; arguments ending in a known extension are files of the test folder.
  Sortie lancer(std::vector<std::string> arguments) const {
    for (auto& a : arguments) {
      // .txt is mapped too, so the unknown-extension case also points into the test folder.
      if (a.ends_with(".ods") || a.ends_with(".xlsx") || a.ends_with(".json") || a.ends_with(".txt")) {
        a = chemin(a);
      }
    }
    std::ostringstream out;
    std::ostringstream err;
    const int statut = executer(arguments, out, err);
    return {statut, out.str(), err.str()};
  }

  // Files whose name starts with a dot: a temporary file left behind.
  std::vector<std::string> caches() const {
    std::vector<std::string> noms;
    DIR* d = ::opendir(dossier_.c_str());
    // Stops at once when the folder could not be opened.
    while (const dirent* e = d ? ::readdir(d) : nullptr) {
      const std::string nom = e->d_name;
      // Keeps only names that start with a dot, which is how a left-behind temporary file would
      // show.
      if (nom != "." && nom != ".." && nom.starts_with(".")) noms.push_back(nom);
    }
    if (d) ::closedir(d);
    return noms;
  }

  std::string dossier_;
};

TEST_F(Commandes, LigneDeCommandeEtStatuts) {
  const std::string usage_texte(usage());
  const struct {
    std::vector<std::string> arguments;
    int statut;
    std::string err;  // whole, or its opening when it ends with "…"
  } cas[] = {
      {{}, 2, "Aucune commande.\n\n" + usage_texte},
      {{"inconnue"}, 2, "Commande inconnue : « inconnue ».\n\n" + usage_texte},
      {{"modele"}, 2, "La commande « modele » attend 1 fichier, pas 0.\n\n" + usage_texte},
      {{"comparer", "complet.ods", "complet.xlsx", "--remplacer"},
       2,
       "Option inconnue pour « comparer » : « --remplacer ».\n\n" + usage_texte},
      {{"modele", "x.txt"},
       2,
       "« " + chemin("x.txt") + " » : extension inconnue ; un classeur se termine par .ods ou .xlsx.\n"},
      {{"verifier", "absent.json"},
       2,
       "Impossible de lire « " + chemin("absent.json") + " » : fichier ou dossier introuvable.\n"},
      {{"convertir", "pas-un-classeur.ods", "n.json"},
       2,
       "« " + chemin("pas-un-classeur.ods") + " » n'est pas un classeur lisible : …"},
      {{"convertir", "protege.xlsx", "n.json"},
       2,
       "« " + chemin("protege.xlsx") +
           " » n'est pas un classeur lisible : Ce classeur est protégé par un mot de passe : "
           "ouvrez-le dans le tableur, enregistrez-en une copie sans mot de passe et convertissez "
           "cette copie.\n"},
      {{"convertir", "complet.ods", "existant.json"},
       2,
       "Le fichier « " + chemin("existant.json") +
           " » existe déjà ; ajoutez --remplacer pour le remplacer.\n"},
      {{"modele", "complet.ods"},
       2,
       "Le fichier « " + chemin("complet.ods") +
           " » existe déjà ; ajoutez --remplacer pour le remplacer.\n"},
      {{"verifier", "refusees.json"},
       1,
       "Ces normes ne passent pas les contrôles d'intégrité : A.8 : 45 → 51, la règle du 7/6 "
       "donne 53\n"},
      {{"verifier", "normes.json"}, 0, "Normes acceptées par l'application.\n"},
  };
  // Each case reports its arguments when it fails.
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const Sortie s = lancer(c.arguments);
    EXPECT_EQ(s.statut, c.statut);
    if (c.err.ends_with("…")) {
      // Cuts the three UTF-8 bytes of "…" and matches only the opening of the message.
      EXPECT_TRUE(s.err.starts_with(c.err.substr(0, c.err.size() - 3))) << s.err;
    } else {
      EXPECT_EQ(s.err, c.err);
    }
  }
  // Nothing was written or replaced by a refused command.
  EXPECT_EQ(contenu("existant.json"), "ancien");
  // Neither the refused conversions nor the unknown-extension case created a file.
  EXPECT_EQ(contenu("n.json"), "(absent)");
  EXPECT_EQ(contenu("x.txt"), "(absent)");

  // The import drops a byte order mark; the fingerprint is that of the text it keeps.
  const Sortie bom = lancer({"verifier", "avec-bom.json"});
  EXPECT_EQ(bom.statut, 0);
  EXPECT_EQ(bom.out, lignes_empreinte(essai::generer_normes_completes()));

  const Sortie aide = lancer({"--aide"});
  EXPECT_EQ(aide.statut, 0);
  EXPECT_EQ(aide.out, usage_texte);
}

TEST_F(Commandes, DuClasseurViergeAuFichierDeNormes) {
  // A blank workbook, written once; again only with the option.
  EXPECT_EQ(lancer({"modele", "vierge.ods"}).statut, 0);
  // The second run is refused with status 2, because the file now exists.
  EXPECT_EQ(lancer({"modele", "vierge.ods"}).statut, 2);
  const Sortie remplace = lancer({"modele", "vierge.ods", "--remplacer"});
  EXPECT_EQ(remplace.statut, 0);
  EXPECT_EQ(remplace.err, "Classeur vierge écrit : " + chemin("vierge.ods") + "\n");

  // Its faults are listed and no file is written, not even in part.
  const Sortie vierge = lancer({"convertir", "vierge.ods", "n.json"});
  EXPECT_EQ(vierge.statut, 1);
  EXPECT_TRUE(vierge.err.ends_with(" fautes : le fichier de normes n'est pas écrit.\n"));
  // Faults are listed before the count, beginning with the first sheet's empty table.
  EXPECT_TRUE(vierge.err.starts_with("A1 6.0-6.3, B4:P22 : tableau vide\n")) << vierge.err.substr(0, 200);
  EXPECT_EQ(contenu("n.json"), "(absent)");

  // The filled workbooks of both formats give the same bytes, whose fingerprint is printed.
  const Sortie ods = lancer({"convertir", "complet.ods", "n.json"});
  EXPECT_EQ(ods.statut, 0);
  EXPECT_EQ(ods.err, "Normes écrites : " + chemin("n.json") + "\n");
  EXPECT_EQ(ods.out, lignes_empreinte(contenu("n.json")));
  EXPECT_TRUE(normes::lire_normes(contenu("n.json")).ok());
  // n.json now exists, so a conversion without --remplacer is refused.
  EXPECT_EQ(lancer({"convertir", "complet.xlsx", "n.json"}).statut, 2);
  EXPECT_EQ(lancer({"convertir", "complet.xlsx", "n.json", "--remplacer"}).statut, 0);
  EXPECT_EQ(lancer({"convertir", "complet.xlsx", "n2.json"}).statut, 0);
  // Both formats convert to the same bytes.
  EXPECT_EQ(contenu("n2.json"), contenu("n.json"));

  const Sortie verifie = lancer({"verifier", "n.json"});
  EXPECT_EQ(verifie.statut, 0);
  EXPECT_EQ(verifie.out, ods.out);

  // From the norms file back to a workbook, which converts to the same bytes.
  const Sortie refait = lancer({"classeur", "normes.json", "refait.xlsx"});
  EXPECT_EQ(refait.statut, 0);
  EXPECT_TRUE(refait.err.ends_with("Classeur écrit : " + chemin("refait.xlsx") + "\n")) << refait.err;
  EXPECT_EQ(lancer({"convertir", "refait.xlsx", "n3.json"}).statut, 0);
  // Norms file to workbook and back gives the same bytes as the complete workbook.
  EXPECT_EQ(contenu("n3.json"), contenu("n.json"));

  // A refused file makes a workbook too, and says why the application refuses it.
  const Sortie refus = lancer({"classeur", "refusees.json", "refus.ods"});
  // classeur succeeds on refused norms; convertir then places the one fault on its cell, A8 at
  // B43.
  EXPECT_EQ(refus.statut, 0);
  EXPECT_NE(refus.err.find("L'application refuse ces normes : Ces normes ne passent pas"),
            std::string::npos);
  const Sortie place = lancer({"convertir", "refus.ods", "n4.json"});
  EXPECT_EQ(place.statut, 1);
  EXPECT_EQ(place.err, "A8, B43 : A.8 : 45 → 51, la règle du 7/6 donne 53\n"
                       "1 faute : le fichier de normes n'est pas écrit.\n");

  // Double entry.
  const Sortie accord = lancer({"comparer", "complet.ods", "refait.xlsx"});
  EXPECT_EQ(accord.statut, 0);
  EXPECT_EQ(accord.out, "Les deux classeurs concordent.\n" + ods.out);
  // refus.ods holds 51 where the complete workbook holds 53, so exactly one cell differs and the
  // status is 1.
  const Sortie desaccord = lancer({"comparer", "complet.ods", "refus.ods"});
  EXPECT_EQ(desaccord.statut, 1);
  EXPECT_EQ(desaccord.out, "A8, B43 : « 53 » dans le premier, « 51 » dans le second\n"
                           "1 case diffère.\n");
  const Sortie vides = lancer({"comparer", "vierge.ods", "vierge.ods"});
  // Two identical blank workbooks agree but cannot be converted, which also gives status 1.
  EXPECT_EQ(vides.statut, 1);
  EXPECT_TRUE(vides.err.starts_with("Ils ne donnent pas encore de normes acceptées :\n"));

  // No hidden temporary file remains after all these writes.
  EXPECT_EQ(caches(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vidu::outil
