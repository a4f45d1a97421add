#include "json/ecrivain.h"

#include <gtest/gtest.h>

#include <string>

namespace vidu::json {
namespace {

Valeur chaine(const char* s) { return Valeur{std::string(s)}; }
Valeur nombre(const char* s) { return Valeur{Nombre{s}}; }

TEST(EcrireIndente, ClesEnOrdreDesOctetsAChaqueNiveau) {
  // "é" (0xC3 0xA9) sorts after every ASCII key; upper case before lower case; a repeated key
  // keeps its place among equals.
  const Valeur v{Valeur::Objet{
      {"é", nombre("1")},
      {"b", Valeur{Valeur::Objet{{"z", Valeur{}}, {"Z", Valeur{true}}}}},
      {"a", chaine("premier")},
      {"B", Valeur{Valeur::Tableau{}}},
      {"a", chaine("second")},
      {"c", Valeur{Valeur::Tableau{nombre("-1.5e3"), Valeur{false}, Valeur{Valeur::Objet{}}}}},
  }};
  EXPECT_EQ(ecrire_indente(v), R"({
  "B": [],
  "a": "premier",
  "a": "second",
  "b": {
    "Z": true,
    "z": null
  },
  "c": [
    -1.5e3,
    false,
    {}
  ],
  "é": 1
})");
}

TEST(EcrireChaine, Echappements) {
  const struct {
    std::string texte;
    std::string ecrit;
  } cas[] = {
      {"", R"("")"},
      {"\"\\/", R"("\"\\/")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\x00\x01\x0b\x1f", 4), R"("\u0000\u0001\u000b\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"é « » — \u2028 🙂", "\"é « » — \u2028 🙂\""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ecrit);
    std::string sortie = "x";
    ecrire_chaine(sortie, c.texte);
    EXPECT_EQ(sortie, "x" + c.ecrit);
  }
}

}  // namespace
}  // namespace vidu::json
