/*
 * Drafts the report from the case file and its derived values as three parts: blocks before the
 * domain analysis, one summary per primary index, and closing blocks. `document_compte_rendu` then
 * merges these with each domain's typed text into a single document. Identity lines and text
 * sections are left out when their fields are empty. Without results, only the subtests table and
 * a no-norms paragraph appear under the results heading.
 */
#include "main/compte_rendu.h"

#include <utility>

#include "calculs/synthese.h"
#include "commun/nom_de_fichier.h"
#include "commun/texte.h"
#include "main/identification.h"
#include "main/libelles.h"
#include "main/onglet_identite.h"
#include "main/tableaux_resultats.h"

namespace vidu::app {

using dossier::PatientBrut;
using document::Bloc;
using document::Paragraphe;
using document::Titre;

namespace {

using Membre = std::string PatientBrut::*;

// "Label : " in bold, then the value.
Paragraphe ligne_etiquetee(std::string_view libelle, std::string valeur) {
  // Two runs, each a text with a bold flag: the label with " : " is bold, the value is not.
  return Paragraphe{{{std::string(libelle) + " : ", true}, {std::move(valeur), false}}};
}

void ajouter_paragraphes(std::vector<Bloc>& blocs, std::string_view texte) {
  for (std::string& p : paragraphes(texte)) blocs.emplace_back(document::paragraphe(std::move(p)));
}

// The identity block: each field under its label, left out when empty; the age after the dates.
void identite(std::vector<Bloc>& blocs, const PatientBrut& p, const Derives& derives) {
  const auto champ = [&](Membre membre, bool date = false) {
    // Pointer-to-member, so one lambda serves every string field of the patient.
    const std::string& valeur = p.*membre;
    if (valeur.empty()) return;
    blocs.emplace_back(ligne_etiquetee(dossier::libelle_champ(membre), date ? date_imprimee(valeur) : valeur));
  };
  champ(&PatientBrut::nom);
  champ(&PatientBrut::prenom);
  champ(&PatientBrut::dateNaissance, true);
  // The age line appears only when an age could be derived, and always between the birth date and
  // the class.
  if (derives.age) blocs.emplace_back(ligne_etiquetee(LIBELLE_AGE, texte_age(derives.age, derives.tranche)));
  champ(&PatientBrut::classe);
  champ(&PatientBrut::etablissement);
  champ(&PatientBrut::dateTest, true);
  champ(&PatientBrut::lieu);
  champ(&PatientBrut::examinateur);
  champ(&PatientBrut::fonction);
}

// A section of typed text under its heading, left out when the text is empty.
void section(std::vector<Bloc>& blocs, Membre membre, const PatientBrut& p) {
  // Empty means no characters at all, so a text of spaces still gets its heading.
  if ((p.*membre).empty()) return;
  blocs.emplace_back(Titre{2, std::string(dossier::libelle_champ(membre))});
  ajouter_paragraphes(blocs, p.*membre);
}

// The fifteen subtests: the raw score as typed, the retained standard score.
document::Tableau tableau_subtests(const dossier::Dossier& d, const calculs::NotesRetenues& notes) {
  // Header row first; one row is added per subtest, in the order of `vocabulaire::SUBTESTS`.
  document::Tableau t{{"Subtest", "Note brute", "Note standard"}, {}};
  for (const auto& info : vocabulaire::SUBTESTS) {
    const auto brute = d.notesBrutes.find(info.subtest);
    // Retained notes are indexed by the subtest's rank, not by its position in `SUBTESTS`.
    const std::optional<int32_t>& note = notes[vocabulaire::rang(info.subtest)];
    t.lignes.push_back({std::string(info.nom),
                        brute != d.notesBrutes.end() && !est_blanc(brute->second)
                            ? std::string(rogner(brute->second))
                            : std::string(ABSENT),
                        note ? std::to_string(*note) : std::string(ABSENT)});
  }
  return t;
}

void resultats(std::vector<Bloc>& blocs, const dossier::Dossier& d, const Derives& derives) {
  blocs.emplace_back(Titre{2, "Résultats"});
  blocs.emplace_back(Titre{3, "Notes aux subtests"});
  blocs.emplace_back(tableau_subtests(d, derives.notesRetenues));
  // Without results (no norms loaded), a single paragraph follows the subtests table and the rest
  // of this section is skipped.
  if (!derives.resultats) {
    blocs.emplace_back(document::paragraphe(std::string(SANS_NORMES)));
    return;
  }
  const calculs::Resultats& r = *derives.resultats;
  blocs.emplace_back(Titre{3, "Indices primaires"});
  blocs.emplace_back(tableau_primaires(r));
  blocs.emplace_back(Titre{3, "QIT"});
  if (std::optional<Paragraphe> qit = paragraphe_qit(r)) {
    blocs.emplace_back(std::move(*qit));
    // A prorata mention can appear only after a QIT paragraph, never under the not-computable one.
    if (std::optional<std::string> mention = mention_prorata(r))
      blocs.emplace_back(document::paragraphe(std::move(*mention)));
  } else {
    blocs.emplace_back(document::paragraphe(std::string(QIT_NON_CALCULABLE)));
  }
  if (r.situation) blocs.emplace_back(document::paragraphe(r.situation->texte));
  if (r.avertissement) blocs.emplace_back(document::paragraphe(*r.avertissement));
  blocs.emplace_back(Titre{3, "Analyses complémentaires"});
  blocs.emplace_back(tableau_additionnels(r));
}

}  // namespace

std::vector<std::string> paragraphes(std::string_view texte) {
  std::vector<std::string> lignes;
  // Empty text gives no paragraph, while "\n" gives two empty ones.
  if (texte.empty()) return lignes;
  std::size_t debut = 0;
  for (;;) {
    const std::size_t fin = texte.find('\n', debut);
    // When no newline remains, the length npos takes the rest of the text. Example: "a\r\nb\n"
    // yields "a", "b", and then "" for what follows the final newline.
    std::string_view ligne = texte.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
    // A line pasted from elsewhere may end with a carriage return: it is the line's end.
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    lignes.emplace_back(ligne);
    if (fin == std::string_view::npos) return lignes;
    debut = fin + 1;
  }
}

CompteRenduRedige rediger_compte_rendu(const dossier::Dossier& d, const Derives& derives,
                                       std::string_view date_du_jour) {
  const PatientBrut& p = d.patient;
  CompteRenduRedige cr;
  cr.enTetePage = ligne_enfant(p);
  // The service heads the page, above the title, and only when it holds more than blanks.
  if (!est_blanc(p.service)) ajouter_paragraphes(cr.debut, p.service);
  cr.debut.emplace_back(Titre{1, std::string(TITRE_COMPTE_RENDU)});
  identite(cr.debut, p, derives);
  section(cr.debut, &PatientBrut::questionnement, p);
  section(cr.debut, &PatientBrut::anamnese, p);
  section(cr.debut, &PatientBrut::observations, p);
  resultats(cr.debut, d, derives);
  cr.debut.emplace_back(Titre{2, "Analyse par domaine cognitif"});
  // The domains follow the order of `INDICES_PRIMAIRES`, whose size is also the array's size. Each
  // summary is computed even without results, since `synthese_domaine` receives the optional.
  for (std::size_t i = 0; i < cr.domaines.size(); ++i) {
    const vocabulaire::Indice indice = vocabulaire::INDICES_PRIMAIRES[i];
    cr.domaines[i] = {indice, libelle_indice(indice),
                      calculs::synthese_domaine(indice, derives.resultats, derives.notesRetenues)};
  }
  section(cr.fin, &PatientBrut::conclusion, p);
  // The examiner and role sign the end, after the conclusion, whether or not they also appear in
  // the identity block.
  if (!p.examinateur.empty()) cr.fin.emplace_back(document::paragraphe(p.examinateur));
  if (!p.fonction.empty()) cr.fin.emplace_back(document::paragraphe(p.fonction));
  cr.fin.emplace_back(document::paragraphe("Fait le " + date_imprimee(date_du_jour)));
  return cr;
}

document::Document document_compte_rendu(const CompteRenduRedige& redige,
                                         const dossier::CompteRendu& textes) {
  // The page header and the opening blocks are copied in; the domains and the closing blocks are
  // appended after them.
  document::Document doc{redige.enTetePage, redige.debut};
  for (std::size_t i = 0; i < redige.domaines.size(); ++i) {
    doc.blocs.emplace_back(Titre{3, redige.domaines[i].titre});
    doc.blocs.emplace_back(document::paragraphe(redige.domaines[i].synthese));
    // `textes[i]` belongs to `domaines[i]`: both are indexed in the order of the primary indices.
    ajouter_paragraphes(doc.blocs, textes[i]);
  }
  doc.blocs.insert(doc.blocs.end(), redige.fin.begin(), redige.fin.end());
  return doc;
}

std::string nom_fichier_compte_rendu(const PatientBrut& patient, std::string_view extension) {
  // The extension is appended after the name has been made fit for a file, so it does not go
  // through `nom_de_fichier`.
  return nom_de_fichier(nommer_d_apres_l_enfant("Compte-rendu", patient), "Compte-rendu") +
         std::string(extension);
}

}  // namespace vidu::app
