// Any bytes read by the plain form's steps and by the general walk from the same place: what a
// plain step accepts, the general walk accepts too, with the same values, ending at the same
// place (the decoder relies on it to read plainly written files in one pass). The first byte
// picks the step; the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "json/lecteur.h"

namespace {

using vidu::json::Lecteur;

// `n` integers: the plain array against `tableau` + `lire_i32`.
void entiers(std::string_view texte, size_t n) {
  int32_t simples[4] = {};
  Lecteur a(texte);
  if (!a.simple().simple_entiers(simples, n)) return;
  int32_t lus[4] = {};
  Lecteur b(texte);
  int c = 0;
  const bool lu =
      b.debut(c) && c == '[' &&
      b.tableau([&](size_t i) { return b.lire_i32(lus[i]); }, [&](size_t k) { return k == n; }, n);
  if (!lu || b.marque() != a.marque()) std::abort();
  for (size_t i = 0; i < n; ++i) {
    if (lus[i] != simples[i]) std::abort();
  }
}

// A string: the plain one against `lire_texte`.
void chaine(std::string_view texte) {
  Lecteur a(texte);
  std::string_view simple;
  if (!a.simple().simple_chaine(simple)) return;
  Lecteur b(texte);
  std::string lue;
  if (!b.lire_texte(lue) || lue != simple || b.marque() != a.marque()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  if (taille == 0) return 0;
  const std::string_view texte(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
  const unsigned choix = donnees[0] % 5;
  if (choix < 4) {
    entiers(texte, choix + 1);
  } else {
    chaine(texte);
  }
  return 0;
}
