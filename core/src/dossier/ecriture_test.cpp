/*
 * Checks ecrire_dossier's text byte for byte: the full layout for a filled and an empty case file,
 * then score trimming and omission, code order of all subtests, escaping of patient text, and
 * untrimmed domain texts.
 */
#include "dossier/ecriture.h"

#include <gtest/gtest.h>

#include <string>

namespace vidu::dossier {
namespace {

using vocabulaire::Subtest;

TEST(EcrireDossier, ExempleLinaMartin) {
  Dossier d;
  d.patient.nom = "Martin";
  d.patient.prenom = "Lina";
  d.patient.dateNaissance = "2015-03-14";
  d.patient.dateTest = "2024-11-05";
  d.patient.sexe = "F";
  d.notesBrutes[Subtest::CU] = "23";
  d.notesBrutes[Subtest::SI] = "17";
  d.notesStandard[Subtest::MC] = "9";
  // Top-level and patient keys come out in byte order, not record order, and all fifteen patient
  // fields appear even when empty.
  EXPECT_EQ(ecrire_dossier(d),
            R"({
  "compteRendu": {
    "ICV": "",
    "IMT": "",
    "IRF": "",
    "IVS": "",
    "IVT": ""
  },
  "format": "vidu-v/dossier",
  "notesBrutes": {
    "CU": "23",
    "SI": "17"
  },
  "notesStandard": {
    "MC": "9"
  },
  "patient": {
    "anamnese": "",
    "classe": "",
    "conclusion": "",
    "dateNaissance": "2015-03-14",
    "dateTest": "2024-11-05",
    "etablissement": "",
    "examinateur": "",
    "fonction": "",
    "lieu": "",
    "nom": "Martin",
    "observations": "",
    "prenom": "Lina",
    "questionnement": "",
    "service": "",
    "sexe": "F"
  },
  "version": 1
}
)");
}

TEST(EcrireDossier, DossierVide) {
  // With no scores, each score object is written as "{}" on one line, while compteRendu still
  // lists its five codes with empty texts.
  EXPECT_EQ(ecrire_dossier(Dossier{}),
            R"({
  "compteRendu": {
    "ICV": "",
    "IMT": "",
    "IRF": "",
    "IVS": "",
    "IVT": ""
  },
  "format": "vidu-v/dossier",
  "notesBrutes": {},
  "notesStandard": {},
  "patient": {
    "anamnese": "",
    "classe": "",
    "conclusion": "",
    "dateNaissance": "",
    "dateTest": "",
    "etablissement": "",
    "examinateur": "",
    "fonction": "",
    "lieu": "",
    "nom": "",
    "observations": "",
    "prenom": "",
    "questionnement": "",
    "service": "",
    "sexe": ""
  },
  "version": 1
}
)");
}

// The score objects and one patient field, located in the written text.
std::string ligne_de(const std::string& texte, const std::string& debut) {
  const auto pos = texte.find(debut);
  if (pos == std::string::npos) return "<absent>";
  // Cuts just before the member's line feed, so its trailing comma is part of the line.
  return texte.substr(pos, texte.find('\n', pos) - pos);
}

TEST(EcrireDossier, NotesRogneesEtNotesBlanchesOmises) {
  Dossier d;
  d.notesBrutes[Subtest::CU] = " 12\t";
  d.notesBrutes[Subtest::SI] = "+5";
  d.notesBrutes[Subtest::MA] = "05";
  d.notesBrutes[Subtest::VO] = " \u00a0\u3000";  // blank once trimmed
  d.notesStandard[Subtest::AR] = "\n";
  const std::string texte = ecrire_dossier(d);
  // MA sorts between CU and SI, and "+5" and "05" keep their form apart from trimming.
  EXPECT_NE(texte.find(R"(  "notesBrutes": {
    "CU": "12",
    "MA": "05",
    "SI": "+5"
  },
  "notesStandard": {},
)"),
            std::string::npos)
      << texte;
}

TEST(EcrireDossier, QuinzeSubtestsEnOrdreDesCodes) {
  Dossier d;
  for (const auto& info : vocabulaire::SUBTESTS) d.notesBrutes[info.subtest] = "1";
  const std::string texte = ecrire_dossier(d);
  std::string codes;
  // Takes the code after each four-space-indented key following "notesBrutes"; the 45-character
  // cap (fifteen codes of three characters) stops before the patient keys, which share that
  // indent.
  for (std::size_t pos = texte.find("    \"", texte.find("notesBrutes"));
       pos != std::string::npos && codes.size() < 45;
       pos = texte.find("    \"", pos + 1)) {
    codes += texte.substr(pos + 5, 2) + ' ';
  }
  EXPECT_EQ(codes, "AR BA BR CO CP CU IN LC MA MC MI PV SI SY VO ");
}

TEST(EcrireDossier, ChampsPatientEchappes) {
  const struct {
    std::string texte;
    std::string ecrit;
  } cas[] = {
      {"Zoé", R"("nom": "Zoé",)"},
      {"Dupont \"le grand\"", R"("nom": "Dupont \"le grand\"",)"},
      {"a\\b", R"("nom": "a\\b",)"},
      {"ligne 1\nligne 2\r\n\tfin", R"("nom": "ligne 1\nligne 2\r\n\tfin",)"},
      {std::string("\b\f\x01\x1f\x7f", 5), R"("nom": "\b\f\u0001\u001f)" "\x7f" R"(",)"},
      {std::string("a\0b", 3), R"("nom": "a\u0000b",)"},
      {"  espaces gardés  ", R"("nom": "  espaces gardés  ",)"},
      {"« guillemets » — 🙂 /", R"("nom": "« guillemets » — 🙂 /",)"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    Dossier d;
    d.patient.nom = c.texte;
    EXPECT_EQ(ligne_de(ecrire_dossier(d), "\"nom\""), c.ecrit);
  }
}

// The domain texts in byte order of the codes, as typed (not trimmed), escaped like any text.
TEST(EcrireDossier, CompteRenduEnOrdreDesCodes) {
  Dossier d;
  // Texts go by rank in INDICES_PRIMAIRES; sorted by code, the fourth lands under IMT and the
  // third under IRF.
  d.compteRendu = {"Verbal  ", "", "Fluide \"F\"", "Ligne 1\nLigne 2", "\u00e9\x01"};
  const std::string texte = ecrire_dossier(d);
  EXPECT_EQ(texte.find("{\n  \"compteRendu\": {\n    \"ICV\": \"Verbal  \",\n"
                       "    \"IMT\": \"Ligne 1\\nLigne 2\",\n"
                       "    \"IRF\": \"Fluide \\\"F\\\"\",\n"
                       "    \"IVS\": \"\",\n"
                       "    \"IVT\": \"\u00e9\\u0001\"\n  },\n  \"format\""),
            0u)
      << texte;
}

}  // namespace
}  // namespace vidu::dossier
