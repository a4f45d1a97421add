// The rules of an identity field's text, side by side on the same texts: where the file's form
// and the age calculation differ is the point of the date table.
#include "dossier/champ_tape.h"

#include <gtest/gtest.h>

namespace vidu::dossier {
namespace {

TEST(ChampTape, LesDeuxReglesDeDateSurLesMemesTextes) {
  const struct {
    const char* texte;
    bool au_format;     // the form the file keeps
    bool donne_un_age;  // the age calculation
  } cas[] = {
      {"2015-03-14", true, true},
      {"2016-02-29", true, true},
      // The form without a calendar day.
      {"2015-02-30", true, false},
      {"2023-13-45", true, false},
      {"0000-00-00", true, false},
      // A day the age calculation reads, not in the file's form.
      {"2015-3-14", false, true},
      {"2015-3-4", false, true},
      {"+2015-03-14", false, true},
      // Neither.
      {"14/03/2015", false, false},
      {" 2015-03-14", false, false},
      {"2015-03-14 ", false, false},
      {"2015/03/14", false, false},
      {"2015-03-1a", false, false},
      {"2015-1\xef\xbc\x91-05", false, false},  // a full-width digit
      {"hier", false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(date_au_format(c.texte), c.au_format);
    EXPECT_EQ(date_donne_un_age(c.texte), c.donne_un_age);
  }
}

TEST(ChampTape, ChampInutilisable) {
  const struct {
    std::string PatientBrut::*membre;
    const char* texte;
    bool inutilisable;
  } cas[] = {
      {&PatientBrut::sexe, "M", false},
      {&PatientBrut::sexe, "F", false},
      {&PatientBrut::sexe, "", false},
      {&PatientBrut::sexe, "m", true},
      {&PatientBrut::sexe, "fille", true},
      {&PatientBrut::sexe, " F", true},
      {&PatientBrut::dateNaissance, "", false},
      {&PatientBrut::dateNaissance, "2015-3-14", false},
      {&PatientBrut::dateNaissance, "14/03/2015", true},
      {&PatientBrut::dateTest, "2015-02-30", true},
      {&PatientBrut::dateTest, "2024-11-05", false},
      // No rule for any other field.
      {&PatientBrut::nom, "14/03/2015", false},
      {&PatientBrut::classe, "m", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(champ_inutilisable(c.membre, c.texte), c.inutilisable);
    if (c.membre == &PatientBrut::sexe) {
      EXPECT_EQ(sexe_attendu(c.texte), *c.texte != '\0' && !c.inutilisable);
    }
  }
}

}  // namespace
}  // namespace vidu::dossier
