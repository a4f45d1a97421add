// Any bytes read by each plain-form step and by the general walk from the same place: what a
// plain step accepts, the general walk accepts too, with the same values, ending at the same
// place (the decoder relies on it to read plainly written files in one pass). The first byte
// picks the step (an array of one to four integers, a string, a list of conversion rows, an
// index row); the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "json/forme_simple.h"
#include "json/lecteur.h"
#include "normes/lignes.h"
#include "normes/normes.h"

namespace {

using vidu::json::Lecteur;

// The step read plainly by `a`, then by its general walk by `b` over the same text; `pareils`
// compares what each read.
template <class Pas, class Pareils>
void comparer(std::string_view texte, const Pas& simple, const Pas& general, Pareils pareils) {
  Lecteur a(texte);
  if (!simple.simple(a.simple())) return;
  Lecteur b(texte);
  if (!general.general(b) || b.marque() != a.marque() || !pareils()) std::abort();
}

void entiers(std::string_view texte, uint32_t n) {
  int32_t simples[4] = {};
  int32_t lus[4] = {};
  comparer(texte, vidu::normes::PasEntiers{simples, n, "an array"},
           vidu::normes::PasEntiers{lus, n, "an array"}, [&] {
             for (uint32_t i = 0; i < n; ++i) {
               if (lus[i] != simples[i]) return false;
             }
             return true;
           });
}

// A string: the plain one against `lire_texte`.
void chaine(std::string_view texte) {
  Lecteur a(texte);
  std::string_view simple;
  if (!a.simple().chaine(simple)) return;
  Lecteur b(texte);
  std::string lue;
  if (!b.lire_texte(lue) || lue != simple || b.marque() != a.marque()) std::abort();
}

void lignes_conversion(std::string_view texte) {
  std::vector<vidu::normes::LigneConversion> simples;
  std::vector<vidu::normes::LigneConversion> lues;
  comparer(texte, vidu::normes::PasLignesConversion{simples},
           vidu::normes::PasLignesConversion{lues}, [&] { return lues == simples; });
}

void ligne_indice(std::string_view texte) {
  vidu::normes::LigneIndice simple;
  vidu::normes::LigneIndice lue;
  comparer(texte, vidu::normes::PasLigneIndice{simple}, vidu::normes::PasLigneIndice{lue},
           [&] { return lue == simple; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  if (taille == 0) return 0;
  const std::string_view texte(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
  const unsigned choix = donnees[0] % 7;
  if (choix < 4) {
    entiers(texte, choix + 1);
  } else if (choix == 4) {
    chaine(texte);
  } else if (choix == 5) {
    lignes_conversion(texte);
  } else {
    ligne_indice(texte);
  }
  return 0;
}
