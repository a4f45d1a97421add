/*
 * Supplies the tab labels and computes the derived values of a case file. The full `deriver`
 * recomputes everything. The incremental one keeps each part of `avant` whose inputs are unchanged
 * and follows the chain: dates to age and age band, band and scores to retained notes, then notes
 * and age to results.
 */
#include "main/etat.h"

#include <utility>

namespace vidu::app {

namespace {

std::array<int32_t, vocabulaire::NB_SUBTESTS> plafonds_bruts(
    const normes::Normes* normes, const std::optional<vocabulaire::Tranche>& tranche) {
  // Indexed by subtest rank; each ceiling depends only on the norms and the age band.
  std::array<int32_t, vocabulaire::NB_SUBTESTS> plafonds{};
  for (const auto& info : vocabulaire::SUBTESTS) {
    plafonds[vocabulaire::rang(info.subtest)] =
        calculs::plafond_brut(normes, tranche, info.subtest);
  }
  return plafonds;
}

std::optional<calculs::Resultats> resultats(const normes::Normes* normes,
                                            const calculs::NotesRetenues& notes,
                                            const std::optional<calculs::Age>& age) {
  // Without norms there are no results, whatever the notes.
  if (normes == nullptr) return std::nullopt;
  return calculs::calculer_resultats(*normes, notes, age);
}

}  // namespace

std::string_view libelle(Onglet onglet) {
  switch (onglet) {
    case Onglet::Identite: return "1. Identité & contexte";
    case Onglet::Notes: return "2. Notes";
    case Onglet::Resultats: return "3. Résultats";
    case Onglet::CompteRendu: return "4. Compte-rendu";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}

std::string_view nom_court(Onglet onglet) {
  switch (onglet) {
    case Onglet::Identite: return "Identité";
    case Onglet::Notes: return "Notes";
    case Onglet::Resultats: return "Résultats";
    case Onglet::CompteRendu: return "Compte-rendu";
  }
  return "";
}

Derives deriver(const dossier::Dossier& dossier, const normes::Normes* normes,
                const dossier::Dossier& dossier_avant, bool normes_changees, Derives avant) {
  // `avant` is taken by value and moved from, so the parts left unchanged are reused without a
  // copy.
  Derives d = std::move(avant);
  const auto& p = dossier.patient;
  const auto& q = dossier_avant.patient;
  bool age_change = false;
  bool tranche_changee = false;
  // Age and band are recomputed only when a date changed. The flags compare against the cached
  // values, so a date edit that keeps the same band does not reconvert the notes.
  if (p.dateNaissance != q.dateNaissance || p.dateTest != q.dateTest) {
    auto age = calculs::age_chronologique(p.dateNaissance, p.dateTest);
    auto tranche = calculs::tranche_d_age(age);
    age_change = age != d.age;
    tranche_changee = tranche != d.tranche;
    d.age = age;
    d.tranche = tranche;
  }
  bool notes_changees = false;
  // Notes are reconverted when the norms, the band, or either score map changed; a change of age
  // alone does not trigger it.
  if (normes_changees || tranche_changee || dossier.notesBrutes != dossier_avant.notesBrutes ||
      dossier.notesStandard != dossier_avant.notesStandard) {
    auto notes =
        calculs::convertir_notes(normes, d.tranche, dossier.notesBrutes, dossier.notesStandard);
    // This flag, not the inputs, decides whether results are recomputed; an unchanged conversion
    // spares that step.
    notes_changees = notes != d.notesRetenues;
    d.notesRetenues = notes;
  }
  if (normes_changees || tranche_changee) d.plafondsBruts = plafonds_bruts(normes, d.tranche);
  // Results also depend on the exact age, so an age change within the same band still recomputes
  // them.
  if (normes_changees || age_change || notes_changees)
    d.resultats = resultats(normes, d.notesRetenues, d.age);
  return d;
}

// Fills every part of the derived values in dependency order; this is also the starting point an
// incremental call can reuse.
Derives deriver(const dossier::Dossier& dossier, const normes::Normes* normes) {
  Derives d;
  d.age = calculs::age_chronologique(dossier.patient.dateNaissance, dossier.patient.dateTest);
  d.tranche = calculs::tranche_d_age(d.age);
  d.notesRetenues =
      calculs::convertir_notes(normes, d.tranche, dossier.notesBrutes, dossier.notesStandard);
  d.plafondsBruts = plafonds_bruts(normes, d.tranche);
  d.resultats = resultats(normes, d.notesRetenues, d.age);
  return d;
}

}  // namespace vidu::app
