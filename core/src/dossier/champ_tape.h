// What an identity field's typed text is worth, judged in one place for the loader's warnings
// (dossier/lecture) and the identity view's marking. Nothing here changes or refuses a text: the
// case file keeps every field as typed.
#pragma once

#include <string>
#include <string_view>

#include "dossier/dossier.h"

namespace vidu::dossier {

// Two rules judge a date, for two questions, and differ on purpose.
//
// The form the file keeps: exactly AAAA-MM-JJ, ten bytes, digits and two hyphens, month and day
// unchecked ("2023-13-45" has it). It is the date's form in the case file's text, which the
// loader warns about when a date lacks it, keeping the date all the same.
[[nodiscard]] bool date_au_format(std::string_view texte);

// A date that gives an age: one the age calculation reads (`calculs::lire_date`: pieces of any
// length, each with an optional "+", and a real calendar day). It answers what the user sees:
// "2015-3-14" gives an age though it lacks the form; "2015-02-30" has the form and gives none.
// The identity view marks a date field by this rule, since the age, the band and every
// converted score follow from it.
[[nodiscard]] bool date_donne_un_age(std::string_view texte);

// The sex the file describes: "M" or "F" exactly, not in lower case, nor with spaces around.
[[nodiscard]] bool sexe_attendu(std::string_view texte);

// True when an identity field holds a text the program does not use: a date that gives no age,
// a sex other than "M" or "F". An empty field, and any other field, is never at fault.
[[nodiscard]] bool champ_inutilisable(std::string PatientBrut::*membre, std::string_view texte);

}  // namespace vidu::dossier
