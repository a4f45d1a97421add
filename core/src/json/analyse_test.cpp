/*
 * Tests `analyser` on a value whose repeated keys, number texts and escapes must all be kept. It
 * also covers the nesting limit, the exact description and position of each kind of fault, and
 * exponents too large for a double on zero or tiny values.
 */
#include "json/analyse.h"

#include <gtest/gtest.h>

#include <string>

namespace vidu::json {
namespace {

// Returns "ok" on success, so that faults and successes can be compared as plain strings.
std::string lire_erreur(std::string_view texte) {
  const auto resultat = analyser(texte);
  return resultat ? "ok" : resultat.erreur();
}

TEST(Analyser, GardeLesMembresLesNombresEtLesChaines) {
  // Both "a" members are kept in order. "1.50" and "-0" keep their text. The escaped surrogate
  // pair becomes one four-byte UTF-8 character.
  const auto resultat = analyser(R"( {"a": 1.50, "a": [true, null, -0], "b": "\u00e9\ud83d\ude00\n"} )");
  ASSERT_TRUE(resultat) << resultat.erreur();
  const Valeur attendue{Valeur::Objet{
      {"a", Valeur{Nombre{"1.50"}}},
      {"a", Valeur{Valeur::Tableau{Valeur{true}, Valeur{}, Valeur{Nombre{"-0"}}}}},
      {"b", Valeur{std::string("é\xF0\x9F\x98\x80\n")}},
  }};
  EXPECT_EQ(*resultat, attendue);
}

TEST(Analyser, ProfondeurLimiteeA127) {
  const auto imbriquer = [](size_t n) { return std::string(n, '[') + std::string(n, ']'); };
  EXPECT_EQ(lire_erreur(imbriquer(127)), "ok");
  // 127 nested arrays pass, and the 128th opening bracket, at column 128, is refused.
  EXPECT_EQ(lire_erreur(imbriquer(128)), "recursion limit exceeded at line 1 column 128");
  // With a million "{", the second byte already fails the key check before the depth limit
  // matters. With a million "[", reading stops at the limit instead of running through the whole
  // text.
  EXPECT_EQ(lire_erreur(std::string(1'000'000, '{')), "key must be a string at line 1 column 2");
  EXPECT_EQ(lire_erreur(std::string(1'000'000, '[')), "recursion limit exceeded at line 1 column 128");
}

TEST(Analyser, FautesDecritesEnEntier) {
  const struct {
    const char* texte;
    const char* attendu;
  } cas[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"nul", "EOF while parsing a value at line 1 column 3"},
      {"nulx", "expected ident at line 1 column 4"},
      {"01", "invalid number at line 1 column 2"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"-x", "invalid number at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1.e5", "invalid number at line 1 column 3"},
      {"1e", "EOF while parsing a value at line 1 column 2"},
      {"1e+x", "invalid number at line 1 column 4"},
      {"1e400", "number out of range at line 1 column 5"},
      {"1e99999999999", "number out of range at line 1 column 12"},
      {"\"a\\x\"", "invalid escape at line 1 column 4"},
      {"\"\\u12G4\"", "invalid escape at line 1 column 7"},
      {"\"\\u12", "EOF while parsing a string at line 1 column 5"},
      {"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\xc3\x28\"", "invalid unicode code point at line 1 column 4"},
      {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 5"},
      {"1 2", "trailing characters at line 1 column 3"},
      {"[\n\n  x]", "expected value at line 3 column 3"},
      {"[\r\r x]", "expected value at line 1 column 5"},
      {"[1,\n", "EOF while parsing a value at line 2 column 0"},
      {"{\"é\" x", "expected `:` at line 1 column 7"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(lire_erreur(c.texte), c.attendu);
  }
}

TEST(Analyser, ExposantsExtremes) {
  // Zero stays zero whatever its exponent; a tiny value is zero, not a fault.
  for (const char* texte : {"0e99999999999", "-1e-99999999999", "1e-400", "0.000e400"}) {
    SCOPED_TRACE(texte);
    const auto resultat = analyser(texte);
    ASSERT_TRUE(resultat) << resultat.erreur();
    EXPECT_EQ(*resultat, (Valeur{Nombre{texte}}));
  }
}

}  // namespace
}  // namespace vidu::json
