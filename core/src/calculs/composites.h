// Primary index scores (A.2-A.6) and the full-scale score (A.7, prorated through A.8).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calculs/conversion.h"
#include "normes/normes.h"
#include "vocabulaire/indices.h"

namespace vidu::calculs {

// One computed composite: a primary index, or an additional index.
struct ResultatIndice {
  vocabulaire::Indice composite = vocabulaire::Indice::ICV;
  int32_t somme = 0;
  normes::LigneIndice ligne;
  friend bool operator==(const ResultatIndice&, const ResultatIndice&) = default;
};

// ICV, IVS, IRF, IMT, IVT in this order; none where a score or a table row is missing.
using ResultatsPrimaires = std::array<std::optional<ResultatIndice>, 5>;

struct ResultatQit {
  normes::LigneIndice ligne;
  int32_t somme = 0;       // the sum looked up in A.7 (from A.8 when prorated)
  bool proratise = false;  // exactly one of the seven full-scale subtests had no score
  std::optional<vocabulaire::Subtest> subtestManquant;
  friend bool operator==(const ResultatQit&, const ResultatQit&) = default;
};

// The five primary indices, each computed on its own.
[[nodiscard]] ResultatsPrimaires indices_primaires(const normes::Normes& normes,
                                                   const NotesRetenues& notes);

// The full-scale score, or none when two or more of its subtests, or a needed row, are missing.
[[nodiscard]] std::optional<ResultatQit> qit(const normes::Normes& normes, const NotesRetenues& notes);

// The composite summing the scores of `indice`'s subtests, looked up in `table`; none when a
// score or the row is missing. Shared by the primary and the additional indices.
[[nodiscard]] std::optional<ResultatIndice> indice_compose(const normes::TableIndice& table,
                                                           vocabulaire::Indice indice,
                                                           const NotesRetenues& notes);

// The sum written as a table key: decimal digits, no sign, no leading zero.
[[nodiscard]] std::string cle_somme(int32_t somme);

}  // namespace vidu::calculs
