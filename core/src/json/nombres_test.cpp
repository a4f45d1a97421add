#include "json/nombres.h"

#include <gtest/gtest.h>

#include <clocale>

namespace vidu::json {
namespace {

TEST(Nombres, EcrireF64) {
  const struct {
    double x;
    const char* attendu;
  } cas[] = {
      {2, "2"}, {2.5, "2.5"}, {0.1 + 0.2, "0.30000000000000004"}, {-0.0, "-0"},
      {1e21, "1000000000000000000000"}, {1e-7, "0.0000001"}, {-12.25, "-12.25"},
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
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(texte_nombre_json(c.nombre), c.attendu);
  }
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
