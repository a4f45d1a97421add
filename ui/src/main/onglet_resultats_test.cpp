// The results tab: empty states, the two tables, the QIT block, the situation and the warning.
#include "main/onglet_resultats.h"

#include <gtest/gtest.h>

#include "essai/generateur_normes.h"
#include "essai/session.h"
#include "vocabulaire/seuils.h"

namespace vidu::app {
using namespace essai;
namespace {

using vocabulaire::Subtest;
using Lignes = std::vector<std::vector<std::string>>;

// The card's whole text when no norms are loaded, compared as a single string against the card's
// text.
const std::string SANS_NORMES =
    "Aucun indice ne peut être calculé sans les tables du manuel. Importez votre\n"
    "                 fichier de normes pour que cet onglet se remplisse.";
// The text of the "vide" paragraph that replaces the QIT line when the QIT cannot be computed.
const std::string QIT_NON_CALCULABLE =
    "QIT non calculable : plus d'un subtest de l'Échelle Totale manque, et le\n"
    "                     manuel ne prévoit la mise au prorata que pour un seul.";

// Direct entries (norms loaded but no dates, so no conversion applies).
void saisir_directes(Session& s, std::initializer_list<std::pair<Subtest, int>> notes) {
  // The standard-score fields are only on the notes tab, so it is opened first. Without dates no
  // conversion applies, so the typed number is kept as the standard score. The results tab is then
  // reopened so that carte() is that tab's card.
  s.onglet("2. Notes");
  for (const auto& [st, note] : notes) s.dom.saisir(s.standard(st), std::to_string(note));
  s.onglet("3. Résultats");
}

// The text of each th under the table, in document order, so that heading rows can be compared
// whole.
std::vector<std::string> titres(const Session& s, Poignee table) {
  std::vector<std::string> t;
  for (Poignee th : s.dom.par_balise("th", table)) t.push_back(s.texte(th));
  return t;
}

// Returns the first element of that class in the card, or AUCUN_NOEUD when there is none, so a
// test can check that a paragraph is absent without indexing an empty list.
Poignee paragraphe(const Session& s, std::string_view classe) {
  const auto p = s.dom.par_classe(classe, s.carte());
  return p.empty() ? vue::AUCUN_NOEUD : p.front();
}

// Scores entered without norms still yield no index: the card is the single empty-state paragraph,
// with no headings and no tables.
TEST(Resultats, SansNormesUnSeulParagrapheMemeAvecDesNotes) {
  PlateformeMemoire stockage;
  Session s(stockage);
  saisir_directes(s, {{Subtest::SI, 10}, {Subtest::VO, 12}});
  EXPECT_EQ(s.plan_carte(), std::vector<std::string>{"p.vide"});
  EXPECT_EQ(s.texte(s.carte()), SANS_NORMES);
}

// With norms loaded but no score, both tables are still drawn and filled with dashes. The QIT
// slot, between the second and third headings, is the "vide" paragraph.
TEST(Resultats, NormesSansAucuneNote) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  s.onglet("3. Résultats");
  EXPECT_EQ(s.plan_carte(), (std::vector<std::string>{"h3", "table.resultats", "h3", "p.vide", "h3",
                                                      "table.resultats"}));
  const auto h3 = s.dom.par_balise("h3", s.carte());
  EXPECT_EQ(s.texte(h3.at(0)), "Indices primaires");
  EXPECT_EQ(s.texte(h3.at(1)), "QIT");
  EXPECT_EQ(s.texte(h3.at(2)), "Analyses complémentaires");
  EXPECT_EQ(s.texte(paragraphe(s, "vide")), QIT_NON_CALCULABLE);

  const auto tables = s.tous("resultats");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(titres(s, tables[0]),
            (std::vector<std::string>{"Indice", "Somme", "Note", "Rang percentile", "IC 95 %",
                                      "Écart à la MNI", "Significativité"}));
  EXPECT_EQ(titres(s, tables[1]),
            (std::vector<std::string>{"Indice", "Somme", "Note", "Rang percentile", "IC 95 %"}));
  // Each table is tied to the heading just above it, by an id that only that heading holds.
  for (const auto& [table, titre] :
       {std::pair{tables[0], h3.at(0)}, std::pair{tables[1], h3.at(2)}}) {
    // The heading must carry an id, and the table's aria-labelledby must equal it exactly.
    const auto id = s.dom.attribut(titre, "id");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(s.dom.attribut(table, "aria-labelledby"), id);
  }
  // The two tables' ids must differ, or each table's name would resolve to the same heading.
  EXPECT_NE(s.dom.attribut(h3.at(0), "id"), s.dom.attribut(h3.at(2), "id"));
  const std::string t = "—";
  // Each row keeps its full name and a dash in each of the six other columns.
  EXPECT_EQ(s.lignes(tables[0]), (Lignes{
                                     {"ICV — Compréhension Verbale", t, t, t, t, t, t},
                                     {"IVS — Visuo-Spatial", t, t, t, t, t, t},
                                     {"IRF — Raisonnement Fluide", t, t, t, t, t, t},
                                     {"IMT — Mémoire de Travail", t, t, t, t, t, t},
                                     {"IVT — Vitesse de Traitement", t, t, t, t, t, t},
                                 }));
  EXPECT_EQ(s.lignes(tables[1]), (Lignes{
                                     {"IRQ — Raisonnement Quantitatif (C.1)", t, t, t, t},
                                     {"IMTA — Mémoire de Travail Auditive (C.2)", t, t, t, t},
                                     {"INV — Non Verbal (C.3)", t, t, t, t},
                                     {"IAG — Aptitude Générale (C.4)", t, t, t, t},
                                     {"ICC — Compétence Cognitive (C.5)", t, t, t, t},
                                 }));
  // The score cell is the one of class "nombre", in both tables; the interval's, which a line
  // never breaks, of class "insecable".
  for (Poignee table : tables)
    for (Poignee tr : s.dom.par_balise("tr", s.dom.par_balise("tbody", table).at(0))) {
      // Only column 2 (the score) and column 4 (the interval) carry a class; any other cell must
      // have none, with an absent attribute read as "".
      const auto tds = s.dom.enfants(tr);
      for (std::size_t i = 0; i < tds.size(); ++i)
        EXPECT_EQ(s.dom.attribut(tds[i], "class").value_or(""), i == 2   ? "nombre"
                                                                : i == 4 ? "insecable"
                                                                         : "");
    }
}

// The tab holds no control: the card is a stop of Tab, and so is each table, named by its
// heading; no heading, paragraph, row or cell is a stop.
TEST(Resultats, LaCarteEtLesTablesNommeesSontLesArretsDuClavier) {
  // Each case gives the names, in document order, that the focusable tables must have.
  const struct {
    const char* cas;
    bool normes;
    std::vector<std::string> tables;  // the names of the tables that are stops
  } cas[] = {
      {"without norms", false, {}},
      {"with norms", true, {"Indices primaires", "Analyses complémentaires"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    PlateformeMemoire stockage;
    Session s(stockage);
    if (c.normes) s.importer(NORMES);
    s.onglet("3. Résultats");
    // The card itself is a stop in both cases, even in the empty state that has no table.
    EXPECT_EQ(s.dom.attribut(s.carte(), "tabindex"), "0");
    std::vector<std::string> tables;
    // Among the listed tags, any element that has a tabindex must be a table with tabindex 0. Its
    // name is read through aria-labelledby, and "?" records a table that has none, so the final
    // comparison fails visibly.
    for (const std::string_view balise : {"h3", "p", "table", "tr", "th", "td"})
      for (Poignee p : s.dom.par_balise(balise, s.carte()))
        if (s.dom.attribut(p, "tabindex")) {
          EXPECT_EQ(balise, "table");
          EXPECT_EQ(s.dom.attribut(p, "tabindex"), "0");
          tables.push_back(s.dom.texte_reference(p, "aria-labelledby").value_or("?"));
        }
    EXPECT_EQ(tables, c.tables);
  }
}

// Removing the norms while this tab is open must rebuild the card as the empty state, even though
// scores were entered.
TEST(Resultats, NormesRetireesOngletOuvert) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  saisir_directes(s, {{Subtest::SI, 10}, {Subtest::VO, 12}});
  ASSERT_EQ(s.tous("resultats").size(), 2u);
  s.cliquer("Les retirer");
  EXPECT_EQ(s.plan_carte(), std::vector<std::string>{"p.vide"});
  EXPECT_EQ(s.texte(s.carte()), SANS_NORMES);
}

// SI and VO give the ICV, CO and SY give the IVT, each a sum of 20 looked up under the key "20".
// With only two indices, the mean they are compared to is their average: if ICV were 110 and IVT
// 90, it would be 100, and the deviations would start with '+' and '-'.
TEST(Resultats, DeuxIndicesComparesLesAutresVides) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  saisir_directes(s, {{Subtest::SI, 10}, {Subtest::VO, 10}, {Subtest::CO, 10}, {Subtest::SY, 10}});
  const auto n = vidu::essai::normes_completes();
  const auto& icv = n.tables.a2_a6.at("ICV").at("20");
  const auto& ivt = n.tables.a2_a6.at("IVT").at("20");
  const auto lignes = s.lignes(s.tous("resultats").at(0));
  ASSERT_EQ(lignes.size(), 5u);
  const double mni = (icv.indice + ivt.indice) / 2.0;
  for (const auto& [rang, ligne] : {std::pair{0, icv}, std::pair{4, ivt}}) {
    const auto& cells = lignes[static_cast<std::size_t>(rang)];
    EXPECT_EQ(cells[1], "20");
    EXPECT_EQ(cells[2], std::to_string(ligne.indice));
    EXPECT_EQ(cells[3], ligne.percentile);
    EXPECT_EQ(cells[4], std::to_string(ligne.ic95[0]) + "–" + std::to_string(ligne.ic95[1]));
    // The deviation's first character must match its sign; an index equal to the mean is written
    // "0,0", which starts with '0'.
    EXPECT_EQ(cells[5].empty() ? ' ' : cells[5][0], ligne.indice > mni ? '+' : ligne.indice < mni ? '-' : '0');
    EXPECT_NE(cells[6], "—");
  }
  // Rows 1 to 3 (IVS, IRF, IMT) have no subtest entered, so every cell after the name is a dash,
  // including the comparison columns.
  for (std::size_t r : {1u, 2u, 3u})
    EXPECT_EQ(std::vector<std::string>(lignes[r].begin() + 1, lignes[r].end()),
              std::vector<std::string>(6, "—"));
}

// Giving IMT the ICV table makes the two sums of 20 yield equal scores. The mean of two equal
// scores is that score, so both deviations are zero: written "0,0" with significance "non". IVS
// stays empty, and equal scores raise no warning.
TEST(Resultats, EcartNulEcrit00EtNon) {
  // IMT given the same table as ICV: two equal scores, both on the mean.
  normes::Normes n = vidu::essai::normes_completes();
  n.tables.a2_a6["IMT"] = n.tables.a2_a6.at("ICV");
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(vidu::essai::ecrire_normes(n));
  // The rewritten norms must have been accepted; otherwise the card would be the empty state, and
  // the row checks below would fail for that reason instead.
  ASSERT_NE(s.etat().normes, nullptr);
  saisir_directes(s, {{Subtest::SI, 10}, {Subtest::VO, 10}, {Subtest::MC, 10}, {Subtest::MI, 10}});
  const auto lignes = s.lignes(s.tous("resultats").at(0));
  for (std::size_t r : {0u, 3u}) {
    EXPECT_EQ(lignes[r][5], "0,0");
    EXPECT_EQ(lignes[r][6], "non");
  }
  EXPECT_EQ(lignes[1][5], "—");
  EXPECT_EQ(paragraphe(s, "avertissement"), vue::AUCUN_NOEUD);
}

// Six subtests of the total scale at 10 give a sum of 60. Table A.8 under "60" gives the prorated
// sum of seven, and table A.7 under that sum gives the QIT line expected below.
TEST(Resultats, QitAuProrataNommeLeSubtestManquant) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  saisir_directes(s, {{Subtest::CU, 10}, {Subtest::SI, 10}, {Subtest::MA, 10}, {Subtest::MC, 10},
                      {Subtest::VO, 10}, {Subtest::BA, 10}});
  const auto n = vidu::essai::normes_completes();
  const int32_t somme = n.tables.a8.at("60");
  const auto& l = n.tables.a7.at(std::to_string(somme));
  const Poignee qit = paragraphe(s, "qit");
  ASSERT_NE(qit, vue::AUCUN_NOEUD);
  // The score is the only bold run in the QIT line.
  EXPECT_EQ(s.texte(s.dom.par_balise("b", qit).at(0)), std::to_string(l.indice));
  EXPECT_EQ(s.texte(qit), "QIT " + std::to_string(l.indice) + " (" +
                              std::string(vocabulaire::libelle(vocabulaire::classification(l.indice))) +
                              ") · rang percentile " + l.percentile + " · IC 95 % " +
                              std::to_string(l.ic95[0]) + "–" + std::to_string(l.ic95[1]) +
                              " · somme des sept notes standard = " + std::to_string(somme));
  // The note names the one missing subtest by its name from the vocabulary.
  EXPECT_EQ(s.texte(paragraphe(s, "mention")), "Somme mise au prorata par la table A.8 : Code manque.");
  // The mention follows the QIT line.
  const auto plan = s.plan_carte();
  // The note must sit directly after the QIT line in the card.
  const auto i = std::find(plan.begin(), plan.end(), "p.qit");
  ASSERT_NE(i, plan.end());
  EXPECT_EQ(*(i + 1), "p.mention");

  // Clearing BA leaves two total-scale subtests missing. Prorating then no longer applies, so the
  // "vide" text replaces the QIT line and the note disappears.
  s.onglet("2. Notes");
  s.dom.saisir(s.standard(Subtest::BA), "");
  s.onglet("3. Résultats");
  EXPECT_EQ(s.texte(paragraphe(s, "vide")), QIT_NON_CALCULABLE);
  EXPECT_EQ(paragraphe(s, "mention"), vue::AUCUN_NOEUD);
}


// The profile's index scores are 125, 109, 97, 91 and 80, with a mean of 502/5 = 100.4. That mean
// gives the deviations +24,6, +8,6, -3,4, -9,4 and -20,4 checked below, and the spread 125 − 80 =
// 45 quoted in the warning.
TEST(Resultats, ProfilCompletContreSaFixture) {
  // Raw scores of a girl of 9:4-9:7 (born 2015-03-14, seen 2024-11-05) that give, in the
  // generated norms, CU 12 SI 14 MA 9 MC 8 CO 6 VO 15 BA 10 PV 11 MI 9 SY 7 IN 13 LC 8 BR 10
  // CP 12 AR 11 (each the first or the last raw score of its row). The expected cells were
  // worked out separately from the norms file's text.
  const std::pair<Subtest, const char*> brutes[] = {
      {Subtest::CU, "25"}, {Subtest::SI, "26"}, {Subtest::MA, "11"}, {Subtest::MC, "16"},
      {Subtest::CO, "21"}, {Subtest::VO, "33"}, {Subtest::BA, "12"}, {Subtest::PV, "12"},
      {Subtest::MI, "16"}, {Subtest::SY, "15"}, {Subtest::IN, "15"}, {Subtest::LC, "9"},
      {Subtest::BR, "44"}, {Subtest::CP, "18"}, {Subtest::AR, "14"}};
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  // Both dates are needed for the age group, which turns the raw scores into standard scores.
  s.saisir("Date de naissance", "2015-03-14");
  s.saisir("Date de l'intervention", "2024-11-05");
  s.onglet("2. Notes");
  // The raw scores are typed, as a user would, rather than set directly.
  for (const auto& [st, brute] : brutes) s.taper(s.brute(st), brute);
  std::vector<std::string> retenues;
  for (const auto& [st, brute] : brutes) retenues.push_back(s.retenue(st));
  // The standard scores retained are checked before the results, so a conversion error is reported
  // here and not as a wrong index.
  EXPECT_EQ(retenues, (std::vector<std::string>{"12", "14", "9", "8", "6", "15", "10", "11", "9",
                                                "7", "13", "8", "10", "12", "11"}));
  s.onglet("3. Résultats");

  // A complete profile adds the situation and warning paragraphs after the QIT line, and the
  // "vide" paragraph is gone.
  EXPECT_EQ(s.plan_carte(),
            (std::vector<std::string>{"h3", "table.resultats", "h3", "p.qit", "p.situation",
                                      "p.avertissement", "h3", "table.resultats"}));
  // On paper each heading stays with its table, or with the QIT line.
  EXPECT_EQ(s.ensembles_carte(),
            (std::vector<std::vector<std::string>>{
                {"h3", "table.resultats"}, {"h3", "p.qit"}, {"h3", "table.resultats"}}));
  const auto tables = s.tous("resultats");
  EXPECT_EQ(s.lignes(tables.at(0)),
            (Lignes{
                {"ICV — Compréhension Verbale", "29", "125", "95", "115–131", "+24,6", "p<.01"},
                {"IVS — Visuo-Spatial", "23", "109", "73", "99–117", "+8,6", "p<.15"},
                {"IRF — Raisonnement Fluide", "19", "97", "42", "90–105", "-3,4", "non"},
                {"IMT — Mémoire de Travail", "17", "91", "27", "83–100", "-9,4", "p<.15"},
                {"IVT — Vitesse de Traitement", "13", "80", "9", "73–92", "-20,4", "p<.01"},
            }));
  EXPECT_EQ(s.lignes(tables.at(1)),
            (Lignes{
                {"IRQ — Raisonnement Quantitatif (C.1)", "21", "103", "58", "95–110"},
                {"IMTA — Mémoire de Travail Auditive (C.2)", "16", "89", "23", "82–98"},
                {"INV — Non Verbal (C.3)", "57", "97", "42", "91–104"},
                {"IAG — Aptitude Générale (C.4)", "60", "113", "81", "106–119"},
                {"ICC — Compétence Cognitive (C.5)", "30", "84", "14", "78–93"},
            }));
  const Poignee qit = paragraphe(s, "qit");
  EXPECT_EQ(s.texte(qit),
            "QIT 104 (Moyen) · rang percentile 61 · IC 95 % 98–110 · somme des sept notes standard = 74");
  // Only the number is inside the bold element.
  EXPECT_EQ(s.dom.html(s.dom.par_balise("b", qit).at(0)), "<b>104</b>");
  // In the QIT line, the interval and its "IC 95 %" label form one span that never breaks.
  EXPECT_EQ(s.texte(s.dom.par_classe("insecable", qit).at(0)), "IC 95 % 98–110");
  // Every interval, and the column's heading, is one unit that a line never breaks.
  for (const Poignee table : tables) {
    std::vector<std::string> insecables;
    for (const Poignee p : s.dom.par_classe("insecable", table)) insecables.push_back(s.texte(p));
    // Six unbreakable cells per table: the interval heading, then one interval for each of the
    // five rows.
    EXPECT_EQ(insecables.size(), 6u);
    EXPECT_EQ(insecables.at(0), "IC 95 %");
  }
  // The situation sentence quotes the lowest and highest index, 80 and 125, because the profile is
  // spread out.
  EXPECT_EQ(s.texte(paragraphe(s, "situation")),
            "Le QIT s'établit à 104 (Moyen), ce qui situe l'enfant dans les normes de sa tranche "
            "d'âge. Le profil est dispersé (indices de 80 à 125) : le score global ne résume pas "
            "le fonctionnement, l'analyse indice par indice prime.");
  // The warning's 45 points is the gap between the ICV (125) and the IVT (80).
  EXPECT_EQ(s.texte(paragraphe(s, "avertissement")),
            "Écart de 45 points entre les indices : le QIT n'est pas interprétable comme une "
            "mesure unitaire du fonctionnement cognitif.");
}

}  // namespace
}  // namespace vidu::app
