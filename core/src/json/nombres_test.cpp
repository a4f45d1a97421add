#include "json/nombres.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vidu::json {
namespace {

TEST(Nombres, EcrireF64) {
  const struct {
    double x;
    const char* attendu;
  } cas[] = {
      {2, "2"}, {2.5, "2.5"}, {0.1 + 0.2, "0.30000000000000004"}, {-0.0, "-0"},
      {1e21, "1000000000000000000000"}, {1e-7, "0.0000001"}, {-12.25, "-12.25"},
      // 16 digits are enough for these powers of two; the nearest 16-digit decimal is not.
      {0x1p-24, "0.00000005960464477539063"}, {0x1p-44, "0.00000000000005684341886080802"},
      {0x1p89, "618970019642690200000000000"}, {-0x1p122, "-5316911983139664000000000000000000000"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.attendu);
    EXPECT_EQ(ecrire_f64(c.x), c.attendu);
  }
}

TEST(Nombres, TexteNombreJson) {
  const struct {
    const char* nombre;
    const char* attendu;
  } cas[] = {
      {"12", "12"}, {"-3", "-3"}, {"-0", "-0.0"}, {"1E2", "100.0"}, {"12.50", "12.5"},
      {"1e16", "1e+16"}, {"1e-6", "1e-6"}, {"18446744073709551616", "1.8446744073709552e+19"},
      {"abc", "abc"}, {"1.", "1."}, {"", ""},
      // Powers of two whose shortest decimal is not the nearest one of its length.
      {"5.9604644775390625e-8", "5.960464477539063e-8"},
      {"6.1897001964269014e+26", "6.189700196426902e+26"},
      {"7.120236347223045e-307", "7.120236347223045e-307"},
      {"6.386688990511104e+293", "6.386688990511104e+293"},
      {"-5.684341886080801486968994140625e-14", "-5.684341886080802e-14"},
      {"4.9406564584124654e-324", "5e-324"}, {"1.7976931348623157e308", "1.7976931348623157e+308"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(texte_nombre_json(c.nombre), c.attendu);
  }
}

// The digits of `ecrire_flottant`, without point, exponent, leading or trailing zeros.
std::string chiffres_ecrits(double x) {
  std::string chiffres;
  for (const char c : ecrire_flottant(x)) {
    if (c == 'e') break;
    if (c >= '0' && c <= '9' && (c != '0' || !chiffres.empty())) chiffres += c;
  }
  while (!chiffres.empty() && chiffres.back() == '0') chiffres.pop_back();
  return chiffres;
}

// The shortest round-trip digits as the standard library finds them.
std::string chiffres_standard(double x) {
  char tampon[64];
  const auto fin =
      std::to_chars(tampon, tampon + sizeof tampon, std::fabs(x), std::chars_format::scientific).ptr;
  std::string chiffres;
  for (const char* p = tampon; p != fin && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') chiffres += *p;
  }
  while (chiffres.size() > 1 && chiffres.back() == '0') chiffres.pop_back();
  return chiffres;
}

TEST(Nombres, ChiffresLesPlusCourts) {
  // Every power of two of the double range, then doubles of random bits.
  std::vector<double> valeurs;
  for (int e = -1074; e <= 1023; ++e) valeurs.push_back(std::ldexp(1.0, e));
  std::mt19937_64 hasard(14);
  while (valeurs.size() < 2098 + 20000) {
    const uint64_t bits = hasard();
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x) && x != 0) valeurs.push_back(x);
  }
  int fautes = 0;
  for (const double x : valeurs) {
    const std::string ecrit = ecrire_flottant(x);
    if (chiffres_ecrits(x) != chiffres_standard(x) || std::strtod(ecrit.c_str(), nullptr) != x) {
      if (++fautes <= 5) ADD_FAILURE() << ecrit << " au lieu des chiffres " << chiffres_standard(x);
    }
  }
  EXPECT_EQ(fautes, 0);
}

TEST(Nombres, IndependantsDeLaLocale) {
  // A host that adopts a French locale must not turn points into commas.
  const char* ancienne = std::setlocale(LC_NUMERIC, nullptr);
  const std::string sauvegarde = ancienne != nullptr ? ancienne : "C";
  if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) GTEST_SKIP() << "locale fr_FR absente";
  EXPECT_EQ(ecrire_f64(12.5), "12.5");
  EXPECT_EQ(texte_nombre_json("2.25e1"), "22.5");
  EXPECT_EQ(valeur_nombre_json("0.5"), 0.5);
  std::setlocale(LC_NUMERIC, sauvegarde.c_str());
}

}  // namespace
}  // namespace vidu::json
