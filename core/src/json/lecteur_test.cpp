#include "json/lecteur.h"

#include <gtest/gtest.h>

#include <string>

#include "json/erreur.h"

namespace vidu::json {
namespace {

// The two walks over a text: reading it whole (`lire_valeur`), and skipping it (`sauter_valeur`,
// what a layout reader does with a member it does not know), each followed by the end of the text.
std::string lu(std::string_view texte) {
  Lecteur lecteur(texte);
  Valeur valeur;
  if (lecteur.lire_valeur(valeur) && lecteur.fin_du_texte()) return "ok";
  return decrire(texte, lecteur.erreur());
}

std::string saute(std::string_view texte) {
  Lecteur lecteur(texte);
  if (lecteur.sauter_valeur() && lecteur.fin_du_texte()) return "ok";
  return decrire(texte, lecteur.erreur());
}

// Every malformed text of one kind through both walks. Where the two verdicts differ, the row
// says why (the list of differences in lecteur.h, above `sauter_valeur`, and `Regles` in
// lexeur.cpp).
TEST(Lecteur, LesDeuxParcoursDUnTexteMalForme) {
  const std::string profond = std::string(128, '[') + std::string(128, ']');
  const struct {
    std::string texte;
    const char* lu;
    const char* saute;  // null: the same as `lu`
  } cas[] = {
      // Structure: the same fault on both walks.
      {"", "EOF while parsing a value at line 1 column 0", nullptr},
      {"[", "EOF while parsing a list at line 1 column 1", nullptr},
      {"[1", "EOF while parsing a list at line 1 column 2", nullptr},
      {"[1,", "EOF while parsing a value at line 1 column 3", nullptr},
      {"[1 2]", "expected `,` or `]` at line 1 column 4", nullptr},
      {"[1}", "expected `,` or `]` at line 1 column 3", nullptr},
      {"[}", "expected value at line 1 column 2", nullptr},
      {"[,1]", "expected value at line 1 column 2", nullptr},
      {"[1,,2]", "expected value at line 1 column 4", nullptr},
      {"{", "EOF while parsing an object at line 1 column 1", nullptr},
      {"{1:2}", "key must be a string at line 1 column 2", nullptr},
      {"{,}", "key must be a string at line 1 column 2", nullptr},
      {"{\"a\" 1}", "expected `:` at line 1 column 6", nullptr},
      {"{\"a\"", "EOF while parsing an object at line 1 column 4", nullptr},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8", nullptr},
      {"{\"a\":1]", "expected `,` or `}` at line 1 column 7", nullptr},
      {"{\"a\":}", "expected value at line 1 column 6", nullptr},
      {"[nulx]", "expected ident at line 1 column 5", nullptr},
      {"1 2", "trailing characters at line 1 column 3", nullptr},
      // Structure: a comma before the closing character.
      {"[1,]", "trailing comma at line 1 column 4", "expected value at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8", "key must be a string at line 1 column 8"},
      // Depth: only reading counts it.
      {profond, "recursion limit exceeded at line 1 column 128", "ok"},
      // Strings and numbers (`Regles`).
      {"[\"\xc3\x28\"]", "invalid unicode code point at line 1 column 5", "ok"},
      {"[\"\\udc00\"]", "lone leading surrogate in hex escape at line 1 column 8", "ok"},
      {"[\"a\tb\"]", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 4",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"[1e400]", "number out of range at line 1 column 6", "ok"},
      {"-", "EOF while parsing a value at line 1 column 1", "invalid number at line 1 column 1"},
      {"1.", "EOF while parsing a value at line 1 column 2", "invalid number at line 1 column 2"},
      {"1e", "EOF while parsing a value at line 1 column 2", "invalid number at line 1 column 2"},
      {"[01]", "invalid number at line 1 column 3", nullptr},
      {"[1.e5]", "invalid number at line 1 column 4", nullptr},
      {"[\"a\\x\"]", "invalid escape at line 1 column 5", nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte.size() > 40 ? c.texte.substr(0, 40) + "…" : c.texte);
    EXPECT_EQ(lu(c.texte), c.lu);
    EXPECT_EQ(saute(c.texte), c.saute != nullptr ? c.saute : c.lu);
  }
}

// A string's bytes are scanned several at a time: what ends it, a byte it refuses, an escape and
// a byte from 0x80 are each met at every place of a text longer than one step, alone and after
// another. The plain form's string takes what `lire_texte` reads without escape, the same way.
TEST(Lecteur, ChaqueOctetDUneChaineAChaquePlace) {
  constexpr size_t LONGUEUR = 20;
  // The string's value and the offset after it, or the fault.
  const auto lue = [](const std::string& corps) {
    const std::string texte = "\"" + corps + "\"";
    Lecteur lecteur(texte);
    std::string valeur;
    const std::string verdict = lecteur.lire_texte(valeur)
                                    ? valeur + "|" + std::to_string(lecteur.marque())
                                    : decrire(texte, lecteur.erreur());
    Lecteur simple(texte);
    std::string_view vue;
    const bool prise = simple.simple().chaine(vue);
    const bool sans_echappement = corps.find('\\') == std::string::npos;
    EXPECT_EQ(prise, sans_echappement && verdict.find('|') != std::string::npos);
    if (prise) {
      EXPECT_EQ(std::string(vue) + "|" + std::to_string(simple.marque()), verdict);
    }
    return verdict;
  };
  for (size_t k = 0; k < LONGUEUR; ++k) {
    SCOPED_TRACE(k);
    const std::string avant(k, 'a');
    const std::string apres(LONGUEUR - k - 1, 'b');
    const std::string colonne = " at line 1 column " + std::to_string(k + 2);
    EXPECT_EQ(lue(avant + "\"" + apres), avant + "|" + std::to_string(k + 2));
    EXPECT_EQ(lue(avant + "\\n" + apres),
              avant + "\n" + apres + "|" + std::to_string(LONGUEUR + 3));
    EXPECT_EQ(lue(avant + "\x01" + apres),
              "control character (\\u0000-\\u001F) found while parsing a string" + colonne);
    EXPECT_EQ(lue(avant + "\x1f" + apres),
              "control character (\\u0000-\\u001F) found while parsing a string" + colonne);
    EXPECT_EQ(lue(avant + "\x7f" + apres),
              avant + "\x7f" + apres + "|" + std::to_string(LONGUEUR + 2));
    EXPECT_EQ(lue(avant + "\xc3\xa9" + apres),
              avant + "\xc3\xa9" + apres + "|" + std::to_string(LONGUEUR + 3));
    EXPECT_TRUE(lue(avant + "\xff" + apres).starts_with("invalid unicode code point"));
    // A refused byte, then the closing quote further on in the same step or the next.
    for (size_t j = 0; j < k; ++j) {
      std::string corps = avant;
      corps[j] = '\xff';
      EXPECT_TRUE(lue(corps).starts_with("invalid unicode code point")) << j;
      corps[j] = '\x80';
      EXPECT_TRUE(lue(corps + "\"" + apres).starts_with("invalid unicode code point")) << j;
    }
  }
  EXPECT_EQ(lue(std::string(LONGUEUR, 'a') + "\\"),
            "EOF while parsing a string at line 1 column 23");
}

}  // namespace
}  // namespace vidu::json
