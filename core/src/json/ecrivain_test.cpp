#include "json/ecrivain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "essai/ecriture_indentee.h"

namespace vidu::json {
namespace {

using essai::ecrire_indente;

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

// The pieces a writer without a `Valeur` uses give what the whole writer gives.
TEST(EcrireIndente, UnObjetDeChainesEcritSansValeur) {
  for (const std::vector<MembreTexte>& membres :
       {std::vector<MembreTexte>{}, std::vector<MembreTexte>{{"a", "x"}, {"b\"", "é\n"}}}) {
    Valeur::Objet objet;
    for (const auto& [cle, texte] : membres) {
      objet.push_back({std::string(cle), Valeur{std::string(texte)}});
    }
    std::string ecrit;
    ecrire_objet_de_chaines(ecrit, membres, 0);
    EXPECT_EQ(ecrit, ecrire_indente(Valeur{objet}));
    std::string dans_un_objet = "{\n";
    ecrire_cle(dans_un_objet, "o", 1);
    ecrire_objet_de_chaines(dans_un_objet, membres, 1);
    dans_un_objet += "\n}";
    EXPECT_EQ(dans_un_objet, ecrire_indente(Valeur{Valeur::Objet{{"o", Valeur{objet}}}}));
  }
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

// Long texts are scanned eight bytes at a time: every byte value, at every place of a word and
// beside bytes from 0x80 (which must never pass for one to escape), is written as alone.
TEST(EcrireChaine, ChaqueOctetAChaquePlaceDUnTexteLong) {
  for (int octet = 0; octet < 256; ++octet) {
    std::string seul = "x";
    ecrire_chaine(seul, std::string(1, static_cast<char>(octet)));
    const std::string attendu = seul.substr(2, seul.size() - 3);  // without "x\"" and "\""
    for (const char voisin : {'a', '\xff', '\x80', '\x9f', '\xa2'}) {
      for (size_t place = 0; place < 17; ++place) {
        std::string texte(24, voisin);
        texte[place] = static_cast<char>(octet);
        std::string ecrit;
        ecrire_chaine(ecrit, texte);
        ASSERT_EQ(ecrit, "\"" + std::string(place, voisin) + attendu +
                             std::string(23 - place, voisin) + "\"")
            << "octet " << octet << " à la place " << place;
      }
    }
  }
}

}  // namespace
}  // namespace vidu::json
