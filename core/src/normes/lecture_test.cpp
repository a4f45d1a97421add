/*
 * Tests lire_normes and message_refus. The complete fictional norms are accepted and read back
 * unchanged, each gate refuses in turn with earlier gates winning over later ones, and every
 * refusal becomes its exact sentence. The helper texte writes fictional norms carrying chosen
 * faults under any format name or version.
 */
#include "normes/lecture.h"

#include <gtest/gtest.h>

#include "essai/defauts_normes.h"
#include "essai/generateur_normes.h"

namespace vidu::normes {
namespace {

using essai::Defaut;

// The text of the complete fictional norms with some faults, another format name or version.
std::string texte(std::initializer_list<Defaut> defauts,
                  std::string format = std::string(FORMAT_NORMES), uint32_t version = 1) {
  // The faults go into the tables first and the format and version are overwritten afterwards, so
  // one text can fail several gates at once.
  Normes n = essai::normes_avec(std::span(defauts.begin(), defauts.size()));
  n.format = std::move(format);
  n.version = version;
  return essai::ecrire_normes(n);
}

TEST(LireNormes, LeFichierFictifCompletEstAccepteTelQuIlEstLu) {
  const auto lu = lire_normes(essai::generer_normes_completes());
  // ASSERT stops the test on refusal before lu.valeur() is read, and the refusal sentence is
  // printed with the failure.
  ASSERT_TRUE(lu.ok()) << message_refus(lu.erreur());
  EXPECT_EQ(lu.valeur(), essai::normes_completes());
  EXPECT_EQ(lu->edition, essai::EDITION_FICTIVE);
  EXPECT_TRUE(lu->tables.b4.est_nul());
}

// Each case with faulty tables also fails an earlier gate, showing that the earlier gate answers.
// The capitalised format is refused before the missing subtest is checked, and version 2 before
// its table fault. Version 4294967295, the largest uint32_t, is still above the ceiling, while
// version 0 reaches the checks.
TEST(LireNormes, LesPortesDansLOrdre) {
  const struct {
    const char* nom;
    std::string texte;
    ErreurNormes attendue;
  } cas[] = {
      {"texte vide", "", JsonInvalide{"EOF while parsing a value at line 1 column 0"}},
      // A case file has no `tables`: refused by the reader before its format is looked at.
      {"un dossier proposé comme normes",
       "{\n  \"format\": \"vidu-v/dossier\",\n  \"version\": 1,\n  \"patient\": {}\n}",
       JsonInvalide{"missing field `tables` at line 5 column 1"}},
      {"format en capitales, tables fautives",
       texte({Defaut::SubtestAbsent, Defaut::LigneB1Absente}, "VIDU-V/normes"),
       FormatInattendu{"VIDU-V/normes"}},
      {"format suivi d'une espace", texte({}, "vidu-v/normes "), FormatInattendu{"vidu-v/normes "}},
      {"version 2, tables fautives", texte({Defaut::SubtestAbsent}, "vidu-v/normes", 2),
       VersionTropRecente{2}},
      {"version maximale", texte({}, "vidu-v/normes", 4294967295), VersionTropRecente{4294967295}},
      {"contrôles", texte({Defaut::SubtestAbsent, Defaut::LigneB1Absente}),
       ControlesEchoues{{"A.1 : subtest MA absent", "B.1 : ligne « tout » absente"}}},
      {"version 0 contrôlée", texte({Defaut::RegleSeptSixiemes}, "vidu-v/normes", 0),
       ControlesEchoues{{"A.8 : 45 → 51, la règle du 7/6 donne 53"}}},
  };
  // SCOPED_TRACE names the failing case, and ASSERT_FALSE ends the test at the first accepted
  // case, before lu.erreur() is read.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto lu = lire_normes(c.texte);
    ASSERT_FALSE(lu.ok());
    EXPECT_EQ(lu.erreur(), c.attendue) << message_refus(lu.erreur());
  }
}

// Complements the version 0 case above: with no faults, version 0 passes every gate.
TEST(LireNormes, VersionZeroAcceptee) {
  const auto lu = lire_normes(texte({}, "vidu-v/normes", 0));
  ASSERT_TRUE(lu.ok()) << message_refus(lu.erreur());
  EXPECT_EQ(lu->version, 0u);
}

// In these expectations the ceiling prints as 1 and the format as vidu-v/normes. An empty format
// leaves two spaces between the guillemets.
TEST(MessageRefus, PhrasesEntieres) {
  const struct {
    ErreurNormes erreur;
    const char* message;
  } cas[] = {
      {JsonInvalide{"EOF while parsing a value at line 1 column 0"},
       "Ce fichier n'est pas du JSON valide (EOF while parsing a value at line 1 column 0)."},
      {FormatInattendu{"VIDU-V/normes"},
       "Ce fichier annonce le format « VIDU-V/normes », pas « vidu-v/normes »."},
      {FormatInattendu{""}, "Ce fichier annonce le format «  », pas « vidu-v/normes »."},
      {VersionTropRecente{2},
       "Normes en version 2, alors que cette application lit jusqu'à la version 1."},
      {VersionTropRecente{4294967295},
       "Normes en version 4294967295, alors que cette application lit jusqu'à la version 1."},
      {ControlesEchoues{{"A.1 : subtest MA absent"}},
       "Ces normes ne passent pas les contrôles d'intégrité : A.1 : subtest MA absent"},
      {ControlesEchoues{{"A.1 : subtest MA absent", "A.7 : sommes de 7 à 132, 7 à 133 attendues",
                         "B.1 : ligne « tout » absente"}},
       "Ces normes ne passent pas les contrôles d'intégrité : A.1 : subtest MA absent · A.7 : "
       "sommes "
       "de 7 à 132, 7 à 133 attendues · B.1 : ligne « tout » absente"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(message_refus(c.erreur), c.message);
  }
}

// Checks the whole path from empty text to sentence, not just message_refus on a built error.
TEST(MessageRefus, TexteVide) {
  const auto lu = lire_normes("");
  ASSERT_FALSE(lu.ok());
  EXPECT_EQ(message_refus(lu.erreur()),
            "Ce fichier n'est pas du JSON valide (EOF while parsing a value at line 1 column 0).");
}

}  // namespace
}  // namespace vidu::normes
