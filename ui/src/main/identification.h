// The printed sheet's identification of the child and the assessment, shown in print only: the
// service's letterhead, the identification block, and the document's name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculs/age.h"
#include "dossier/dossier.h"
#include "vue/noeud.h"

namespace vidu::app {

// A block of class "identification": name, first name, birth date, date of the assessment,
// chronological age and band, examiner, each under its identity label and left out when empty
// (the age when unknown), then "Date d'impression" and `date_impression`; last, when
// `ligne_normes` is not empty, a paragraph of class "normes-imprimees" holding it. Dates print
// as `date_imprimee` writes them.
[[nodiscard]] vue::Noeud Identification(const dossier::PatientBrut& patient,
                                        const std::optional<calculs::Age>& age,
                                        const std::optional<vocabulaire::Tranche>& tranche,
                                        std::string_view date_impression,
                                        std::string_view ligne_normes);

// The characters of the edition that the norms line prints at most.
inline constexpr std::size_t CARACTERES_EDITION = 200;

// What names the norms on paper: "Normes : {edition} · empreinte {the fingerprint's first 16
// digits}", without "{edition} · " when the edition is empty; empty while there is no
// fingerprint (no norms, or not yet computed). An edition longer than `CARACTERES_EDITION`
// characters is cut there and ends with "…": the line costs the same whatever the file holds.
[[nodiscard]] std::string ligne_normes(std::string_view edition, std::string_view empreinte);

// The service's letterhead that heads the printed sheet (a paragraph of class "en-tete-service"
// holding the field as typed), or nothing when « En-tête du service » is blank.
[[nodiscard]] std::optional<vue::Noeud> EnTeteService(const dossier::PatientBrut& patient);

// "{nom} {prénom} · Date de l'intervention : {JJ/MM/AAAA}", each part trimmed and left out when
// blank; empty when all three are.
[[nodiscard]] std::string ligne_enfant(const dossier::PatientBrut& patient);

// The line that heads every printed page (a "div" of class "fil-impression", print only): the
// `ligne_enfant`, or nothing when it is empty.
[[nodiscard]] std::optional<vue::Noeud> FilImpression(const dossier::PatientBrut& patient);

// A date of the form AAAA-MM-JJ written JJ/MM/AAAA; any other text as it is.
[[nodiscard]] std::string date_imprimee(std::string_view texte);

// `debut`, then the name, first name and date of the assessment, each trimmed, after a space,
// and left out when blank.
[[nodiscard]] std::string nommer_d_apres_l_enfant(std::string_view debut,
                                                  const dossier::PatientBrut& patient);

// The document's name, which a printed file takes: "VIDU-V {nom} {prénom} {date de
// l'intervention}", each part trimmed and left out when blank.
[[nodiscard]] std::string titre_document(const dossier::PatientBrut& patient);

}  // namespace vidu::app
