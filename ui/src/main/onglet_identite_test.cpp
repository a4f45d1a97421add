// The identity tab: its fields, the age text, and edits stored as typed.
#include "main/onglet_identite.h"

#include <gtest/gtest.h>

#include <set>

#include "dossier/champ_tape.h"
#include "dossier/ecriture.h"
#include "essai/session.h"

namespace vidu::app {
using namespace essai;
namespace {

using Attributs = std::vector<std::pair<std::string, std::string>>;

// A fresh session opens on the identity tab with an empty case file, so the card holds exactly two
// h3 headings.
TEST(Identite, ChampsDansLOrdreAvecLeursElements) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const auto titres = s.dom.par_balise("h3", s.carte());
  ASSERT_EQ(titres.size(), 2u);
  EXPECT_EQ(s.texte(titres[0]), "Identité");
  EXPECT_EQ(s.texte(titres[1]), "Contexte");

  // Ids from the grid and from the text areas go into one set. 12 + 4 = 16 entries prove that no
  // two fields share an id.
  std::set<std::string> ids;  // one per field
  std::vector<std::string> libelles;
  // With an empty case file no field is marked invalid, so each grid label holds exactly a span
  // and an input, with no help text.
  for (Poignee label : s.dom.par_balise("label", s.unique("grille"))) {
    const auto enfants = s.dom.enfants(label);
    ASSERT_EQ(enfants.size(), 2u);
    EXPECT_EQ(s.dom.balise(enfants[0]), "span");
    EXPECT_EQ(s.dom.balise(enfants[1]), "input");
    libelles.push_back(s.texte(enfants[0]));
    // The age field is the one read-only field, and it has no input handler.
    const bool age = libelles.back() == "Âge chronologique";
    // Named by the label's text alone, through its id.
    const auto id = s.dom.attribut(enfants[0], "id");
    ASSERT_TRUE(id.has_value());
    // The list is compared whole and in order. "value" is set as a property, not an attribute, so
    // it does not appear here.
    EXPECT_EQ(s.dom.attributs(enfants[1]),
              (age ? Attributs{{"readonly", ""}, {"aria-labelledby", *id}}
                   : Attributs{{"aria-labelledby", *id}}));
    ids.insert(*id);
    EXPECT_EQ(s.dom.ecoute(enfants[1], "input"), !age);
  }
  // The eleven single-line fields in record order, then the age field last.
  EXPECT_EQ(libelles,
            (std::vector<std::string>{"En-tête du service", "Nom", "Prénom", "Date de naissance",
                                      "Date de l'intervention", "Sexe (M ou F)", "Établissement",
                                      "Classe", "Examinateur", "Fonction", "Lieu",
                                      "Âge chronologique"}));

  std::vector<std::string> blocs;
  // Only the four text areas carry class "bloc" on this tab.
  for (Poignee label : s.tous("bloc")) {
    const auto enfants = s.dom.enfants(label);
    ASSERT_EQ(enfants.size(), 2u);
    blocs.push_back(s.texte(enfants[0]));
    EXPECT_EQ(s.dom.balise(enfants[1]), "textarea");
    const auto id = s.dom.attribut(enfants[0], "id");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(s.dom.attributs(enfants[1]), (Attributs{{"rows", "4"}, {"aria-labelledby", *id}}));
    ids.insert(*id);
    EXPECT_TRUE(s.dom.ecoute(enfants[1], "input"));
  }
  EXPECT_EQ(blocs, (std::vector<std::string>{"Questionnement à l'origine de l'intervention",
                                             "Anamnèse", "Observations", "Conclusion"}));
  EXPECT_EQ(ids.size(), 16u);
}

// Each text area is followed by its whole text in print-only blocks, kept up to date: its first
// line in the block that holds the label (and, for the first one, the heading), the rest after.
TEST(Identite, ChaqueZoneDeTexteSuivieDeSonTexteImprime) {
  PlateformeMemoire stockage;
  Session s(stockage);
  // Two runs of 300 letters joined by a space, with no newline at all.
  const std::string long_sans_saut = std::string(300, 'a') + " " + std::string(300, 'b');
  s.saisir("Anamnèse", long_sans_saut);
  s.saisir("Observations", "Calme,\nattentif.\nSouriant.");
  s.saisir("Conclusion", "À revoir.");
  std::vector<std::pair<std::string, std::string>> imprimes;
  const auto contenu = s.dom.enfants(s.carte());
  // One block for the identity, then two per text area (the held block and the continuation): 1 +
  // 4 × 2 = 9.
  ASSERT_EQ(contenu.size(), 9u);
  // Odd indices are the held blocks, and each is followed at i + 1 by its continuation.
  for (std::size_t i = 1; i < contenu.size(); i += 2) {
    const auto ensemble = s.dom.enfants(contenu[i]);
    EXPECT_EQ(s.dom.attribut(contenu[i], "class"), "tenir-ensemble");
    // The first text area's held block opens with the « Contexte » heading, and the others open
    // with their label.
    EXPECT_EQ(s.dom.balise(ensemble.front()), i == 1 ? "h3" : "label");
    EXPECT_EQ(s.dom.attribut(ensemble.back(), "class"), "texte-imprime");
    EXPECT_EQ(s.dom.attribut(contenu[i + 1], "class"), "texte-imprime");
    imprimes.emplace_back(s.texte(ensemble.back()), s.texte(contenu[i + 1]));
  }
  // The untouched first area gives two empty blocks. The long line is cut at its space, which is
  // dropped: 300 'a' then 300 'b'. A one-line text leaves an empty continuation.
  EXPECT_EQ(imprimes, (std::vector<std::pair<std::string, std::string>>{
                          {"", ""},
                          {std::string(300, 'a'), std::string(300, 'b')},
                          {"Calme,", "attentif.\nSouriant."},
                          {"À revoir.", ""}}));
}

// On paper a single-line field prints its whole value, wrapped, in place of the field: each
// label of the grid is followed by the field's value in a print-only block.
TEST(Identite, ChaqueChampDUneLigneSuiviDeSaValeurImprimee) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const std::string service = "Éducation nationale — Circonscription de Villeurbanne Sud";
  s.saisir("En-tête du service", service);
  s.saisir("Nom", "Martin");
  // Twelve labels, the eleven fields plus the age, each followed by its printed value: 24
  // children.
  const auto enfants = s.dom.enfants(s.unique("grille"));
  ASSERT_EQ(enfants.size(), 24u);
  std::vector<std::string> valeurs;
  for (std::size_t i = 0; i < enfants.size(); i += 2) {
    EXPECT_EQ(s.dom.balise(enfants[i]), "label");
    EXPECT_EQ(s.dom.attribut(enfants[i + 1], "class"), "valeur-imprimee");
    valeurs.push_back(s.texte(enfants[i + 1]));
  }
  // With no dates, the age prints its default text.
  EXPECT_EQ(valeurs, (std::vector<std::string>{service, "Martin", "", "", "", "", "", "", "", "",
                                               "", "Calculé automatiquement"}));
}

// The view marks exactly the fields that the core's rule finds unusable, each with a
// description of what it expects, shown under it, and nothing else.
TEST(Identite, LeMarquageSuitLaRegleDuCoeur) {
  using dossier::PatientBrut;
  // An empty `aide` means the field must not be marked. Blank values, unpadded dates and any text
  // in fields without a rule stay unmarked. Lowercase, trailing spaces, impossible days and
  // partial dates are marked.
  const struct {
    const char* libelle;
    std::string PatientBrut::*membre;
    const char* texte;
    const char* aide;  // the description, when marked
  } cas[] = {
      {"Sexe (M ou F)", &PatientBrut::sexe, "", ""},
      {"Sexe (M ou F)", &PatientBrut::sexe, "M", ""},
      {"Sexe (M ou F)", &PatientBrut::sexe, "F", ""},
      {"Sexe (M ou F)", &PatientBrut::sexe, "m", "M ou F attendu"},
      {"Sexe (M ou F)", &PatientBrut::sexe, "M ", "M ou F attendu"},
      {"Sexe (M ou F)", &PatientBrut::sexe, "fille", "M ou F attendu"},
      {"Date de naissance", &PatientBrut::dateNaissance, "", ""},
      {"Date de naissance", &PatientBrut::dateNaissance, "2015-03-14", ""},
      {"Date de naissance", &PatientBrut::dateNaissance, "2015-3-4", ""},
      {"Date de naissance", &PatientBrut::dateNaissance, "14/03/2015",
       "date attendue au format AAAA-MM-JJ (par exemple 2015-03-14)"},
      {"Date de naissance", &PatientBrut::dateNaissance, "2015-02-30",
       "date attendue au format AAAA-MM-JJ (par exemple 2015-03-14)"},
      {"Date de l'intervention", &PatientBrut::dateTest, "2024-11-05", ""},
      {"Date de l'intervention", &PatientBrut::dateTest, "2024-11",
       "date attendue au format AAAA-MM-JJ (par exemple 2015-03-14)"},
      {"Nom", &PatientBrut::nom, "14/03/2015", ""},
      {"Lieu", &PatientBrut::lieu, "X", ""},
  };
  PlateformeMemoire stockage;
  Session s(stockage);
  // All cases share one session, and each typing replaces only that field's value, so earlier
  // cases' values stay in the other fields.
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.libelle) + " : " + c.texte);
    s.saisir(c.libelle, c.texte);
    // The expectation comes from the core's rule and is cross-checked against the table's `aide`
    // column.
    const bool marque = dossier::champ_inutilisable(c.membre, c.texte);
    ASSERT_EQ(marque, *c.aide != '\0');
    const Poignee champ = s.champ(c.libelle);
    EXPECT_EQ(s.dom.attribut(champ, "aria-invalid"),
              marque ? std::optional<std::string>("true") : std::nullopt);
    const auto aide = s.dom.attribut(champ, "aria-describedby");
    const auto freres = s.dom.enfants(s.dom.parent(champ));
    // The field's siblings are the span and the input, plus the help element only when marked.
    ASSERT_EQ(freres.size(), marque ? 3u : 2u);
    ASSERT_EQ(aide.has_value(), marque);
    if (!marque) continue;
    // The help element's id is the one aria-describedby points to.
    EXPECT_EQ(s.dom.attributs(freres[2]), (Attributs{{"class", "aide-champ"}, {"id", *aide}}));
    EXPECT_EQ(s.texte(freres[2]), c.aide);
  }
}

// A value the program will not use is identified to assistive technology while it is shown,
// and no longer once the text is usable.
TEST(Identite, UneDateIlliseOuUnSexeInattenduSontSignalesInvalides) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const auto invalide = [&](const char* libelle) {
    return s.dom.attribut(s.champ(libelle), "aria-invalid");
  };
  s.saisir("Date de naissance", "14/03/2015");
  s.saisir("Sexe (M ou F)", "m");
  // Only the fields typed badly are marked; the untouched intervention date is not.
  EXPECT_EQ(invalide("Date de naissance"), "true");
  EXPECT_EQ(invalide("Sexe (M ou F)"), "true");
  EXPECT_EQ(invalide("Date de l'intervention"), std::nullopt);
  s.saisir("Date de naissance", "2015-03-14");
  s.saisir("Sexe (M ou F)", "M");
  // Usable text removes the attribute entirely rather than setting it to "false".
  EXPECT_EQ(invalide("Date de naissance"), std::nullopt);
  EXPECT_EQ(invalide("Sexe (M ou F)"), std::nullopt);
}

// A missing or unreadable date gives the default text. An age outside the norms shows years and
// months without days.
TEST(Identite, TexteDeLAge) {
  const struct {
    const char* naissance;
    const char* test;
    const char* attendu;
  } cas[] = {
      {"", "", "Calculé automatiquement"},
      {"2010-05-20", "", "Calculé automatiquement"},
      {"2010-05-20", "2016-05-20", "6 ans 0 mois 0 j — 6:0-6:3"},
      {"2015-03-14", "2024-11-05", "9 ans 7 mois 22 j — 9:4-9:7"},
      {"2000-01-10", "2017-03-15", "17 ans 2 mois — hors étalonnage"},
      {"2012-01-10", "2017-03-15", "5 ans 2 mois — hors étalonnage"},
      {"14/03/2015", "2024-11-05", "Calculé automatiquement"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.naissance) + " / " + c.test);
    PlateformeMemoire stockage;
    // A fresh session per case, so no date from an earlier case remains.
    Session s(stockage);
    s.saisir("Date de naissance", c.naissance);
    s.saisir("Date de l'intervention", c.test);
    EXPECT_EQ(s.dom.propriete(s.champ("Âge chronologique"), "value"), c.attendu);
  }
}

TEST(Identite, SaisiesStockeesTellesQuellesEtRetrouveesAuRedemarrage) {
  PlateformeMemoire stockage;
  dossier::Dossier attendu;
  {
    Session s(stockage);
    s.saisir("Date de naissance", "14/03/2015");
    s.saisir("Sexe (M ou F)", "m");
    // Leading and trailing spaces are kept as typed.
    s.saisir("Nom", " de la Tour ");
    s.saisir("Anamnèse", "Né à terme.\nMarche à 12 mois.\n");
    s.saisir("Classe", "CE2");
    // Typing then clearing leaves « Classe » at its default. The stored JSON still writes the
    // empty member explicitly.
    s.saisir("Classe", "");
    attendu.patient.dateNaissance = "14/03/2015";
    attendu.patient.sexe = "m";
    attendu.patient.nom = " de la Tour ";
    attendu.patient.anamnese = "Né à terme.\nMarche à 12 mois.\n";
    EXPECT_EQ(s.etat().dossier, attendu);
    // The storage must hold exactly the serialization of the expected case file, written on every
    // keystroke.
    EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), dossier::ecrire_dossier(attendu));
    EXPECT_NE(stockage.contenu.at(std::string(CLE_DOSSIER)).find("\"classe\": \"\""),
              std::string::npos);
  }
  Session s(stockage);
  EXPECT_EQ(s.etat().dossier, attendu);
  EXPECT_EQ(s.dom.propriete(s.champ("Date de naissance"), "value"), "14/03/2015");
  EXPECT_EQ(s.dom.propriete(s.champ("Sexe (M ou F)"), "value"), "m");
  EXPECT_EQ(s.dom.propriete(s.champ("Nom"), "value"), " de la Tour ");
  EXPECT_EQ(s.dom.propriete(s.champ("Anamnèse"), "value"), "Né à terme.\nMarche à 12 mois.\n");
}

TEST(Identite, UnChampEnCoursDeFrappeNestJamaisReecrit) {
  // Each keystroke's value is the one the field already shows: the patch does not write it back,
  // and the other fields are not touched. (A field that the printed identification does not
  // name.)
  PlateformeMemoire stockage;
  Session s(stockage);
  // The counters are reset after the first drawing, so only the typing below is measured.
  s.dom.remettre_compteurs();
  s.taper(s.champ("Lieu"), "Lyon");
  // No property written and no node created means the patch left the typed field and every other
  // node alone.
  EXPECT_EQ(s.dom.compteurs().proprietes, 0);
  EXPECT_EQ(s.dom.compteurs().creations, 0);
}

}  // namespace
}  // namespace vidu::app
