/*
 * Tests `lire_dossier` through tables of JSON texts, each read once and judged either by a short
 * name of its refusal or by the case file kept and the warnings raised. `decrire` flattens a
 * refusal into a string, so a table can hold accepted and refused texts side by side. The
 * generated cases splice their members after `FORMAT`, so they always pass the format gate and
 * only the field under test varies. Together the tables pin which checks come first: shape, then
 * format, then version, then emptiness. They also pin how each field is kept or dropped, and the
 * order in which warnings are raised.
 */
#include "dossier/lecture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/analyse.h"

namespace vidu::dossier {
namespace {

using vocabulaire::Subtest;

// A short name of the refusal's kind, with what it carries, for comparisons.
std::string decrire(const ErreurDossier& e) {
  // The three checks leave `Vide` as the last alternative of `ErreurDossier`, so it needs no test
  // of its own.
  if (std::holds_alternative<JsonInvalide>(e)) return "JsonInvalide";
  // The format is appended after one space exactly as received, so an empty format gives
  // "FormatInattendu " with a trailing space, and " vidu-v/dossier" gives two spaces.
  if (const auto* f = std::get_if<FormatInattendu>(&e)) return "FormatInattendu " + f->format;
  if (const auto* v = std::get_if<VersionTropRecente>(&e)) {
    // The refused version is printed in decimal. 4294967295 reaches this branch, while 4294967296
    // is already refused as `JsonInvalide` by the shape check.
    return "VersionTropRecente " + std::to_string(v->version);
  }
  return "Vide";
}

// Any success collapses to "accepté", so this column checks only whether a text is refused and
// why; the case file and its warnings are checked elsewhere.
std::string refus(std::string_view texte) {
  const auto r = lire_dossier(texte);
  return r ? "accepté" : decrire(r.erreur());
}

// The rows fix the precedence of refusals. A format of the wrong type or a repeated key in any of
// the five members fails the shape check. So does a version that is not a plain integer from 0 to
// 4294967295; "1.0", "1e0" and "-0" are refused. Shape is checked before format, so {"format":
// "vidu-v/normes", "version": "2"} is JsonInvalide. A version alone, or only dropped values, is
// Vide. A format alone, or a single value the application can have written, is accepted.
TEST(LireDossier, Refus) {
  const struct {
    const char* texte;
    const char* attendu;
  } cas[] = {
      // Not a usable JSON object.
      {"", "JsonInvalide"},
      {"{", "JsonInvalide"},
      {"[]", "JsonInvalide"},
      {"null", "JsonInvalide"},
      {"\"vidu-v/dossier\"", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier"} {})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier"} x)", "JsonInvalide"},
      // Shape of the five members.
      {R"({"format": "vidu-v/dossier", "format": "vidu-v/dossier"})", "JsonInvalide"},
      {R"({"format": null, "format": "vidu-v/dossier"})", "JsonInvalide"},
      {R"({"patient": {"nom": "A", "nom": "A"}})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "autre": 1, "autre": 1})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "patient": {"autre": 1, "autre": 1}})", "JsonInvalide"},
      {R"({"format": 1})", "JsonInvalide"},
      {R"({"format": ["vidu-v/dossier"]})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "version": "1"})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "version": 1.5})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "version": 1.0})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "version": 1e0})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "version": -1})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "version": -0})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "version": 4294967296})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "version": true})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "patient": []})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "patient": "Lina"})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "patient": {"nom": null}})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "patient": {"sexe": 1}})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "patient": {"conclusion": ["x"]}})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "notesBrutes": []})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "notesStandard": "CU"})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "compteRendu": []})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "compteRendu": "ICV"})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "compteRendu": {"ICV": null}})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "compteRendu": {"IVT": 3}})", "JsonInvalide"},
      {R"({"format": "vidu-v/dossier", "compteRendu": {"ICV": "a", "ICV": "b"}})",
       "JsonInvalide"},
      // Shape comes before the format gate, the format gate before the version gate.
      {R"({"format": "vidu-v/normes", "version": "2"})", "JsonInvalide"},
      {R"({"format": "vidu-v/normes", "version": 2})", "FormatInattendu vidu-v/normes"},
      {R"({"format": "VIDU-V/dossier"})", "FormatInattendu VIDU-V/dossier"},
      {R"({"format": " vidu-v/dossier"})", "FormatInattendu  vidu-v/dossier"},
      {R"({"format": ""})", "FormatInattendu "},
      {R"({"format": "vidu-v/dossier", "version": 2})", "VersionTropRecente 2"},
      {R"({"version": 4294967295})", "VersionTropRecente 4294967295"},
      // Nothing worth keeping.
      {"{}", "Vide"},
      {" \t\r\n{}\n", "Vide"},
      {R"({"version": 1})", "Vide"},
      {R"({"format": null, "version": null, "patient": null, "notesBrutes": null})", "Vide"},
      {R"({"patient": {"nom": ""}, "autre": "x"})", "Vide"},
      {R"({"compteRendu": {"ICV": "", "XX": "texte"}})", "Vide"},
      {R"({"notesBrutes": {"XX": "1", "CU": 59, "PV": -3, "SI": "", "MA": null}})", "Vide"},
      {R"({"notesStandard": {"CU": "0", "SI": "12a"}})", "Vide"},
      // Accepted all the same.
      {R"({"format": "vidu-v/dossier"})", "accepté"},
      {R"({"format": "vidu-v/dossier", "version": 0})", "accepté"},
      {R"({"patient": {"nom": " "}})", "accepté"},
      {R"({"notesStandard": {"CU": "10"}})", "accepté"},
      {R"({"compteRendu": {"IMT": "Mémoire"}})", "accepté"},
      {R"({"format": "vidu-v/dossier", "compteRendu": null})", "accepté"},
      {R"({"format": "vidu-v/dossier", "compteRendu": {"QIT": 1, "icv": null}})", "accepté"},
      // A text at fault that the application can have written is kept, so it is not nothing.
      {R"({"patient": {"dateTest": "05/11/2024"}})", "accepté"},
      {R"({"patient": {"sexe": "f", "nom": ""}, "autre": "x"})", "accepté"},
      {R"({"notesBrutes": {"CU": "59"}})", "accepté"},
      {R"({"notesBrutes": {"CU": "12a"}})", "accepté"},
  };
  // The trace prints the input text, so a failing row can be told apart from the others in the
  // table.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(refus(c.texte), c.attendu);
  }
}

// The text has a trailing comma before `}`. Comparing with `json::analyser` on the same text shows
// that `lire_dossier` passes the reader's description on unchanged, position included.
TEST(LireDossier, JsonInvalidePorteLaDescriptionDuLecteur) {
  const std::string_view texte = "{\n  \"format\": \"vidu-v/dossier\",\n}";
  const auto r = lire_dossier(texte);
  ASSERT_FALSE(r);
  const auto* e = std::get_if<JsonInvalide>(&r.erreur());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->description, json::analyser(texte).erreur());
}

// Members come in any order and no warning is raised here. An unknown patient member holding a
// number, and an unknown top-level member, are skipped silently. The "patient" and "format"
// members nested inside "ignoré" do not count as the case file's own.
TEST(LireDossier, ExempleRelu) {
  const auto r = lire_dossier(R"({
  "format": "vidu-v/dossier",
  "notesBrutes": {"CU": "23", "SI": "17"},
  "notesStandard": {"MC": "9"},
  "patient": {"nom": "Martin", "prenom": "Lina", "dateNaissance": "2015-03-14",
              "dateTest": "2024-11-05", "sexe": "F", "inconnu": 3},
  "version": 1,
  "ignoré": {"patient": null, "format": 3}
})");
  ASSERT_TRUE(r) << decrire(r.erreur());
  // Built from a default `Dossier`, so every field absent from the text must read back at its
  // default value.
  Dossier attendu;
  attendu.patient.nom = "Martin";
  attendu.patient.prenom = "Lina";
  attendu.patient.dateNaissance = "2015-03-14";
  attendu.patient.dateTest = "2024-11-05";
  attendu.patient.sexe = "F";
  attendu.notesBrutes = {{Subtest::CU, "23"}, {Subtest::SI, "17"}};
  attendu.notesStandard = {{Subtest::MC, "9"}};
  EXPECT_EQ(r->dossier, attendu);
  EXPECT_TRUE(r->avertissements.empty());
}

// Every generated text carries the expected format. Without it, a case whose only field is dropped
// (for instance "CU": null) would be refused as `Vide`, and the `ASSERT_TRUE` below would fail.
const std::string FORMAT = R"("format": "vidu-v/dossier")";

// A date or sex text is always kept as written; only its shape decides whether a warning is
// raised. Dates need the form four digits, two digits, two digits, joined by hyphens. Calendar
// validity is not checked: "2015-02-30" and "2023-13-45" pass. A full-width digit fails. Sex must
// be exactly "M" or "F", case and spaces counting. An empty text raises no warning for either
// field.
TEST(LireDossier, DatesEtSexe) {
  const struct {
    const char* champ;
    const char* valeur;  // JSON string literal
    const char* garde;   // the field after reading: kept as written, at fault or not
    const char* avertissement;
  } cas[] = {
      {"dateNaissance", R"("2015-03-14")", "2015-03-14", ""},
      {"dateNaissance", R"("2015-02-30")", "2015-02-30", ""},
      {"dateNaissance", R"("2023-13-45")", "2023-13-45", ""},
      {"dateNaissance", R"("")", "", ""},
      {"dateNaissance", R"("14/03/2015")", "14/03/2015",
       "patient.dateNaissance ignoré : date attendue au format AAAA-MM-JJ."},
      {"dateNaissance", R"("2015-3-14")", "2015-3-14",
       "patient.dateNaissance ignoré : date attendue au format AAAA-MM-JJ."},
      {"dateTest", R"(" 2024-11-05")", " 2024-11-05",
       "patient.dateTest ignoré : date attendue au format AAAA-MM-JJ."},
      {"dateTest", R"("2024-11-05 ")", "2024-11-05 ",
       "patient.dateTest ignoré : date attendue au format AAAA-MM-JJ."},
      {"dateTest", R"("2024/11/05")", "2024/11/05",
       "patient.dateTest ignoré : date attendue au format AAAA-MM-JJ."},
      {"dateTest", R"("2024-11-0a")", "2024-11-0a",
       "patient.dateTest ignoré : date attendue au format AAAA-MM-JJ."},
      {"dateTest", R"("2024-1１-05")", "2024-1１-05",  // a full-width digit
       "patient.dateTest ignoré : date attendue au format AAAA-MM-JJ."},
      {"sexe", R"("M")", "M", ""},
      {"sexe", R"("F")", "F", ""},
      {"sexe", R"("")", "", ""},
      {"sexe", R"("f")", "f", "patient.sexe ignoré : « M » ou « F » attendu."},
      {"sexe", R"("m")", "m", "patient.sexe ignoré : « M » ou « F » attendu."},
      {"sexe", R"(" F")", " F", "patient.sexe ignoré : « M » ou « F » attendu."},
      {"sexe", R"("F\n")", "F\n", "patient.sexe ignoré : « M » ou « F » attendu."},
      {"sexe", R"("Fille")", "Fille", "patient.sexe ignoré : « M » ou « F » attendu."},
  };
  for (const auto& c : cas) {
    // Gives {"format": "vidu-v/dossier", "patient": {"<champ>": <valeur>}}, with one patient
    // member per case.
    const std::string texte =
        "{" + FORMAT + R"(, "patient": {")" + c.champ + "\": " + c.valeur + "}}";
    SCOPED_TRACE(texte);
    const auto r = lire_dossier(texte);
    ASSERT_TRUE(r) << decrire(r.erreur());
    PatientBrut attendu;
    // Sets through its member pointer only the field whose name matches the case, so every other
    // patient field is expected to stay default. A `champ` matching no entry would leave the whole
    // patient expected empty.
    for (const ChampPatient& champ : CHAMPS_PATIENT) {
      if (champ.nom == c.champ) attendu.*champ.membre = c.garde;
    }
    EXPECT_EQ(r->dossier.patient, attendu);
    // An empty expected text means no warning at all, not one empty warning.
    const std::vector<std::string> avertissements =
        *c.avertissement ? std::vector<std::string>{c.avertissement} : std::vector<std::string>{};
    EXPECT_EQ(r->avertissements, avertissements);
  }
}

TEST(LireDossier, Notes) {
  const struct {
    const char* liste;
    const char* membres;  // the members of the score object
    const char* garde;    // code=text of each score kept, in subtest order: a raw score written
                          // as a string is kept at fault or not, a number only when it passes
    const char* avertissement;
  } cas[] = {
      {"notesBrutes", R"("CU": "23")", "CU=23", ""},
      {"notesBrutes", R"("CU": 23)", "CU=23", ""},
      {"notesBrutes", R"("CU": " 23\t")", "CU=23", ""},
      {"notesBrutes", R"("CU": "\u00a023\u3000")", "CU=23", ""},
      {"notesBrutes", R"("CU": "+23")", "CU=+23", ""},
      {"notesBrutes", R"("CU": "007")", "CU=007", ""},
      {"notesBrutes", R"("CU": "0")", "CU=0", ""},
      {"notesBrutes", R"("CU": 0)", "CU=0", ""},
      {"notesBrutes", R"("CU": "")", "", ""},
      {"notesBrutes", R"("CU": " \n ")", "", ""},
      {"notesBrutes", R"("CU": null)", "", ""},
      {"notesBrutes", R"("CU": true)", "", ""},
      {"notesBrutes", R"("CU": false)", "", ""},
      {"notesBrutes", R"("CU": [23])", "", ""},
      {"notesBrutes", R"("CU": {"valeur": 23})", "", ""},
      {"notesBrutes", R"("CU": "12a")", "CU=12a",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « 12a »."},
      {"notesBrutes", R"("CU": " 1 2 ")", "CU=1 2",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « 1 2 »."},
      {"notesBrutes", R"("CU": "+")", "CU=+",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « + »."},
      {"notesBrutes", R"("CU": "++1")", "CU=++1",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « ++1 »."},
      {"notesBrutes", R"("CU": "-3")", "CU=-3",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « -3 »."},
      {"notesBrutes", R"("CU": -3)", "",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « -3 »."},
      {"notesBrutes", R"("CU": -0)", "",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « -0.0 »."},
      {"notesBrutes", R"("CU": 12.5)", "",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « 12.5 »."},
      {"notesBrutes", R"("CU": 12.0)", "",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « 12.0 »."},
      {"notesBrutes", R"("CU": 1E2)", "",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « 100.0 »."},
      {"notesBrutes", R"("CU": 4294967296)", "",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « 4294967296 »."},
      {"notesBrutes", R"("CU": "4294967296")", "CU=4294967296",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « 4294967296 »."},
      {"notesBrutes", R"("CU": "4294967295")", "CU=4294967295",
       "notesBrutes.CU ignoré : note brute hors barème (0 à 58)."},
      {"notesBrutes", R"("CU": "１２")", "CU=１２",
       "notesBrutes.CU ignoré : nombre entier attendu, reçu « １２ »."},
      {"notesBrutes", R"("CU": 58)", "CU=58", ""},
      {"notesBrutes", R"("CU": 59)", "",
       "notesBrutes.CU ignoré : note brute hors barème (0 à 58)."},
      {"notesBrutes", R"("CU": "70")", "CU=70",
       "notesBrutes.CU ignoré : note brute hors barème (0 à 58)."},
      {"notesBrutes", R"("BR": "128")", "BR=128", ""},
      {"notesBrutes", R"("BR": "129")", "BR=129",
       "notesBrutes.BR ignoré : note brute hors barème (0 à 128)."},
      {"notesBrutes", R"("CO": "+0118")", "CO=+0118",
       "notesBrutes.CO ignoré : note brute hors barème (0 à 117)."},
      {"notesBrutes", R"("PV": "29", "AR": "34")", "PV=29 AR=34", ""},
      {"notesBrutes", R"("XX": "12")", "", "Subtest inconnu ignoré : notesBrutes.XX"},
      {"notesBrutes", R"("XX": null)", "", "Subtest inconnu ignoré : notesBrutes.XX"},
      {"notesBrutes", R"("cu": "12")", "", "Subtest inconnu ignoré : notesBrutes.cu"},
      {"notesBrutes", R"(" CU": "12")", "", "Subtest inconnu ignoré : notesBrutes. CU"},
      {"notesBrutes", R"("QIT": "12")", "", "Subtest inconnu ignoré : notesBrutes.QIT"},
      {"notesBrutes", R"("\u00c9\"": "12")", "", "Subtest inconnu ignoré : notesBrutes.É\""},
      // A repeated key keeps its last value.
      {"notesBrutes", R"("CU": "abc", "CU": "12")", "CU=12", ""},
      {"notesBrutes", R"("CU": "12", "CU": "")", "", ""},
      {"notesBrutes", R"("CU": "12", "CU": 99)", "",
       "notesBrutes.CU ignoré : note brute hors barème (0 à 58)."},
      {"notesStandard", R"("SI": "1")", "SI=1", ""},
      {"notesStandard", R"("SI": 19)", "SI=19", ""},
      {"notesStandard", R"("SI": "+09")", "SI=+09", ""},
      {"notesStandard", R"("SI": 0)", "",
       "notesStandard.SI ignoré : note standard hors barème (1 à 19)."},
      {"notesStandard", R"("SI": "20")", "",
       "notesStandard.SI ignoré : note standard hors barème (1 à 19)."},
      {"notesStandard", R"("BR": "25")", "",
       "notesStandard.BR ignoré : note standard hors barème (1 à 19)."},
      {"notesStandard", R"("SI": "dix")", "",
       "notesStandard.SI ignoré : nombre entier attendu, reçu « dix »."},
      {"notesStandard", R"("Si": "10")", "", "Subtest inconnu ignoré : notesStandard.Si"},
  };
  for (const auto& c : cas) {
    // Gives {"format": "vidu-v/dossier", "<liste>": {<membres>}}.
    const std::string texte = "{" + FORMAT + ", \"" + c.liste + "\": {" + c.membres + "}}";
    SCOPED_TRACE(texte);
    const auto r = lire_dossier(texte);
    ASSERT_TRUE(r) << decrire(r.erreur());
    const bool standard = std::string_view(c.liste) == "notesStandard";
    const NotesSaisies& gardees = standard ? r->dossier.notesStandard : r->dossier.notesBrutes;
    // A score is never moved into the other list, whatever its fault.
    EXPECT_TRUE((standard ? r->dossier.notesBrutes : r->dossier.notesStandard).empty());
    std::string vu;
    // Lists the kept scores as "code=text", joined by single spaces in the order the container
    // yields them. For example, PV then AR gives "PV=29 AR=34".
    for (const auto& [s, t] : gardees) {
      vu += (vu.empty() ? "" : " ") + std::string(vocabulaire::code(s)) + "=" + t;
    }
    EXPECT_EQ(vu, c.garde);
    const std::vector<std::string> avertissements =
        *c.avertissement ? std::vector<std::string>{c.avertissement} : std::vector<std::string>{};
    EXPECT_EQ(r->avertissements, avertissements);
  }
}

// The order of warnings does not follow the text. Patient fields come first, in the order
// dateNaissance, dateTest, sexe. Raw scores come next, then standard scores. Within a list,
// warnings follow ascending byte order of the keys, unknown keys included: AR, SI, XX, and then
// AR, VO. "BA": null adds nothing.
TEST(LireDossier, OrdreDesAvertissements) {
  const auto r = lire_dossier(R"({
  "notesStandard": {"VO": "0", "AR": "x"},
  "notesBrutes": {"XX": "1", "SI": "47", "AR": "a", "CU": "3", "BA": null},
  "patient": {"sexe": "X", "dateTest": "hier", "dateNaissance": "2015"}
})");
  ASSERT_TRUE(r) << decrire(r.erreur());
  EXPECT_EQ(r->avertissements, (std::vector<std::string>{
                                   "patient.dateNaissance ignoré : date attendue au format AAAA-MM-JJ.",
                                   "patient.dateTest ignoré : date attendue au format AAAA-MM-JJ.",
                                   "patient.sexe ignoré : « M » ou « F » attendu.",
                                   "notesBrutes.AR ignoré : nombre entier attendu, reçu « a ».",
                                   "notesBrutes.SI ignoré : note brute hors barème (0 à 46).",
                                   "Subtest inconnu ignoré : notesBrutes.XX",
                                   "notesStandard.AR ignoré : nombre entier attendu, reçu « x ».",
                                   "notesStandard.VO ignoré : note standard hors barème (1 à 19).",
                               }));
  Dossier attendu;
  attendu.patient.sexe = "X";
  attendu.patient.dateTest = "hier";
  attendu.patient.dateNaissance = "2015";
  // The kept raw scores come out as CU, SI, AR, unlike the warning order AR, SI. SI = "47" and AR
  // = "a" are kept despite their warnings because they were written as strings. No standard score
  // survives.
  attendu.notesBrutes = {{Subtest::CU, "3"}, {Subtest::SI, "47"}, {Subtest::AR, "a"}};
  EXPECT_EQ(r->dossier, attendu);
}

}  // namespace
}  // namespace vidu::dossier
