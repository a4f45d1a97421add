/*
 * Reads a typed score once into its trimmed text plus an unsigned and a signed integer reading.
 * Each consumer's rule then only combines those three results.
 */
#include "vocabulaire/note_tapee.h"

#include "commun/texte.h"

namespace vidu::vocabulaire {

NoteTapee lire_note_tapee(std::string_view tape) {
  NoteTapee note;
  note.texte = rogner(tape);
  note.naturel = lire_entier_non_signe(note.texte);
  note.relatif = lire_entier_signe(note.texte);
  return note;
}

bool standard_saisissable(const NoteTapee& note) {
  // A blank entry is accepted because it removes the score.
  return note.texte.empty() || standard_retenue(note).has_value();
}

// Takes the signed reading as is, so "-3" gives -3 and the band's rows decide.
std::optional<int32_t> brute_a_convertir(const NoteTapee& note) { return note.relatif; }

std::optional<int32_t> standard_retenue(const NoteTapee& note) {
  // Uses the unsigned reading, so any "-" sign, even "-0", never yields a standard score.
  if (!note.naturel || !est_note_standard(*note.naturel)) return std::nullopt;
  return static_cast<int32_t>(*note.naturel);
}

Chargement note_chargee(const NoteTapee& note, Subtest subtest, bool standard) {
  if (note.texte.empty()) return Chargement::Blanche;
  if (!note.naturel) return Chargement::PasEntier;
  // The unsigned reading makes "-0" PasEntier. For CU a raw 58 is Gardee and 59 HorsBareme.
  const bool dans_bareme = standard ? est_note_standard(*note.naturel)
                                    : *note.naturel <= static_cast<uint32_t>(brute_max(subtest));
  return dans_bareme ? Chargement::Gardee : Chargement::HorsBareme;
}

bool brute_inutilisable(const NoteTapee& note, int32_t plafond) {
  if (note.texte.empty()) return false;
  const std::optional<int32_t> brute = brute_a_convertir(note);
  // Uses the signed reading, so "-0" gives 0 and is not marked, while "-3" and anything above
  // `plafond` are.
  return !brute || *brute < 0 || *brute > plafond;
}

}  // namespace vidu::vocabulaire
