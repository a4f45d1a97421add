/*
 * Chooses one standard score per subtest. When norms and a band are given, the typed raw score is
 * read and searched in the band's A.1 rows. If that fails at any step, the directly typed standard
 * score is read instead. A.1 is reached by subtest code and then band label. The same lookup gives
 * the raw-score ceiling, which falls back to the subtest's own maximum.
 */
#include "calculs/conversion.h"

#include <string_view>
#include <vector>

#include "vocabulaire/note_tapee.h"

namespace vidu::calculs {

using vocabulaire::InfoSubtest;
using vocabulaire::SUBTESTS;
using vocabulaire::Subtest;
using vocabulaire::Tranche;
using vocabulaire::brute_a_convertir;
using vocabulaire::brute_max;
using vocabulaire::lire_note_tapee;
using vocabulaire::rang;
using vocabulaire::standard_retenue;

namespace {

// The A.1 rows of the subtest for the band, or null when the subtest or the band is absent.
const std::vector<normes::LigneConversion>* lignes_a1(const normes::Normes& normes,
                                                      const Tranche& tranche, Subtest subtest) {
  // A.1 is nested: subtest code, then band label, then an ordered list of rows.
  const auto& a1 = normes.tables.a1;
  const auto parSubtest = a1.find(std::string(code(subtest)));
  if (parSubtest == a1.end()) return nullptr;
  const auto parTranche = parSubtest->second.find(std::string(tranche.libelle()));
  if (parTranche == parSubtest->second.end()) return nullptr;
  return &parTranche->second;
}

template <class Map>
const std::string* entree(const Map& notes, Subtest subtest) {
  const auto it = notes.find(subtest);
  return it == notes.end() ? nullptr : &it->second;
}

// The raw score converted through A.1, or none when anything needed is missing.
std::optional<int32_t> note_convertie(const normes::Normes* normes,
                                      const std::optional<Tranche>& tranche,
                                      const std::string* brute, Subtest subtest) {
  if (normes == nullptr || !tranche || brute == nullptr) return std::nullopt;
  // The text is read by lire_note_tapee and then checked by brute_a_convertir. The tests show that
  // spaces and a leading "+" are accepted, while decimals and words give none here.
  const std::optional<int32_t> valeur = brute_a_convertir(lire_note_tapee(*brute));
  if (!valeur) return std::nullopt;
  const auto* lignes = lignes_a1(*normes, *tranche, subtest);
  if (lignes == nullptr) return std::nullopt;
  // Rows are scanned in order and the first range holding the value wins, so overlapping rows
  // resolve to the earlier one. A value outside every row gives none.
  for (const normes::LigneConversion& ligne : *lignes) {
    if (ligne.brute_min <= *valeur && *valeur <= ligne.brute_max) return ligne.note_standard;
  }
  return std::nullopt;
}

// The directly entered score when it reads as a standard score.
std::optional<int32_t> note_directe(const std::string* standard) {
  if (standard == nullptr) return std::nullopt;
  return standard_retenue(lire_note_tapee(*standard));
}

}  // namespace

NotesRetenues convertir_notes(const normes::Normes* normes, const std::optional<Tranche>& tranche,
                              const std::map<Subtest, std::string>& notesBrutes,
                              const std::map<Subtest, std::string>& notesStandard) {
  NotesRetenues notes{};
  for (const InfoSubtest& s : SUBTESTS) {
    std::optional<int32_t> note =
        note_convertie(normes, tranche, entree(notesBrutes, s.subtest), s.subtest);
    // The direct entry is consulted only when conversion gave nothing, so a convertible raw score
    // overrides it.
    if (!note) note = note_directe(entree(notesStandard, s.subtest));
    notes[rang(s.subtest)] = note;
  }
  return notes;
}

int32_t plafond_brut(const normes::Normes* normes, const std::optional<Tranche>& tranche,
                     Subtest subtest) {
  if (normes != nullptr && tranche) {
    const auto* lignes = lignes_a1(*normes, *tranche, subtest);
    // The ceiling is the last row's brute_max as stored, not the largest bound over all rows. An
    // empty row list falls through rather than calling back() on it.
    if (lignes != nullptr && !lignes->empty()) return lignes->back().brute_max;
  }
  // This fallback also covers a missing norm set, a missing band, a missing subtest table and an
  // empty band.
  return brute_max(subtest);
}

}  // namespace vidu::calculs
