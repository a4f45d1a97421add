#include "dossier/lecture.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "commun/selon.h"
#include "commun/texte.h"
#include "dossier/avertissement.h"
#include "dossier/champ_tape.h"
#include "json/analyse.h"
#include "json/nombres.h"
#include "json/valeur.h"
#include "vocabulaire/note_tapee.h"

namespace vidu::dossier {

namespace {

// Score members by key, in byte order of the keys; a repeated key keeps its last value, which
// points into the parsed tree.
using MembresNotes = std::map<std::string, const json::Valeur*>;

// The document as read, before the tests of each field.
struct DossierBrut {
  std::optional<std::string> format;
  std::optional<uint32_t> version;
  PatientBrut patient;
  CompteRendu compteRendu;
  MembresNotes notesBrutes;
  MembresNotes notesStandard;
};

// Why a document does not have the shape of a case file; `membre` is the member concerned,
// "patient.nom" inside the patient.
struct PasUnObjet {};
struct MembreRepete {
  std::string membre;
};
struct FormatPasChaine {
  std::string membre;
};
struct VersionInvalide {
  std::string membre;
};
// "patient", "compteRendu", "notesBrutes" or "notesStandard" neither an object nor null.
struct PasObjet {
  std::string membre;
};
// A member of "patient" or "compteRendu" that is not a string.
struct PasChaine {
  std::string membre;
};
using FauteForme = std::variant<PasUnObjet, MembreRepete, FormatPasChaine, VersionInvalide,
                                PasObjet, PasChaine>;

std::string cite(const std::string& membre) { return "\"" + membre + "\""; }

std::string decrire(const FauteForme& f) {
  return std::visit(
      Selon{
          [](const PasUnObjet&) { return std::string("the case file is not a JSON object"); },
          [](const MembreRepete& m) { return "duplicate member " + cite(m.membre); },
          [](const FormatPasChaine& m) { return cite(m.membre) + " is neither a string nor null"; },
          [](const VersionInvalide& m) {
            return cite(m.membre) + " is neither null nor an integer from 0 to 4294967295";
          },
          [](const PasObjet& m) { return cite(m.membre) + " is neither an object nor null"; },
          [](const PasChaine& m) { return cite(m.membre) + " is not a string"; },
      },
      f);
}

// A version is an integer written with digits only (no sign, fraction or exponent) that fits in
// 32 unsigned bits. A JSON number never opens with "+", the one other thing the integer reading
// accepts.
std::optional<uint32_t> lire_version(const json::Valeur& v) {
  const json::Nombre* n = std::get_if<json::Nombre>(&v.v);
  if (n == nullptr) return std::nullopt;
  return lire_entier_non_signe(n->texte);
}

const ChampPatient* champ_patient(std::string_view nom) {
  for (const ChampPatient& champ : CHAMPS_PATIENT) {
    if (champ.nom == nom) return &champ;
  }
  return nullptr;
}

// The first key that occurs twice in the object, if any.
const std::string* cle_repetee(const json::Valeur::Objet& objet) {
  std::set<std::string_view> vues;
  for (const json::Membre& m : objet) {
    if (!vues.insert(m.cle).second) return &m.cle;
  }
  return nullptr;
}

std::optional<FauteForme> lire_patient(const json::Valeur::Objet& objet, PatientBrut& patient) {
  if (const std::string* cle = cle_repetee(objet)) {
    return MembreRepete{"patient." + *cle};
  }
  for (const json::Membre& m : objet) {
    const ChampPatient* champ = champ_patient(m.cle);
    if (champ == nullptr) continue;
    const std::string* texte = std::get_if<std::string>(&m.valeur.v);
    if (texte == nullptr) return PasChaine{"patient." + m.cle};
    patient.*champ->membre = *texte;
  }
  return std::nullopt;
}

// The domain texts under the primary indices' codes; other keys are ignored.
std::optional<FauteForme> lire_compte_rendu(const json::Valeur::Objet& objet,
                                            CompteRendu& compte_rendu) {
  if (const std::string* cle = cle_repetee(objet)) {
    return MembreRepete{"compteRendu." + *cle};
  }
  for (const json::Membre& m : objet) {
    for (std::size_t i = 0; i < vocabulaire::INDICES_PRIMAIRES.size(); ++i) {
      if (vocabulaire::code(vocabulaire::INDICES_PRIMAIRES[i]) != m.cle) continue;
      const std::string* texte = std::get_if<std::string>(&m.valeur.v);
      if (texte == nullptr) return PasChaine{"compteRendu." + m.cle};
      compte_rendu[i] = *texte;
    }
  }
  return std::nullopt;
}

std::optional<FauteForme> lire_notes(const json::Membre& m, MembresNotes& notes) {
  if (m.valeur.est_nul()) return std::nullopt;
  const auto* objet = std::get_if<json::Valeur::Objet>(&m.valeur.v);
  if (objet == nullptr) return PasObjet{m.cle};
  for (const json::Membre& note : *objet) notes[note.cle] = &note.valeur;
  return std::nullopt;
}

// The shape of the document. No key may occur twice at the top level or in "patient"; members
// other than those of the case file are otherwise ignored.
Resultat<DossierBrut, FauteForme> lire_forme(const json::Valeur& document) {
  const auto* racine = std::get_if<json::Valeur::Objet>(&document.v);
  if (racine == nullptr) return echec(FauteForme{PasUnObjet{}});
  if (const std::string* cle = cle_repetee(*racine)) {
    return echec(FauteForme{MembreRepete{*cle}});
  }
  DossierBrut brut;
  for (const json::Membre& m : *racine) {
    const json::Valeur& v = m.valeur;
    std::optional<FauteForme> faute;
    if (m.cle == "format") {
      if (const std::string* s = std::get_if<std::string>(&v.v)) {
        brut.format = *s;
      } else if (!v.est_nul()) {
        faute = FormatPasChaine{m.cle};
      }
    } else if (m.cle == "version") {
      if (!v.est_nul()) {
        brut.version = lire_version(v);
        if (!brut.version) faute = VersionInvalide{m.cle};
      }
    } else if (m.cle == "patient") {
      if (const auto* objet = std::get_if<json::Valeur::Objet>(&v.v)) {
        faute = lire_patient(*objet, brut.patient);
      } else if (!v.est_nul()) {
        faute = PasObjet{m.cle};
      }
    } else if (m.cle == "compteRendu") {
      if (const auto* objet = std::get_if<json::Valeur::Objet>(&v.v)) {
        faute = lire_compte_rendu(*objet, brut.compteRendu);
      } else if (!v.est_nul()) {
        faute = PasObjet{m.cle};
      }
    } else if (m.cle == "notesBrutes") {
      faute = lire_notes(m, brut.notesBrutes);
    } else if (m.cle == "notesStandard") {
      faute = lire_notes(m, brut.notesStandard);
    }
    if (faute) return echec(std::move(*faute));
  }
  return brut;
}

// The text a score value stands for: a string as written, a number as its JSON text; none for
// any other value, which is skipped without a warning.
std::optional<std::string> texte_de_note(const json::Valeur& v) {
  if (const std::string* s = std::get_if<std::string>(&v.v)) return *s;
  if (const json::Nombre* n = std::get_if<json::Nombre>(&v.v)) {
    return json::texte_nombre_json(n->texte);
  }
  return std::nullopt;
}

// Whether a score at fault stays in the case file: only a raw score written as a string, which
// the application itself writes for any text typed in the field (the edit takes every raw score
// as typed). A standard score at fault was refused by the edit, and the application never writes
// a number: neither comes from this program, and each is dropped.
bool garder_malgre_la_faute(const json::Valeur& valeur, bool standard) {
  return !standard && std::holds_alternative<std::string>(valeur.v);
}

// Keeps the scores that name a subtest and pass the loader's rule (an unsigned integer within
// its scale), trimmed, and raw scores at fault that the application wrote; warns about every
// score at fault.
NotesSaisies trier_notes(std::string_view liste, const MembresNotes& membres, bool standard,
                         std::vector<Avertissement>& avertissements) {
  using vocabulaire::Chargement;
  NotesSaisies notes;
  for (const auto& [cle, valeur] : membres) {
    const std::optional<vocabulaire::Subtest> subtest = vocabulaire::subtest_par_code(cle);
    if (!subtest) {
      avertissements.push_back(SubtestInconnu{liste, cle});
      continue;
    }
    const std::optional<std::string> texte = texte_de_note(*valeur);
    if (!texte) continue;
    const vocabulaire::NoteTapee note = vocabulaire::lire_note_tapee(*texte);
    const Chargement chargement = vocabulaire::note_chargee(note, *subtest, standard);
    if (chargement == Chargement::Blanche) continue;
    if (chargement == Chargement::PasEntier) {
      avertissements.push_back(EntierAttendu{liste, cle, std::string(note.texte)});
    } else if (chargement == Chargement::HorsBareme) {
      avertissements.push_back(HorsBareme{liste, cle, *subtest, standard});
    }
    if (chargement == Chargement::Gardee || garder_malgre_la_faute(*valeur, standard)) {
      notes[*subtest] = std::string(note.texte);
    }
  }
  return notes;
}

// Nothing typed in the identity, nor in the report.
bool textes_vides(const PatientBrut& p, const CompteRendu& compte_rendu) {
  for (const ChampPatient& champ : CHAMPS_PATIENT) {
    if (!(p.*champ.membre).empty()) return false;
  }
  for (const std::string& texte : compte_rendu) {
    if (!texte.empty()) return false;
  }
  return true;
}

}  // namespace

Resultat<DossierLu, ErreurDossier> lire_dossier(std::string_view texte) {
  Resultat<json::Valeur, std::string> document = json::analyser(texte);
  if (!document) return echec(ErreurDossier{JsonInvalide{std::move(document).erreur()}});
  Resultat<DossierBrut, FauteForme> forme = lire_forme(*document);
  if (!forme) return echec(ErreurDossier{JsonInvalide{decrire(forme.erreur())}});
  DossierBrut& brut = *forme;

  if (brut.format && *brut.format != FORMAT_DOSSIER) {
    return echec(ErreurDossier{FormatInattendu{std::move(*brut.format)}});
  }
  if (brut.version && *brut.version > VERSION_DOSSIER) {
    return echec(ErreurDossier{VersionTropRecente{*brut.version}});
  }

  std::vector<Avertissement> avertissements;
  Dossier d;
  d.patient = std::move(brut.patient);
  d.compteRendu = std::move(brut.compteRendu);
  // Every identity text is kept as typed: the application wrote it. The warnings say what the
  // file's form does not describe.
  for (std::string PatientBrut::*date : {&PatientBrut::dateNaissance, &PatientBrut::dateTest}) {
    const std::string& champ = d.patient.*date;
    if (champ.empty() || date_au_format(champ)) continue;
    avertissements.push_back(
        DateMalFormee{date == &PatientBrut::dateNaissance ? "dateNaissance" : "dateTest"});
  }
  if (!d.patient.sexe.empty() && !sexe_attendu(d.patient.sexe)) {
    avertissements.push_back(SexeInattendu{});
  }
  d.notesBrutes = trier_notes("notesBrutes", brut.notesBrutes, false, avertissements);
  d.notesStandard = trier_notes("notesStandard", brut.notesStandard, true, avertissements);

  if (!brut.format && d.notesBrutes.empty() && d.notesStandard.empty() &&
      textes_vides(d.patient, d.compteRendu)) {
    return echec(ErreurDossier{Vide{}});
  }
  DossierLu lu{std::move(d), {}};
  lu.avertissements.reserve(avertissements.size());
  for (const Avertissement& a : avertissements) lu.avertissements.push_back(formuler(a));
  return lu;
}

}  // namespace vidu::dossier
