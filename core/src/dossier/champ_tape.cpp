/*
 * Judges typed identity texts without changing them: a date's ten-byte file form, a date the age
 * calculation reads, an exact sex, and champ_inutilisable picking the rule for the field it is
 * given.
 */
#include "dossier/champ_tape.h"

#include <cstddef>

#include "calculs/age.h"

namespace vidu::dossier {

bool date_au_format(std::string_view t) {
  if (t.size() != 10) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Bytes 4 and 7 must be hyphens and all other bytes ASCII digits, so "2015-3-14" fails on its
    // length before any byte is checked.
    const bool tiret = i == 4 || i == 7;
    if (tiret ? t[i] != '-' : (t[i] < '0' || t[i] > '9')) return false;
  }
  return true;
}

bool date_donne_un_age(std::string_view texte) { return calculs::lire_date(texte).has_value(); }

bool sexe_attendu(std::string_view texte) { return texte == "M" || texte == "F"; }

bool champ_inutilisable(std::string PatientBrut::*membre, std::string_view texte) {
  if (texte.empty()) return false;
  if (membre == &PatientBrut::sexe) return !sexe_attendu(texte);
  if (membre == &PatientBrut::dateNaissance || membre == &PatientBrut::dateTest)
    return !date_donne_un_age(texte);
  return false;
}

}  // namespace vidu::dossier
