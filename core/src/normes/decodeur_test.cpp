/*
 * Tests `decoder_normes` on whole norms texts: a full generated file, defaults of optional fields,
 * the array and object forms of each record, map keys, and the exact text of each fault with its
 * line and column. It also checks that the plain one-pass reading of rows and the general walk
 * give the same results, and how characters are shown inside faults. Further cases cover the depth
 * limit on kept values and the skipping of unknown values with no limit. `normes_avec` builds the
 * base text and takes a few slots to vary, and `lire_erreur` turns each result into one comparable
 * string.
 */
#include "normes/decodeur.h"

#include <gtest/gtest.h>

#include <string>

#include "essai/generateur_normes.h"

namespace vidu::normes {
namespace {

// A small well-formed norms file; `@` marks where a case puts its text.
std::string normes_avec(std::string_view tables_en_plus, std::string_view b2 = "null") {
  // The text is built on a single line with no spaces, so every expected column in the other tests
  // counts from this exact layout. Changing one character here shifts those columns. `edition` and
  // `fidelites` are left out on purpose so the defaults can be checked.
  std::string texte =
      R"({"format":"vidu-v/normes","version":1,"tables":{)"
      R"("a1":{"CU":{"6:0-6:3":[[0,2,1],[3,4,2]]}},)"
      R"("a2_a6":{"ICV":{"2":{"indice":45,"percentile":"<0.1","ic90":[42,55],"ic95":[41,56]}}},)"
      R"("a7":{},"a8":{"6":7},"b1":{"tout":{"ICV":{"p01":12.5,"p05":9.5,"p10":8,"p15":7}}},)"
      R"("b2":)";
  // `b2` is read as a kept value of any kind, so any JSON fits here; the depth test nests arrays
  // in this slot.
  texte += b2;
  texte += R"(,"b3":{"note":"x"},"b4":[],)";
  // The inserted text sits just before `"c1_c5"` inside `tables`, so it must end with its own
  // comma, e.g. `"zz":{...},`.
  texte += tables_en_plus;
  texte += R"("c1_c5":{"IRQ":{"table":"C.1","nom":"Indice","subtests":["AR","BA"],"lignes":{}}}}})";
  return texte;
}

// Success becomes "ok", so a single string comparison covers both outcomes.
std::string lire_erreur(std::string_view texte) {
  const auto resultat = decoder_normes(texte);
  return resultat ? "ok" : resultat.erreur();
}

TEST(DecoderNormes, LeFichierFictifCompletDonneLesNormesCompletes) {
  // The generator and the expected record come from the same `essai` helpers, and `Normes`
  // equality compares the whole record.
  const auto resultat = decoder_normes(essai::generer_normes_completes());
  ASSERT_TRUE(resultat) << resultat.erreur();
  EXPECT_EQ(*resultat, essai::normes_completes());
}

// Optional fields missing from the object keep their default values: an empty `edition` and an
// empty `fidelites` map.
TEST(DecoderNormes, ValeursLuesEtDefauts) {
  const auto resultat = decoder_normes(normes_avec(""));
  ASSERT_TRUE(resultat) << resultat.erreur();
  const Normes& n = *resultat;
  EXPECT_EQ(n.format, "vidu-v/normes");
  EXPECT_EQ(n.version, 1u);
  EXPECT_EQ(n.edition, "");
  EXPECT_TRUE(n.fidelites.empty());
  EXPECT_EQ(n.tables.a1.at("CU").at("6:0-6:3"),
            (std::vector<LigneConversion>{{0, 2, 1}, {3, 4, 2}}));
  const LigneIndice attendue{45, "<0.1", {42, 55}, {41, 56}};
  EXPECT_EQ(n.tables.a2_a6.at("ICV").at("2"), attendue);
  EXPECT_EQ(n.tables.a8.at("6"), 7);
  EXPECT_EQ(n.tables.b1.at("tout").at("ICV"), (SeuilsMni{12.5, 9.5, 8, 7}));
  EXPECT_TRUE(n.tables.b2.est_nul());
  EXPECT_EQ(n.tables.c1_c5.at("IRQ").subtests, (std::vector<std::string>{"AR", "BA"}));
}

TEST(DecoderNormes, EnregistrementsEcritsEnTableaux) {
  // Normes of four values (fidelites by default), Tables, LigneIndice, SeuilsMni and
  // TableAdditionnelle as arrays of their fields in order: same record as the object form.
  const std::string tableaux =
      R"(["vidu-v/normes",1,"Éd.",[{"CU":{"6:0-6:3":[[0,2,1],[3,4,2]]}},)"
      R"({"ICV":{"2":[45,"<0.1",[42,55],[41,56]]}},{},{"6":7},)"
      R"({"tout":{"ICV":[12.5,9.5,8,7]}},null,{"note":"x"},[],)"
      R"({"IRQ":["C.1","Indice",["AR","BA"],{}]}]])";
  // This `Normes` array has four values; the array ends before `fidelites`, which is optional, so
  // `champs_en_tableau` accepts it and leaves the field empty.
  const auto en_tableaux = decoder_normes(tableaux);
  auto en_objets = decoder_normes(normes_avec(""));
  ASSERT_TRUE(en_tableaux) << en_tableaux.erreur();
  ASSERT_TRUE(en_objets);
  // The object-form text has no `edition`, so it is set by hand before the two records are
  // compared.
  en_objets->edition = "Éd.";
  EXPECT_EQ(*en_tableaux, *en_objets);
}

TEST(DecoderNormes, ClesDeTables) {
  // Any key text is read; a repeated key keeps its later value; "07" stays "07".
  const auto inconnue = decoder_normes(normes_avec(R"("zz":{"a":[1,{"b":null}]},)"));
  ASSERT_TRUE(inconnue) << inconnue.erreur();
  std::string texte = normes_avec("");
  // The 12 is the length of `"a8":{"6":7}`. In its replacement the second "7" hits the existing
  // entry, so the map size does not grow. `lire_table` then resets that entry and reads 3 into it,
  // and "07" sorts before "7" in byte order.
  texte.replace(texte.find(R"("a8":{"6":7})"), 12, R"("a8":{"7":1,"07":2,"7":3})");
  const auto repetee = decoder_normes(texte);
  ASSERT_TRUE(repetee) << repetee.erreur();
  EXPECT_EQ(repetee->tables.a8, (std::map<std::string, int32_t>{{"07", 2}, {"7", 3}}));
}

// Columns point at the last character read when the fault is found. For
// `{"format":"x","version":-1}` the `1` is the 26th character, so the fault is at column 26. A
// duplicate key is refused as soon as the key is read, so the bad `x` after it is never reached.
// Missing fields are reported at the closing brace, the first one in field order. For an array
// that is too short, the length shown is the index of the first missing required field. With
// `["vidu-v/normes",1]`, index 2 is the optional `edition` and index 3 is `tables`, so the fault
// says 3.
TEST(DecoderNormes, FautesDecritesEnEntier) {
  const struct {
    const char* quoi;
    std::string texte;
    const char* attendu;
  } cas[] = {
      {"texte vide", "", "EOF while parsing a value at line 1 column 0"},
      {"version 1.0", R"({"format":"x","version":1.0})",
       "invalid type: floating point `1.0`, expected u32 at line 1 column 27"},
      {"version -1", R"({"format":"x","version":-1})",
       "invalid value: integer `-1`, expected u32 at line 1 column 26"},
      {"version 2^32", R"({"format":"x","version":4294967296})",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 34"},
      {"version -0", R"({"format":"x","version":-0})",
       "invalid type: floating point `-0.0`, expected u32 at line 1 column 26"},
      {"version 2^-24, 16 chiffres suffisent", R"({"version":5.9604644775390625e-8})",
       "invalid type: floating point `5.960464477539063e-8`, expected u32 at line 1 column 32"},
      {"version entre guillemets", "{\"format\":\"x\",\n\"version\":\"1\"}",
       "invalid type: string \"1\", expected u32 at line 2 column 13"},
      {"percentile sans guillemets",
       normes_avec("").replace(normes_avec("").find("\"<0.1\""), 6, "50"),
       "invalid type: integer `50`, expected a string at line 1 column 138"},
      {"ligne de deux nombres", R"({"tables":{"a1":{"CU":{"6:0-6:3":[[0,2]]}}}})",
       "invalid length 2, expected an array of length 3 at line 1 column 39"},
      {"ligne de quatre nombres", R"({"tables":{"a1":{"CU":{"6:0-6:3":[[0,2,1,5]]}}}})",
       "trailing characters at line 1 column 42"},
      {"intervalle objet",
       R"({"tables":{"a7":{"7":{"indice":40,"percentile":"1","ic90":{}}}}})",
       "invalid type: map, expected an array of length 2 at line 1 column 58"},
      {"texte après l'accolade", normes_avec("") + " x", "trailing characters at line 1 column 379"},
      {"b2 absent", normes_avec("").replace(normes_avec("").find(R"("b2":null,)"), 10, ""),
       "missing field `b2` at line 1 column 366"},
      {"plusieurs clés absentes : la première dans l'ordre", R"({"edition":"e"})",
       "missing field `format` at line 1 column 15"},
      {"clé connue répétée, trouvée avant sa valeur", R"({"version":1,"version" :x})",
       "duplicate field `version` at line 1 column 23"},
      {"normes en tableau de deux", R"(["vidu-v/normes",1])",
       "invalid length 3, expected struct Normes with 5 elements at line 1 column 19"},
      {"normes en tableau de six", R"(["f",1,"e",[],{},0])",
       "invalid length 0, expected struct Tables with 9 elements at line 1 column 13"},
      {"seuil nul", R"({"tables":{"b1":{"6":{"ICV":{"p01":null}}}}})",
       "invalid type: null, expected f64 at line 1 column 39"},
      {"i32 dépassé", R"({"tables":{"a8":{"6":2147483648}}})",
       "invalid value: integer `2147483648`, expected i32 at line 1 column 31"},
      {"nombre hors limites", R"({"fidelites":{"x":1e400}})", "number out of range at line 1 column 23"},
      {"chaîne montrée avec échappements", R"({"format":"x","version":"a\"b\\c\u00e9\u0301"})",
       "invalid type: string \"a\\\"b\\\\cé\\u{301}\", expected u32 at line 1 column 45"},
      {"UTF-8 invalide dans une chaîne lue", "{\"format\":\"a\xff\"}",
       "invalid unicode code point at line 1 column 14"},
      {"UTF-8 invalide hors chaîne", "\xef\xbb\xbf{}", "expected value at line 1 column 1"},
      {"virgule finale dans un objet sauté", R"({"zz":{"a":1,}})", "key must be a string at line 1 column 14"},
  };
  // `SCOPED_TRACE` adds the case name to any failure, since all cases share one loop.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    EXPECT_EQ(lire_erreur(c.texte), c.attendu);
  }
}

// Conversion rows and index rows are read in one pass when written plainly, and by the general
// walk otherwise: every layout either way gives what the general walk gives (the expected texts
// were taken from it), the plain form's look-alikes included.
TEST(DecoderNormes, FormeSimpleEtParcoursGeneralDonnentLeMemeResultat) {
  // Puts `lignes` in place of the conversion rows and `ligne_indice` in place of the one index
  // row, then reads the result back as one string. That string holds the rows, then the index, the
  // percentile and both intervals.
  const auto lu = [](std::string_view lignes, std::string_view ligne_indice) {
    std::string texte = normes_avec("");
    // The 17 is the length of `[[0,2,1],[3,4,2]]`.
    texte.replace(texte.find("[[0,2,1],[3,4,2]]"), 17, lignes);
    const auto indice = texte.find(R"({"indice":45,)");
    // The row contains no nested object, so the first `}` after its start is its own closing
    // brace.
    texte.replace(indice, texte.find('}', indice) + 1 - indice, ligne_indice);
    const auto r = decoder_normes(texte);
    if (!r) return r.erreur();
    std::string vu = "ok";
    for (const LigneConversion& l : r->tables.a1.at("CU").at("6:0-6:3")) {
      vu += " [" + std::to_string(l.brute_min) + " " + std::to_string(l.brute_max) + " " +
            std::to_string(l.note_standard) + "]";
    }
    const LigneIndice& i = r->tables.a2_a6.at("ICV").at("2");
    return vu + " " + std::to_string(i.indice) + " " + i.percentile + " " +
           std::to_string(i.ic90[0]) + "-" + std::to_string(i.ic90[1]) + " " +
           std::to_string(i.ic95[0]) + "-" + std::to_string(i.ic95[1]);
  };
  // This is the plain form with its keys in the record's order, which `PasLigneIndice::simple`
  // reads in one pass. Reordered keys, extra keys, escapes and spaces all fall back to the general
  // walk.
  const std::string ligne = R"({"indice":45,"percentile":"<0.1","ic90":[42,55],"ic95":[41,56]})";
  const struct {
    std::string lignes;
    std::string ligne_indice;
    const char* attendu;
  } cas[] = {
      {"[]", ligne, "ok 45 <0.1 42-55 41-56"},
      {" [ ]", ligne, "ok 45 <0.1 42-55 41-56"},
      {"[ [0 ,2, 1] ,\n\t[3,4,2]\r\n ]", ligne, "ok [0 2 1] [3 4 2] 45 <0.1 42-55 41-56"},
      {"[[0,2,-1]]", ligne, "ok [0 2 -1] 45 <0.1 42-55 41-56"},
      {"[[0,2,1234567890]]", ligne, "ok [0 2 1234567890] 45 <0.1 42-55 41-56"},
      {"[[0,2,-2147483648]]", ligne, "ok [0 2 -2147483648] 45 <0.1 42-55 41-56"},
      {"[[0,2,1],]", ligne, "trailing comma at line 1 column 80"},
      {"[[0,2]]", ligne, "invalid length 2, expected an array of length 3 at line 1 column 76"},
      {"[[0,2,1,4]]", ligne, "trailing characters at line 1 column 79"},
      {"[[0,2,1.0]]", ligne,
       "invalid type: floating point `1.0`, expected i32 at line 1 column 79"},
      {"[[0,2,1e1]]", ligne,
       "invalid type: floating point `10.0`, expected i32 at line 1 column 79"},
      {"[[0,2,01]]", ligne, "invalid number at line 1 column 78"},
      {"[[0,2,-0]]", ligne,
       "invalid type: floating point `-0.0`, expected i32 at line 1 column 78"},
      {"[[0,2,2147483648]]", ligne,
       "invalid value: integer `2147483648`, expected i32 at line 1 column 86"},
      {"[[0,2,1]", ligne, "expected `,` or `]` at line 1 column 79"},
      {"[[0,2,1] [3,4,2]]", ligne, "expected `,` or `]` at line 1 column 80"},
      {"[[0 2 1]]", ligne, "expected `,` or `]` at line 1 column 75"},
      {"[[-,2,1]]", ligne, "invalid number at line 1 column 74"},
      {R"([[0,2,"1"]])", ligne, "invalid type: string \"1\", expected i32 at line 1 column 79"},
      {R"({"a":1})", ligne, "invalid type: map, expected a sequence at line 1 column 70"},
      {"[]", R"({"percentile":"5","indice":45,"ic95":[41,56],"ic90":[42,55]})",
       "ok 45 5 42-55 41-56"},
      {"[]", R"({"indice":45,"x":[1,{}],"percentile":"5","ic90":[42,55],"ic95":[41,56]})",
       "ok 45 5 42-55 41-56"},
      {"[]", R"({"indice":45,"percentile":"5","ic90":[42,55],"ic95":[41,56],"x":0})",
       "ok 45 5 42-55 41-56"},
      {"[]", R"({"indice":45,"percentile":"\u003c0.1","ic90":[42,55],"ic95":[41,56]})",
       "ok 45 <0.1 42-55 41-56"},
      {"[]", R"({"ind\u0069ce":45,"percentile":"5","ic90":[42,55],"ic95":[41,56]})",
       "ok 45 5 42-55 41-56"},
      {"[]",
       R"({ "indice" : -45 , "percentile" : "≥ 99,9" , "ic90" : [ 42 , 55 ] , "ic95" : [41,56] })",
       "ok -45 ≥ 99,9 42-55 41-56"},
      {"[]", R"([45,"<0.1",[42,55],[41,56]])", "ok 45 <0.1 42-55 41-56"},
      {"[]", "{\"indice\":45,\"percentile\":\"\xC3\x28\",\"ic90\":[42,55],\"ic95\":[41,56]}",
       "invalid unicode code point at line 1 column 125"},
      {"[]", "{\"indice\":45,\"percentile\":\"a\tb\",\"ic90\":[42,55],\"ic95\":[41,56]}",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 124"},
      {"[]", R"({"indice":45,"indice":46,"percentile":"5","ic90":[42,55],"ic95":[41,56]})",
       "duplicate field `indice` at line 1 column 116"},
      {"[]", R"({"indice":45,"percentile":"5","ic90":[42,55]})",
       "missing field `ic95` at line 1 column 140"},
      {"[]", R"({"indice":45,"percentile":"5","ic90":[42,55,60],"ic95":[41,56]})",
       "trailing characters at line 1 column 140"},
      {"[]", R"({"indice":45.5,"percentile":"5","ic90":[42,55],"ic95":[41,56]})",
       "invalid type: floating point `45.5`, expected i32 at line 1 column 109"},
      {"[]", R"({"indice":45,"percentile":5,"ic90":[42,55],"ic95":[41,56]})",
       "invalid type: integer `5`, expected a string at line 1 column 122"},
      {"[]", R"({"indice":45,"percentile":"5","ic90":[42,55],"ic95":[41,56],})",
       "trailing comma at line 1 column 156"},
      {"[]", R"({"indice":45,"percentile":"5","ic90":[42,55],"ic95":[41,56])",
       "invalid type: integer `7`, expected struct LigneIndice at line 1 column 176"},
  };
  // In the last case the row's closing brace is missing, so each later `}` closes one level too
  // early. `"a7":{}` and `"a8":{"6":7}` are then read as index tables inside `a2_a6`, and the 7 is
  // read as a row.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.lignes + " " + c.ligne_indice);
    EXPECT_EQ(lu(c.lignes, c.ligne_indice), c.attendu);
  }
  // More rows than the plain form gathers at a time.
  std::string lignes = "[";
  std::string attendu = "ok";
  // There are 150 rows, which `PasLignesConversion::simple` appends in three batches: 64, 64 and
  // 22. This checks that each batch lands after the one before.
  for (int i = 0; i < 150; ++i) {
    lignes += (i ? ",[" : "[") + std::to_string(i) + "," + std::to_string(i) + ",-" +
              std::to_string(i + 1) + "]";
    attendu +=
        " [" + std::to_string(i) + " " + std::to_string(i) + " -" + std::to_string(i + 1) + "]";
  }
  EXPECT_EQ(lu(lignes + "]", ligne), attendu + " 45 <0.1 42-55 41-56");
}

TEST(DecoderNormes, CaracteresMontresOuEchappes) {
  // Printable characters as they are; non-printables and grapheme extenders as \u{…}, with
  // today's Unicode: characters assigned lately show, marks that now extend graphemes do not.
  const struct {
    const char* quoi;
    const char* caractere;
    const char* montre;
  } cas[] = {
      {"lettre arabe récente", "\u088F", "\u088F"},
      {"symbole récent", "\U0001F6DC", "\U0001F6DC"},
      {"idéogramme récent", "\U00031350", "\U00031350"},
      {"symbole hérité récent", "\U0001CC00", "\U0001CC00"},
      {"marque espaçante récente", "\u0CF3", "\u0CF3"},
      {"modificateur de teinte", "\U0001F3FB", "\U0001F3FB"},
      {"voyelle kannada devenue extension", "\u0CC0", "\\u{cc0}"},
      {"signe tagalog devenu extension", "\u1715", "\\u{1715}"},
      {"signe musical devenu extension", "\U0001D166", "\\u{1d166}"},
      {"marque vietnamienne devenue extension", "\U00016FF0", "\\u{16ff0}"},
      {"marque non espaçante récente", "\U00010EFD", "\\u{10efd}"},
      {"non assigné", "\u0378", "\\u{378}"},
      {"non assigné loin", "\U0002FFFF", "\\u{2ffff}"},
      {"étiquette de langue", "\U000E0001", "\\u{e0001}"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    // The fault is placed on the closing quote of the version string, the next-to-last character,
    // hence `texte.size() - 1` in the expected column.
    const std::string texte = std::string(R"({"format":"x","version":"a)") + c.caractere + "b\"}";
    EXPECT_EQ(lire_erreur(texte), std::string("invalid type: string \"a") + c.montre +
                                      "b\", expected u32 at line 1 column " +
                                      std::to_string(texte.size() - 1));
  }
}

TEST(DecoderNormes, ProfondeurDesValeursGardees) {
  // The top-level object and `tables` count: b2 may add 125 more levels, not 126.
  const auto imbriquer = [](int n) { return std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']'); };
  // With 125 nested arrays `b2` is accepted; one more level passes the limit.
  EXPECT_EQ(lire_erreur(normes_avec("", imbriquer(125))), "ok");
  EXPECT_EQ(lire_erreur(normes_avec("", imbriquer(126))),
            "recursion limit exceeded at line 1 column 389");
  // Far deeper than any stack: refused at the limit, nothing read beyond it.
  EXPECT_EQ(lire_erreur(normes_avec("", std::string(1'000'000, '['))),
            "recursion limit exceeded at line 1 column 389");
}

TEST(DecoderNormes, ValeursSauteesSansLimiteNiPile) {
  const auto imbriquer = [](int n) { return std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']'); };
  // 100,000 nested arrays under the unknown key `zz` are skipped with no depth limit, and the file
  // still reads as "ok".
  EXPECT_EQ(lire_erreur(normes_avec("\"zz\":" + imbriquer(100'000) + ",")), "ok");
  // Inside a skipped value, `{` still needs a string key. `{"zz":` takes 6 characters, so the
  // second brace, at column 8, is refused.
  EXPECT_EQ(lire_erreur("{\"zz\":" + std::string(1'000'000, '{')),
            "key must be a string at line 1 column 8");
  // The skipped list is never closed, so reading runs to the end of the text: 6 characters of
  // prefix plus a million brackets gives column 1000006.
  EXPECT_EQ(lire_erreur("{\"zz\":" + std::string(1'000'000, '[')),
            "EOF while parsing a list at line 1 column 1000006");
  // A skipped string is checked for its escapes, not for its UTF-8 nor its surrogates.
  EXPECT_EQ(lire_erreur(normes_avec("\"zz\":\"\xff\\ud800\",")), "ok");
}

}  // namespace
}  // namespace vidu::normes
