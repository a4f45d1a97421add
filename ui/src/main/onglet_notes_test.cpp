// The score-entry tab: explanatory line, ceilings, retained scores, and the two kinds of edit.
#include "main/onglet_notes.h"

#include <gtest/gtest.h>

#include "dossier/ecriture.h"
#include "essai/generateur_normes.h"
#include "essai/session.h"
#include "vocabulaire/note_tapee.h"

namespace vidu::app {
using namespace essai;
namespace {

using vocabulaire::Subtest;
using Attributs = std::vector<std::pair<std::string, std::string>>;


std::string stocke(const PlateformeMemoire& p) { return p.contenu.at(std::string(CLE_DOSSIER)); }

// A session on the notes tab, with the generated norms when `normes`, and the two dates.
struct Notes {
  PlateformeMemoire stockage;
  Session s{stockage};
  Notes(bool normes, const char* naissance = "", const char* test = "") {
    if (normes) s.importer(NORMES);
    s.saisir("Date de naissance", naissance);
    s.saisir("Date de l'intervention", test);
    s.onglet("2. Notes");
  }
  std::string ligne() const { return s.texte(s.dom.par_classe("mention", s.carte()).at(0)); }
};

// The row of the band's A.1 column that gives `note` for subtest `st` in the generated norms.
normes::LigneConversion rangee(Subtest st, std::string_view tranche, int32_t note) {
  const auto n = vidu::essai::normes_completes();
  for (const auto& l : n.tables.a1.at(std::string(vocabulaire::code(st))).at(std::string(tranche)))
    if (l.note_standard == note) return l;
  ADD_FAILURE() << "no row";
  return {};
}

TEST(Notes, TableauSansNormes) {
  Notes n(false);
  EXPECT_EQ(n.ligne(),
            "Sans normes chargées, seules les notes standard saisies à la main sont prises en compte.");
  const Poignee table = n.s.unique("notes");
  std::vector<std::string> titres;
  for (Poignee th : n.s.dom.par_balise("th", table)) titres.push_back(n.s.texte(th));
  EXPECT_EQ(titres, (std::vector<std::string>{"Subtest", "Note brute", "Note standard", "Saisie directe"}));

  const auto lignes = n.s.lignes(table);
  ASSERT_EQ(lignes.size(), 15u);
  for (const auto& info : vocabulaire::SUBTESTS) {
    SCOPED_TRACE(info.code);
    EXPECT_EQ(lignes[vocabulaire::rang(info.subtest)][0], info.nom);
    // Each field named in full after its row and column, through aria-labelledby, by a text in
    // its cell that only screen readers meet.
    const std::string nom(info.nom);
    const std::string code(info.code);
    EXPECT_EQ(n.s.dom.attributs(n.s.brute(info.subtest)),
              (Attributs{{"type", "number"},
                         {"min", "0"},
                         {"max", std::to_string(info.brute_max)},
                         {"id", "brute-" + code},
                         {"aria-labelledby", "nom-brute-" + code}}));
    EXPECT_EQ(n.s.dom.attributs(n.s.standard(info.subtest)),
              (Attributs{{"type", "number"},
                         {"min", "1"},
                         {"max", "19"},
                         {"id", "standard-" + code},
                         {"aria-labelledby", "nom-standard-" + code}}));
    for (const auto& [champ, attendu] :
         {std::pair{n.s.brute(info.subtest), nom + " — note brute"},
          std::pair{n.s.standard(info.subtest), nom + " — saisie directe"}}) {
      EXPECT_EQ(n.s.dom.texte_reference(champ, "aria-labelledby"), attendu);
      const auto etiquette = n.s.dom.par_id(*n.s.dom.attribut(champ, "aria-labelledby"));
      ASSERT_EQ(etiquette.size(), 1u);
      EXPECT_EQ(n.s.dom.balise(etiquette[0]), "label");
      EXPECT_EQ(n.s.dom.attribut(etiquette[0], "class"), "pour-lecteur");
      // A label of the field too: what checkers take for its label.
      EXPECT_EQ(n.s.dom.attribut(etiquette[0], "for"), n.s.dom.attribut(champ, "id"));
      EXPECT_EQ(n.s.dom.parent(etiquette[0]), n.s.dom.parent(champ)) << "in the field's cell";
    }
    EXPECT_EQ(n.s.retenue(info.subtest), "—");
  }
  EXPECT_EQ(n.s.dom.attribut(n.s.brute(Subtest::CU), "max"), "58");
  EXPECT_EQ(n.s.dom.attribut(n.s.brute(Subtest::BR), "max"), "128");
  // The table is tied to the heading above it.
  const auto titre = n.s.dom.par_balise("h3", n.s.carte()).at(0);
  EXPECT_EQ(n.s.dom.attribut(table, "aria-labelledby"), n.s.dom.attribut(titre, "id"));
  EXPECT_EQ(n.s.dom.attribut(titre, "id"), "titre-notes-brutes");

  // Raw scores are ignored without norms; only valid direct entries count.
  n.s.dom.saisir(n.s.brute(Subtest::CU), "30");
  n.s.dom.saisir(n.s.standard(Subtest::SI), "12");
  n.s.dom.saisir(n.s.standard(Subtest::MA), "0");
  EXPECT_EQ(n.s.retenue(Subtest::CU), "—");
  EXPECT_EQ(n.s.retenue(Subtest::SI), "12");
  EXPECT_EQ(n.s.retenue(Subtest::MA), "—");
}

TEST(Notes, LigneExplicativeSelonNormesEtTranche) {
  const struct {
    bool normes;
    const char* naissance;
    const char* test;
    const char* ligne;
  } cas[] = {
      {true, "", "", "Renseignez les deux dates : la tranche d'étalonnage détermine la conversion."},
      {true, "2015-03-14", "", "Renseignez les deux dates : la tranche d'étalonnage détermine la conversion."},
      {true, "2000-01-10", "2017-03-15",
       "Renseignez les deux dates : la tranche d'étalonnage détermine la conversion."},
      {true, "2015-03-14", "2024-11-05", "Conversion par la table A.1, tranche 9:4-9:7."},
      {false, "2015-03-14", "2024-11-05",
       "Sans normes chargées, seules les notes standard saisies à la main sont prises en compte."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.naissance) + " / " + c.test);
    Notes n(c.normes, c.naissance, c.test);
    EXPECT_EQ(n.ligne(), c.ligne);
  }
}

TEST(Notes, ConversionPrimeSurLaSaisieDirecteEtPlafondDeLaTranche) {
  Notes n(true, "2015-03-14", "2024-11-05");
  const auto ligne = rangee(Subtest::CU, "9:4-9:7", 13);
  n.s.dom.saisir(n.s.standard(Subtest::CU), "8");
  n.s.dom.saisir(n.s.brute(Subtest::CU), std::to_string(ligne.brute_max));
  EXPECT_EQ(n.s.retenue(Subtest::CU), "13");

  // Code has a shorter column before 8 years in the generated norms.
  Notes jeune(true, "2017-01-10", "2024-02-01");
  EXPECT_EQ(jeune.ligne(), "Conversion par la table A.1, tranche 7:0-7:3.");
  EXPECT_EQ(jeune.s.dom.attribut(jeune.s.brute(Subtest::CO), "max"), "65");
  EXPECT_EQ(n.s.dom.attribut(n.s.brute(Subtest::CO), "max"), "117");
}

TEST(Notes, SaisieDirecteHorsBorneIgnoree) {
  Notes n(false);
  const Poignee champ = n.s.standard(Subtest::MC);
  n.s.taper(champ, "25");
  EXPECT_EQ(n.s.etat().dossier.notesStandard.at(Subtest::MC), "2");
  EXPECT_EQ(n.s.dom.propriete(champ, "value"), "25");
  EXPECT_EQ(n.s.retenue(Subtest::MC), "2");
  dossier::Dossier attendu = n.s.etat().dossier;
  EXPECT_EQ(stocke(n.stockage), dossier::ecrire_dossier(attendu));

  const int ecritures = n.stockage.ecritures;
  for (const char* ignoree : {"0", "20", "-3", "12.5", "1e1"}) {
    SCOPED_TRACE(ignoree);
    n.s.dom.saisir(champ, ignoree);
    EXPECT_EQ(n.s.etat().dossier.notesStandard.at(Subtest::MC), "2");
    EXPECT_EQ(n.s.dom.propriete(champ, "value"), ignoree);
  }
  EXPECT_EQ(n.stockage.ecritures, ecritures);

  n.s.taper(champ, "12");
  EXPECT_EQ(n.s.retenue(Subtest::MC), "12");
  n.s.dom.saisir(champ, "");
  EXPECT_EQ(n.s.retenue(Subtest::MC), "—");
  EXPECT_EQ(n.s.etat().dossier.notesStandard.count(Subtest::MC), 0u);
  EXPECT_EQ(stocke(n.stockage), dossier::ecrire_dossier(dossier::Dossier{}));
}

// The view marks exactly the fields that the core's rules find unusable: a raw score by the
// field's rule at the field's ceiling, a direct score by the edit's rule; each with a
// description of what it expects, shown under it, and nothing else.
TEST(Notes, LeMarquageSuitLesReglesDuCoeur) {
  const struct {
    Subtest subtest;
    bool directe;
    const char* texte;
    const char* aide;  // the description, when marked
  } cas[] = {
      {Subtest::CU, false, "", ""},
      {Subtest::CU, false, "0", ""},
      {Subtest::CU, false, "58", ""},
      {Subtest::CU, false, "05", ""},
      {Subtest::CU, false, "+7", ""},
      {Subtest::CU, false, " 12 ", ""},
      {Subtest::CU, false, "-0", ""},
      {Subtest::CU, false, "59", "note brute de 0 à 58"},
      {Subtest::CU, false, "70", "note brute de 0 à 58"},
      {Subtest::CU, false, "-3", "note brute de 0 à 58"},
      {Subtest::CU, false, "12.5", "note brute de 0 à 58"},
      {Subtest::CU, false, "1e1", "note brute de 0 à 58"},
      {Subtest::CU, false, "12a", "note brute de 0 à 58"},
      {Subtest::BR, false, "128", ""},
      {Subtest::BR, false, "4294967296", "note brute de 0 à 128"},
      {Subtest::MC, true, "", ""},
      {Subtest::MC, true, "1", ""},
      {Subtest::MC, true, "+19", ""},
      {Subtest::MC, true, "25", "note standard de 1 à 19"},
      {Subtest::MC, true, "0", "note standard de 1 à 19"},
      {Subtest::MC, true, "-3", "note standard de 1 à 19"},
      {Subtest::MC, true, "12.5", "note standard de 1 à 19"},
  };
  Notes n(false);
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(vocabulaire::code(c.subtest)) + " : " + c.texte);
    const Poignee champ = c.directe ? n.s.standard(c.subtest) : n.s.brute(c.subtest);
    n.s.dom.saisir(champ, c.texte);
    const vocabulaire::NoteTapee note = vocabulaire::lire_note_tapee(c.texte);
    const bool marque =
        c.directe ? !vocabulaire::standard_saisissable(note)
                  : vocabulaire::brute_inutilisable(note, vocabulaire::brute_max(c.subtest));
    ASSERT_EQ(marque, *c.aide != '\0');
    EXPECT_EQ(n.s.dom.attribut(champ, "aria-invalid"),
              marque ? std::optional<std::string>("true") : std::nullopt);
    const auto aide = n.s.dom.attribut(champ, "aria-describedby");
    // The cell holds the field's full name for screen readers, the field, then the description
    // when the field is marked.
    const auto freres = n.s.dom.enfants(n.s.dom.parent(champ));
    ASSERT_EQ(freres.size(), marque ? 3u : 2u);
    ASSERT_EQ(freres[1], champ);
    ASSERT_EQ(aide.has_value(), marque);
    if (!marque) continue;
    EXPECT_EQ(n.s.dom.attributs(freres[2]), (Attributs{{"class", "aide-champ"}, {"id", *aide}}));
    EXPECT_EQ(n.s.texte(freres[2]), c.aide);
  }
}

// A field showing a text the program does not use is marked invalid, and unmarked as soon as
// its text is used again: a raw score above the ceiling of the band's column, a direct score
// whose edit was ignored.
TEST(Notes, UnChampDontLeTexteNEstPasUtiliseEstSignaleInvalide) {
  Notes n(true, "2017-01-10", "2024-02-01");  // Code's column ends at 65 in that band
  const auto invalide = [&](Poignee p) { return n.s.dom.attribut(p, "aria-invalid"); };
  const Poignee brute = n.s.brute(Subtest::CO);
  n.s.taper(brute, "66");
  EXPECT_EQ(invalide(brute), "true");
  n.s.dom.saisir(brute, "65");
  EXPECT_EQ(invalide(brute), std::nullopt);
  // Without the band, the ceiling is the subtest's own highest raw score.
  n.s.onglet("1. Identité & contexte");
  n.s.saisir("Date de l'intervention", "");
  n.s.onglet("2. Notes");
  n.s.dom.saisir(n.s.brute(Subtest::CO), "66");
  EXPECT_EQ(invalide(n.s.brute(Subtest::CO)), std::nullopt);

  const Poignee directe = n.s.standard(Subtest::MC);
  n.s.taper(directe, "25");
  EXPECT_EQ(invalide(directe), "true");
  EXPECT_EQ(invalide(n.s.standard(Subtest::CU)), std::nullopt);
  n.s.dom.saisir(directe, "2");
  EXPECT_EQ(invalide(directe), std::nullopt);
  n.s.dom.saisir(directe, "0");
  EXPECT_EQ(invalide(directe), "true");
  n.s.dom.saisir(directe, "");
  EXPECT_EQ(invalide(directe), std::nullopt);

  // Drawn again from the case file in another visit of the tab, the field shows what is kept.
  n.s.dom.saisir(directe, "20");
  n.s.onglet("3. Résultats");
  n.s.onglet("2. Notes");
  EXPECT_EQ(n.s.dom.propriete(n.s.standard(Subtest::MC), "value"), "");
  EXPECT_EQ(invalide(n.s.standard(Subtest::MC)), std::nullopt);
}

TEST(Notes, NoteBruteHorsColonneStockeeSansConversion) {
  Notes n(true, "2015-03-14", "2024-11-05");
  const Poignee champ = n.s.brute(Subtest::CU);
  ASSERT_EQ(n.s.dom.attribut(champ, "max"), "58");
  n.s.taper(champ, "7");
  const std::string apres_7 = n.s.retenue(Subtest::CU);
  EXPECT_NE(apres_7, "—");
  n.s.taper(champ, "70");
  EXPECT_EQ(n.s.etat().dossier.notesBrutes.at(Subtest::CU), "70");
  EXPECT_EQ(n.s.retenue(Subtest::CU), "—");
  n.s.dom.saisir(n.s.standard(Subtest::CU), "11");
  EXPECT_EQ(n.s.retenue(Subtest::CU), "11");

  for (const char* brute : {"-1", "12.5", "1e1"}) {
    SCOPED_TRACE(brute);
    n.s.dom.saisir(champ, brute);
    EXPECT_EQ(n.s.etat().dossier.notesBrutes.at(Subtest::CU), brute);
    EXPECT_EQ(n.s.retenue(Subtest::CU), "11");
  }
}

TEST(Notes, EffacerUneNoteBruteLaRetireDuTexteStocke) {
  Notes n(false);
  n.s.dom.saisir(n.s.brute(Subtest::SI), "05");
  dossier::Dossier attendu;
  attendu.notesBrutes[Subtest::SI] = "05";
  EXPECT_EQ(stocke(n.stockage), dossier::ecrire_dossier(attendu));
  EXPECT_NE(stocke(n.stockage).find("\"SI\": \"05\""), std::string::npos);
  n.s.dom.saisir(n.s.brute(Subtest::SI), "");
  EXPECT_EQ(stocke(n.stockage), dossier::ecrire_dossier(dossier::Dossier{}));
  EXPECT_EQ(n.s.dom.propriete(n.s.brute(Subtest::SI), "value"), "");
}

TEST(Notes, UnChampNombreMontreLeNombreDeLEntreeStockee) {
  // A number field empties itself when given "+9": it shows 9, the entry stays "+9".
  PlateformeMemoire stockage;
  dossier::Dossier d;
  d.notesStandard[Subtest::MC] = "+9";
  d.notesBrutes[Subtest::CU] = "+023";
  const std::string texte = dossier::ecrire_dossier(d);
  stockage.contenu[std::string(CLE_DOSSIER)] = texte;
  Session s(stockage);
  s.onglet("2. Notes");
  EXPECT_EQ(s.dom.propriete(s.standard(Subtest::MC), "value"), "9");
  EXPECT_EQ(s.dom.propriete(s.brute(Subtest::CU), "value"), "023");
  EXPECT_EQ(s.retenue(Subtest::MC), "9");
  EXPECT_EQ(s.etat().dossier, d);
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), texte);

  const struct {
    const char* entree;
    const char* champ;
  } cas[] = {{"12", "12"}, {" 12 ", "12"}, {"+5", "5"}, {"05", "05"}, {"", ""}, {"+", ""}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.entree);
    EXPECT_EQ(valeur_champ_nombre(c.entree), c.champ);
  }
}

TEST(Notes, NormesChargeesOuRetireesSansAucuneSaisie) {
  Notes n(false, "2015-03-14", "2024-11-05");
  const auto ligne = rangee(Subtest::VO, "9:4-9:7", 15);
  n.s.dom.saisir(n.s.brute(Subtest::VO), std::to_string(ligne.brute_min));
  n.s.dom.saisir(n.s.standard(Subtest::VO), "9");
  EXPECT_EQ(n.s.retenue(Subtest::VO), "9");
  n.s.importer(NORMES);
  EXPECT_EQ(n.s.retenue(Subtest::VO), "15");
  EXPECT_EQ(n.ligne(), "Conversion par la table A.1, tranche 9:4-9:7.");
  n.s.cliquer("Les retirer");
  EXPECT_EQ(n.s.retenue(Subtest::VO), "9");
}

}  // namespace
}  // namespace vidu::app
