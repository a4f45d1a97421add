// The printed sheet's identification of the child and the assessment, shown in print only.
#pragma once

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
// `ligne_normes` is not empty, a paragraph of class "normes-imprimees" holding it.
[[nodiscard]] vue::Noeud Identification(const dossier::PatientBrut& patient,
                                        const std::optional<calculs::Age>& age,
                                        const std::optional<vocabulaire::Tranche>& tranche,
                                        std::string_view date_impression,
                                        std::string_view ligne_normes);

// What names the norms on paper: "Normes : {edition} · empreinte {the fingerprint's first 16
// digits}", without "{edition} · " when the edition is empty; empty while there is no
// fingerprint (no norms, or not yet computed).
[[nodiscard]] std::string ligne_normes(std::string_view edition, std::string_view empreinte);

}  // namespace vidu::app
