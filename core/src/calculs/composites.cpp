/*
 * Turns the retained standard scores into composite scores. An index adds up its subtests' scores
 * and looks the sum up, written as a decimal key, in its norm table. The primary indices run that
 * path once per index and table. The full-scale score adds the seven full-scale subtests, and when
 * exactly one is missing it maps the six-score sum through A.8 before the A.7 lookup. Sums are
 * kept in 64 bits and narrowed to int32_t, and an out-of-range sum yields none.
 */
#include "calculs/composites.h"

#include <cstdint>
#include <limits>
#include <span>

#include "normes/recherche.h"

namespace vidu::calculs {

using vocabulaire::INDICES_PRIMAIRES;
using vocabulaire::Indice;
using vocabulaire::SUBTESTS_QIT;
using vocabulaire::Subtest;
using vocabulaire::rang;

namespace {

// Narrowing with a range check, so a sum such as 7 × 2,000,000,000 becomes none instead of
// wrapping.
std::optional<int32_t> dans_i32(int64_t x) {
  if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(x);
}

// The row of `table` under the sum key of `somme`, or null.
const normes::LigneIndice* ligne_de(const normes::TableIndice& table, int32_t somme) {
  // The key comes from cle_somme, so a padded key such as "07" never matches the sum 7.
  const auto it = table.find(cle_somme(somme));
  return it == table.end() ? nullptr : &it->second;
}

// The sum of the subtests' scores, or none when one of them has no score.
// Summed in 64 bits: scores from unchecked norms could overflow; such a sum has no row.
std::optional<int32_t> somme_complete(const NotesRetenues& notes, std::span<const Subtest> liste) {
  int64_t somme = 0;
  for (const Subtest s : liste) {
    // Scores are indexed by rang(s). A single missing score makes the whole sum none, with no
    // prorating here.
    const std::optional<int32_t>& note = notes[rang(s)];
    if (!note) return std::nullopt;
    somme += *note;
  }
  return dans_i32(somme);
}

}  // namespace

std::string cle_somme(int32_t somme) { return std::to_string(somme); }

std::optional<ResultatIndice> indice_compose(const normes::TableIndice& table, Indice indice,
                                             const NotesRetenues& notes) {
  // The subtest list comes from subtests(indice), so each index picks its own members out of the
  // same score array.
  const std::optional<int32_t> somme = somme_complete(notes, subtests(indice));
  if (!somme) return std::nullopt;
  const normes::LigneIndice* ligne = ligne_de(table, *somme);
  if (ligne == nullptr) return std::nullopt;
  return ResultatIndice{indice, *somme, *ligne};
}

ResultatsPrimaires indices_primaires(const normes::Normes& normes, const NotesRetenues& notes) {
  ResultatsPrimaires resultats{};
  // resultats[i] lines up with INDICES_PRIMAIRES[i]. When an index has no table its slot stays
  // none, and the other indices are still computed.
  for (std::size_t i = 0; i < INDICES_PRIMAIRES.size(); ++i) {
    const Indice indice = INDICES_PRIMAIRES[i];
    const normes::TableIndice* table = normes::table_indice(normes.tables, indice);
    if (table == nullptr) continue;
    resultats[i] = indice_compose(*table, indice, notes);
  }
  return resultats;
}

std::optional<ResultatQit> qit(const normes::Normes& normes, const NotesRetenues& notes) {
  int64_t total = 0;
  std::optional<Subtest> manquant;
  // Only the full-scale subtests are read, so scores of other subtests leave the result unchanged.
  for (const Subtest s : SUBTESTS_QIT) {
    const std::optional<int32_t>& note = notes[rang(s)];
    if (note) {
      total += *note;
    } else if (manquant) {
      // A second missing subtest ends the computation, since prorating covers only one.
      return std::nullopt;  // prorating covers one missing subtest only
    } else {
      manquant = s;
    }
  }
  std::optional<int32_t> somme = dans_i32(total);
  if (!somme) return std::nullopt;
  if (manquant) {
    const auto it = normes.tables.a8.find(cle_somme(*somme));
    // A.8 maps the six-score sum to the sum used in A.7. For example, six scores adding up to 56
    // map to 64.
    if (it == normes.tables.a8.end()) return std::nullopt;
    somme = it->second;
  }
  const normes::LigneIndice* ligne = ligne_de(normes.tables.a7, *somme);
  if (ligne == nullptr) return std::nullopt;
  // somme holds the A.7 key actually used, which is the prorated value when one subtest was
  // missing.
  return ResultatQit{*ligne, *somme, manquant.has_value(), manquant};
}

}  // namespace vidu::calculs
