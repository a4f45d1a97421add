// The report of one assessment, drafted from the case file and the results: the blocks that the
// report tab draws around its five domain fields, and the whole document that it prints and
// exports.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "dossier/dossier.h"
#include "main/etat.h"

namespace vidu::app {

// The heading and the drawn summary of one cognitive domain; the psychologist's text follows.
struct DomaineRedige {
  vocabulaire::Indice indice = vocabulaire::Indice::ICV;
  std::string titre;     // "ICV — Compréhension Verbale"
  std::string synthese;  // `calculs::synthese_domaine`
};

struct CompteRenduRedige {
  std::string enTetePage;              // the child's line, on every page
  std::vector<document::Bloc> debut;   // up to the heading of the domains' analysis
  std::array<DomaineRedige, vocabulaire::INDICES_PRIMAIRES.size()> domaines;
  std::vector<document::Bloc> fin;     // conclusion and signature
};

inline constexpr std::string_view TITRE_COMPTE_RENDU = "Compte-rendu du bilan psychométrique";

// The report of `dossier` with its derived values, signed on `date_du_jour` (AAAA-MM-JJ).
[[nodiscard]] CompteRenduRedige rediger_compte_rendu(const dossier::Dossier& dossier,
                                                     const Derives& derives,
                                                     std::string_view date_du_jour);

// A typed text as paragraphs, one per line; none for an empty text.
[[nodiscard]] std::vector<std::string> paragraphes(std::string_view texte);

// The whole document: the drafted blocks with each domain's typed text after its summary.
[[nodiscard]] document::Document document_compte_rendu(const CompteRenduRedige& redige,
                                                       const dossier::CompteRendu& textes);

// The name a report's file is proposed under: "Compte-rendu {nom} {prénom} {date de
// l'intervention}" (blank parts left out) and `extension` (".odt"), made fit for a file name.
[[nodiscard]] std::string nom_fichier_compte_rendu(const dossier::PatientBrut& patient,
                                                   std::string_view extension);

}  // namespace vidu::app
