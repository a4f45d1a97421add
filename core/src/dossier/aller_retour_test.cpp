// Written then read back, any case file comes back unchanged and without a warning.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "dossier/ecriture.h"
#include "dossier/lecture.h"

namespace vidu::dossier {
namespace {

void ajouter_utf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

class Generateur {
 public:
  explicit Generateur(uint32_t graine) : alea_(graine) {}

  Dossier dossier() {
    Dossier d;
    for (const ChampPatient& champ : CHAMPS_PATIENT) d.patient.*champ.membre = texte_libre();
    d.patient.dateNaissance = date();
    d.patient.dateTest = date();
    d.patient.sexe = choisir({"", "M", "F"});
    for (const auto& info : vocabulaire::SUBTESTS) {
      const auto max = static_cast<uint32_t>(info.brute_max);
      if (entre(0, 2) == 0) d.notesBrutes[info.subtest] = entier(0, max);
      if (entre(0, 3) == 0) d.notesStandard[info.subtest] = entier(1, 19);
    }
    return d;
  }

 private:
  uint32_t entre(uint32_t min, uint32_t max) {
    return std::uniform_int_distribution<uint32_t>(min, max)(alea_);
  }

  std::string choisir(std::initializer_list<const char*> textes) {
    return *(textes.begin() + entre(0, static_cast<uint32_t>(textes.size() - 1)));
  }

  // Any Unicode text, weighted towards what a writer must escape or keep intact.
  std::string texte_libre() {
    std::string s;
    if (entre(0, 3) == 0) return s;
    const uint32_t longueur = entre(1, 40);
    for (uint32_t i = 0; i < longueur; ++i) {
      char32_t c = 0;
      switch (entre(0, 9)) {
        case 0: c = entre(0, 0x1F); break;                       // controls, line breaks
        case 1: c = U"\"\\/'«»—\u00a0\u2028\u3000 "[entre(0, 10)]; break;
        case 2: c = entre(0x80, 0x7FF); break;                   // accents and beyond
        case 3: c = entre(0x800, 0xD7FF); break;
        case 4: c = entre(0xE000, 0xFFFF); break;
        case 5: c = entre(0x1F300, 0x1FAFF); break;              // emoji
        case 6: c = entre(0x10000, 0x10FFFF); break;
        default: c = entre(0x20, 0x7F); break;
      }
      ajouter_utf8(s, c);
    }
    return s;
  }

  std::string chiffres(uint32_t n) {
    std::string s;
    for (uint32_t i = 0; i < n; ++i) s += static_cast<char>('0' + entre(0, 9));
    return s;
  }

  std::string date() {
    return entre(0, 3) == 0 ? "" : chiffres(4) + "-" + chiffres(2) + "-" + chiffres(2);
  }

  // An in-bounds unsigned text, sometimes with a plus sign or leading zeros.
  std::string entier(uint32_t min, uint32_t max) {
    std::string s = entre(0, 4) == 0 ? "+" : "";
    s += std::string(entre(0, 3) == 0 ? entre(1, 3) : 0, '0');
    return s + std::to_string(entre(min, max));
  }

  std::mt19937 alea_;
};

TEST(AllerRetour, LireCeQuiAEteEcritRendLeMemeDossier) {
  for (uint32_t graine = 1; graine <= 400; ++graine) {
    SCOPED_TRACE(graine);
    const Dossier d = Generateur(graine).dossier();
    const std::string texte = ecrire_dossier(d);
    const auto r = lire_dossier(texte);
    ASSERT_TRUE(r) << texte;
    EXPECT_EQ(r->dossier, d) << texte;
    EXPECT_TRUE(r->avertissements.empty()) << texte;
    EXPECT_EQ(ecrire_dossier(r->dossier), texte);
  }
}

TEST(AllerRetour, DossierVideRelu) {
  const auto r = lire_dossier(ecrire_dossier(Dossier{}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->dossier, Dossier{});
  EXPECT_TRUE(r->avertissements.empty());
}

}  // namespace
}  // namespace vidu::dossier
