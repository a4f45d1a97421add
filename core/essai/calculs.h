// Small builders for the scoring engine's tests: rows, retained scores, primary results.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "calculs/composites.h"
#include "calculs/conversion.h"
#include "normes/normes.h"

namespace vidu::essai {

using vocabulaire::Indice;
using vocabulaire::Subtest;
using vocabulaire::rang;

// A row whose percentile and intervals are derived from the score, so rows are told apart.
inline normes::LigneIndice ligne(int32_t indice) {
  return normes::LigneIndice{indice, std::to_string(indice - 50), {indice - 6, indice + 6},
                             {indice - 7, indice + 7}};
}

inline normes::LigneIndice ligne(int32_t indice, int32_t bas95, int32_t haut95) {
  normes::LigneIndice l = ligne(indice);
  l.ic95 = {bas95, haut95};
  return l;
}

// Retained scores with only the given subtests filled.
inline calculs::NotesRetenues notes(std::initializer_list<std::pair<Subtest, int32_t>> remplies) {
  calculs::NotesRetenues n{};
  for (const auto& [s, v] : remplies) n[rang(s)] = v;
  return n;
}

// Primary results with the given scores (none for the others), sums left at 0.
inline calculs::ResultatsPrimaires primaires(std::initializer_list<std::pair<Indice, int32_t>> scores) {
  calculs::ResultatsPrimaires r{};
  for (const auto& [indice, score] : scores) {
    r[static_cast<std::size_t>(indice)] = calculs::ResultatIndice{indice, 0, ligne(score)};
  }
  return r;
}

}  // namespace vidu::essai
