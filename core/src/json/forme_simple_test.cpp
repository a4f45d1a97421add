#include "json/forme_simple.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/lecteur.h"

namespace vidu::json {
namespace {

// The plain integer against the general walk's integer (`lire_i32`), on the same text, each
// followed by the separator `apres` as in a row (what follows a plain integer is the next step's
// to check): when the plain steps take it, the general walk takes it too, with the same value, up
// to the same byte. Returns what the plain steps did: "-" when they declined, else the value.
std::string comparer_entier(std::string_view texte, char apres) {
  Lecteur simple(texte);
  int32_t valeur = 0;
  if (!simple.simple().i32(valeur) || !simple.simple().car(apres)) return "-";
  Lecteur general(texte);
  int32_t lue = 0;
  EXPECT_TRUE(general.lire_i32(lue)) << decrire(texte, general.erreur());
  EXPECT_TRUE(general.simple().car(apres));
  EXPECT_EQ(lue, valeur);
  EXPECT_EQ(general.marque(), simple.marque());
  return std::to_string(valeur);
}

// The two integer rules side by side on every text of up to five bytes over the bytes that
// matter to a number (digits, sign, point, exponent, a space), each followed by a separator as
// in a row: a plain integer the general walk would read otherwise (a leading zero, "-0", a
// fraction, an exponent, a sign it does not take) fails here.
TEST(FormeSimple, EntierLuCommeLeParcoursGeneralSurTousLesTextesCourts) {
  constexpr std::string_view OCTETS = "0159-.eE+ ";
  std::vector<std::string> textes = {""};
  size_t debut = 0;
  for (int longueur = 1; longueur <= 5; ++longueur) {
    const size_t fin = textes.size();
    for (size_t i = debut; i < fin; ++i) {
      for (const char c : OCTETS) textes.push_back(textes[i] + c);
    }
    debut = fin;
  }
  size_t pris = 0;
  for (const std::string& t : textes) {
    SCOPED_TRACE(t);
    if (comparer_entier(t + ",", ',') != "-") ++pris;
  }
  // The plain step is not idle: every digit string without a leading zero is its own.
  EXPECT_GT(pris, 1000U);
}

// Widths at the edges of the nine digits the plain step reads and of 32 and 64 bits.
TEST(FormeSimple, EntierAuxLimitesDeLargeur) {
  const struct {
    const char* texte;
    const char* simple;
  } cas[] = {
      {"999999999", "999999999"},
      {"-999999999", "-999999999"},
      {"100000000", "100000000"},
      {"1000000000", "-"},
      {"2147483647", "-"},
      {"-2147483648", "-"},
      {"2147483648", "-"},
      {"18446744073709551616", "-"},
      {"000000001", "-"},
      {"-0", "-"},
      {"0", "0"},
      {"-1", "-1"},
      {" \t\r\n7", "7"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(comparer_entier(std::string(c.texte) + "]", ']'), c.simple);
  }
}

}  // namespace
}  // namespace vidu::json
