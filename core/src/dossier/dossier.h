// The case file in memory: identity and context of one child, and the scores as typed.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "vocabulaire/indices.h"
#include "vocabulaire/subtests.h"

namespace vidu::dossier {

struct PatientBrut {
  std::string service;
  std::string nom;
  std::string prenom;
  std::string dateNaissance;
  std::string dateTest;
  std::string sexe;
  std::string etablissement;
  std::string classe;
  std::string examinateur;
  std::string fonction;
  std::string lieu;
  std::string questionnement;
  std::string anamnese;
  std::string observations;
  std::string conclusion;
  friend bool operator==(const PatientBrut&, const PatientBrut&) = default;
};

// One field of `PatientBrut`: its name in the file, its label on screen, and the member.
struct ChampPatient {
  std::string_view nom;
  std::string_view libelle;
  std::string PatientBrut::*membre;
};

// The fifteen fields in the order of the record (and of the identity view).
inline constexpr std::array<ChampPatient, 15> CHAMPS_PATIENT = {{
    {"service", "En-tête du service", &PatientBrut::service},
    {"nom", "Nom", &PatientBrut::nom},
    {"prenom", "Prénom", &PatientBrut::prenom},
    {"dateNaissance", "Date de naissance", &PatientBrut::dateNaissance},
    {"dateTest", "Date de l'intervention", &PatientBrut::dateTest},
    {"sexe", "Sexe (M ou F)", &PatientBrut::sexe},
    {"etablissement", "Établissement", &PatientBrut::etablissement},
    {"classe", "Classe", &PatientBrut::classe},
    {"examinateur", "Examinateur", &PatientBrut::examinateur},
    {"fonction", "Fonction", &PatientBrut::fonction},
    {"lieu", "Lieu", &PatientBrut::lieu},
    {"questionnement", "Questionnement à l'origine de l'intervention", &PatientBrut::questionnement},
    {"anamnese", "Anamnèse", &PatientBrut::anamnese},
    {"observations", "Observations", &PatientBrut::observations},
    {"conclusion", "Conclusion", &PatientBrut::conclusion},
}};

// The label of the field `membre` ("Nom"), empty for no field of the record.
[[nodiscard]] constexpr std::string_view libelle_champ(std::string PatientBrut::*membre) {
  for (const ChampPatient& champ : CHAMPS_PATIENT)
    if (champ.membre == membre) return champ.libelle;
  return {};
}

// Subtest → the text typed, kept as typed; iterates in subtest order.
using NotesSaisies = std::map<vocabulaire::Subtest, std::string>;

// The report's analysis of each cognitive domain as typed, by rank in `INDICES_PRIMAIRES`.
using CompteRendu = std::array<std::string, vocabulaire::INDICES_PRIMAIRES.size()>;

struct Dossier {
  PatientBrut patient;
  NotesSaisies notesBrutes;
  NotesSaisies notesStandard;
  CompteRendu compteRendu;
  friend bool operator==(const Dossier&, const Dossier&) = default;
};

inline constexpr std::string_view FORMAT_DOSSIER = "vidu-v/dossier";
inline constexpr uint32_t VERSION_DOSSIER = 1;

}  // namespace vidu::dossier
