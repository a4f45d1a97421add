// The rows that make the bulk of a norms file (integer arrays, lists of conversion rows, index
// rows), each read by a step that has two ways: `simple`, the plain form (json/forme_simple.h),
// which reads the row written plainly in straight lines or returns false without a fault; and
// `general`, the general walk, which reads any layout the format allows and places its faults.
// `lire` tries the first and goes back to the second. The decoder reads its rows through them;
// the fuzz target (forme_simple_fuzz) and the decoder's tests compare the two ways on any text:
// what `simple` accepts, `general` accepts with the same values, ending at the same place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "json/forme_simple.h"
#include "json/lecteur.h"
#include "normes/normes.h"

namespace vidu::normes {

// An array of exactly `n` signed 32-bit integers: a conversion row, an interval. `attendu`
// names it in the general walk's faults.
struct PasEntiers {
  static constexpr int NIVEAUX = 1;  // the array
  int32_t* sortie;
  uint32_t n;
  std::string_view attendu;
  [[nodiscard]] bool simple(json::FormeSimple f) const { return f.entiers(sortie, n); }
  [[nodiscard]] bool general(json::Lecteur& lecteur) const;
};

// A band's list of conversion rows.
struct PasLignesConversion {
  static constexpr int NIVEAUX = 2;  // the list, then each row
  std::vector<LigneConversion>& lignes;
  [[nodiscard]] bool simple(json::FormeSimple f) const;
  // Starts from an empty list (the plain form may have read some rows before it stopped).
  [[nodiscard]] bool general(json::Lecteur& lecteur) const;
};

// A row of an index table; its plain form is the object of the four fields in their order.
struct PasLigneIndice {
  static constexpr int NIVEAUX = 2;  // the object, then each interval
  LigneIndice& ligne;
  [[nodiscard]] bool simple(json::FormeSimple f) const;
  [[nodiscard]] bool general(json::Lecteur& lecteur) const;
};

// Reads with the step's plain form when `Pas::NIVEAUX` more levels of nesting are allowed here
// and the text at hand is written plainly; otherwise goes back and reads the same text with its
// general walk. The general walks are functions of their own, never inlined: the page's engines
// compile a function when it is first called, and a norms file written plainly never calls them.
template <class Pas>
[[nodiscard]] bool lire(json::Lecteur& lecteur, const Pas& pas) {
  const size_t marque = lecteur.marque();
  if (lecteur.profondeur_libre(Pas::NIVEAUX) && pas.simple(lecteur.simple())) return true;
  lecteur.revenir(marque);
  return pas.general(lecteur);
}

}  // namespace vidu::normes
