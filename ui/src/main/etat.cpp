#include "main/etat.h"

namespace vidu::app {

std::string_view libelle(Onglet onglet) {
  switch (onglet) {
    case Onglet::Identite: return "1. Identité & contexte";
    case Onglet::Notes: return "2. Notes";
    case Onglet::Resultats: return "3. Résultats";
    case Onglet::CompteRendu: return "4. Compte-rendu";
  }
  return "";
}

Derives deriver(const dossier::Dossier& dossier, const normes::Normes* normes,
                const dossier::Dossier& dossier_avant, bool normes_changees, const Derives& avant) {
  Derives d = avant;
  const auto& p = dossier.patient;
  const auto& q = dossier_avant.patient;
  if (p.dateNaissance != q.dateNaissance || p.dateTest != q.dateTest) {
    d.age = calculs::age_chronologique(p.dateNaissance, p.dateTest);
    d.tranche = calculs::tranche_d_age(d.age);
  }
  if (normes_changees || d.tranche != avant.tranche ||
      dossier.notesBrutes != dossier_avant.notesBrutes ||
      dossier.notesStandard != dossier_avant.notesStandard) {
    d.notesRetenues =
        calculs::convertir_notes(normes, d.tranche, dossier.notesBrutes, dossier.notesStandard);
  }
  return d;
}

Derives deriver(const dossier::Dossier& dossier, const normes::Normes* normes) {
  Derives d;
  d.age = calculs::age_chronologique(dossier.patient.dateNaissance, dossier.patient.dateTest);
  d.tranche = calculs::tranche_d_age(d.age);
  d.notesRetenues =
      calculs::convertir_notes(normes, d.tranche, dossier.notesBrutes, dossier.notesStandard);
  return d;
}

}  // namespace vidu::app
