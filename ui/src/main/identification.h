// The printed sheet's identification of the child and the assessment, shown in print only.
#pragma once

#include <optional>
#include <string_view>

#include "calculs/age.h"
#include "dossier/dossier.h"
#include "vue/noeud.h"

namespace vidu::app {

// A block of class "identification": name, first name, birth date, date of the assessment,
// chronological age and band, examiner, each under its identity label and left out when empty
// (the age when unknown), then "Date d'impression" and `date_impression`.
[[nodiscard]] vue::Noeud Identification(const dossier::PatientBrut& patient,
                                        const std::optional<calculs::Age>& age,
                                        const std::optional<vocabulaire::Tranche>& tranche,
                                        std::string_view date_impression);

}  // namespace vidu::app
