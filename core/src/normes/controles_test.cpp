/*
 * Checks `controler_normes` against fictive norms built by the essai helpers. The complete norms
 * must give no message, each injected fault exactly its own message, and all faults together the
 * whole table of messages in check order, whatever order they were injected in. The other tests
 * each alter one table of the complete norms and compare the full list of messages, so any extra
 * or missing message fails. They cover band rows and ceilings, index tables reached as ICV's, the
 * 7/6 rule and its key syntax, B.1 thresholds, additional indices, empty norms and the byte order
 * of keys. Two tests switch LC_NUMERIC to a French locale and are skipped when the host lacks it.
 */
#include "normes/controles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <limits>

#include "vocabulaire/tranches.h"
#include "essai/defauts_normes.h"
#include "essai/generateur_normes.h"
#include "json/nombres.h"

namespace vidu::normes {
namespace {

using essai::Defaut;
using Messages = std::vector<std::string>;

// The message each injected fault gives, in the order the checks report them.
const struct {
  Defaut defaut;
  const char* message;
} MESSAGES_DES_DEFAUTS[] = {
    {Defaut::PlafondsMultiples,
     "A.1 CU : 2 plafonds de note brute différents ([56, 58]), 1 attendu(s) — une colonne est "
     "probablement tronquée"},
    {Defaut::TrancheVide, "A.1 SI 9:4-9:7 : tranche vide"},
    {Defaut::SubtestAbsent, "A.1 : subtest MA absent"},
    {Defaut::DebutNonNul, "A.1 MC 6:0-6:3 : commence à 1 au lieu de 0"},
    {Defaut::ChangementDeForme,
     "A.1 CO 8:0-8:3 : plafond 65, alors que le changement de forme se fait à 8 ans (attendu 117)"},
    {Defaut::PlageInversee, "A.1 VO 10:0-10:3 : plage 11-9 inversée"},
    {Defaut::NoteHorsBornes, "A.1 BA 7:0-7:3 : note standard 20 hors 1-19"},
    {Defaut::PlafondTropHaut, "A.1 PV 6:0-6:3 : plafond 30 au-dessus du maximum 29 du subtest"},
    {Defaut::TrouEntreLignes, "A.1 IN 6:0-6:3 : trou ou chevauchement entre 3 et 5"},
    {Defaut::NoteNonCroissante, "A.1 LC 11:0-11:3 : note standard non croissante (5 puis 5)"},
    {Defaut::IndiceDecroissant, "A.2-A.6 ICV somme 21 : indice 98 inférieur au précédent 100"},
    {Defaut::Ic90SansIndice,
     "A.2-A.6 IVS somme 20 : IC 90 % [101, 105] n'encadre pas l'indice 100"},
    {Defaut::IndicePrimaireAbsent, "A.2-A.6 : indice IRF absent"},
    {Defaut::Ic95TropEtroit,
     "A.7 somme 70 : IC 95 % [96, 107] plus étroit que l'IC 90 % [95, 105]"},
    {Defaut::CleNonNumerique, "A.7 : clé « 7a » non numérique"},
    {Defaut::SommesHorsPlage, "A.7 : sommes de 7 à 132, 7 à 133 attendues"},
    {Defaut::CleA8NonNumerique, "A.8 : clé « 4 5 » non numérique"},
    {Defaut::RegleSeptSixiemes, "A.8 : 45 → 51, la règle du 7/6 donne 53"},
    {Defaut::NombreDeSubtests, "C.1 IRQ : 3 subtests annoncés, 2 attendus"},
    {Defaut::AucuneSomme, "C.2 IMTA : aucune somme trouvée, 2 à 38 attendues"},
    {Defaut::IndiceAdditionnelAbsent, "C.1-C.5 : indice ICC absent"},
    {Defaut::SeuilsNonDecroissants, "B.1 9 IVS : seuils non décroissants (3.5 2.5 2 2)"},
    {Defaut::IndiceB1Absent, "B.1 12 : indice IMT absent"},
    {Defaut::LigneB1Absente, "B.1 : ligne « tout » absente"},
};

// The baseline the other tests rely on: because the complete norms give no message, any message in
// a later test comes from the one table that test alters.
TEST(ControlerNormes, LesNormesFictivesCompletesPassent) {
  EXPECT_EQ(controler_normes(essai::normes_completes()), Messages{});
}

TEST(ControlerNormes, ChaqueDefautDonneExactementSonMessage) {
  // The table must list every fault the generator can inject, so a fault added there without a
  // message here stops the test before the loop.
  ASSERT_EQ(std::size(MESSAGES_DES_DEFAUTS), essai::tous_les_defauts().size());
  for (const auto& c : MESSAGES_DES_DEFAUTS) {
    SCOPED_TRACE(essai::nom(c.defaut));
    // A one-element array stands for the list of faults to inject.
    const Defaut un[] = {c.defaut};
    EXPECT_EQ(controler_normes(essai::normes_avec(un)), Messages{c.message});
  }
}

TEST(ControlerNormes, TousLesDefautsEnsembleDonnentTousLesMessagesDansLOrdre) {
  Messages attendus;
  // The expected list is the table itself, whose rows are written in check order.
  for (const auto& c : MESSAGES_DES_DEFAUTS) attendus.emplace_back(c.message);
  EXPECT_EQ(controler_normes(essai::normes_avec(essai::tous_les_defauts())), attendus);

  // The order does not depend on the order in which the faults were made.
  std::vector<Defaut> a_l_envers(essai::tous_les_defauts().rbegin(),
                                 essai::tous_les_defauts().rend());
  // Injecting in reverse still gives the table's order, because the checks walk tables and keys,
  // not the injected faults.
  EXPECT_EQ(controler_normes(essai::normes_avec(a_l_envers)), attendus);
}

// Byte order puts "10:0-10:3" before "6:0-6:3" and "100" before "11", the reverse of numeric
// order. The emptied CU bands give only "tranche vide", since empty bands take no part in the
// ceiling check. The A.7 rows get an IC 95 equal to their IC 90, so only the IC 90 message
// appears. In A.8, 100 × 7 ÷ 6 ≈ 116.7 rounds to 117 and 11 × 7 ÷ 6 ≈ 12.8 rounds to 13, both more
// than 1 away from 0.
TEST(ControlerNormes, LesClesSontParcouruesDansLOrdreDeLeursOctets) {
  Normes n = essai::normes_completes();
  n.tables.a1["CU"]["6:0-6:3"].clear();
  n.tables.a1["CU"]["10:0-10:3"].clear();
  n.tables.a7["11"].ic90 = {0, 1};
  n.tables.a7["100"].ic90 = {0, 1};
  n.tables.a7["11"].ic95 = {0, 1};
  n.tables.a7["100"].ic95 = {0, 1};
  n.tables.a8["11"] = 0;
  n.tables.a8["100"] = 0;
  // The indices are read back from the complete norms, so the expected text need not repeat the
  // generator's numbers.
  const int32_t i11 = n.tables.a7["11"].indice;
  const int32_t i100 = n.tables.a7["100"].indice;
  EXPECT_EQ(controler_normes(n),
            (Messages{
                "A.1 CU 10:0-10:3 : tranche vide",
                "A.1 CU 6:0-6:3 : tranche vide",
                "A.7 somme 100 : IC 90 % [0, 1] n'encadre pas l'indice " + std::to_string(i100),
                "A.7 somme 11 : IC 90 % [0, 1] n'encadre pas l'indice " + std::to_string(i11),
                "A.8 : 100 → 0, la règle du 7/6 donne 117",
                "A.8 : 11 → 0, la règle du 7/6 donne 13",
            }));
}

// Table A.1 of one subtest, all other tables complete.
Messages messages_a1(const std::string& code,
                     const std::map<std::string, std::vector<LigneConversion>>& bandes) {
  // Replaces the whole A.1 table of `code`, not one band, so any band left out is simply absent.
  Normes n = essai::normes_completes();
  n.tables.a1[code] = bandes;
  return controler_normes(n);
}

// Every band of `code` with the rows 0-9 → 1 and 10-{plafond} → 19.
std::map<std::string, std::vector<LigneConversion>> plafonds(int32_t avant_8_ans, int32_t apres) {
  std::map<std::string, std::vector<LigneConversion>> bandes;
  for (int32_t i = 0; i < vocabulaire::NB_TRANCHES; ++i) {
    // The first six labels take the first ceiling and the rest the second. With 0-9 → 1 and
    // 10-plafond → 19, every band starts at 0 with no gap and increasing scores, so only the
    // ceilings can be at fault.
    const int32_t plafond = i < 6 ? avant_8_ans : apres;
    bandes[std::string(vocabulaire::LIBELLES_TRANCHES[static_cast<std::size_t>(i)])] = {
        {0, 9, 1}, {10, plafond, 19}};
  }
  return bandes;
}

// Each case replaces the CU band 6:0-6:3 and ends its last row at 58. That is the ceiling the
// other CU bands keep, so no ceiling message joins the row messages.
TEST(ControlerNormes, LignesDUneTranche) {
  using L = std::vector<LigneConversion>;
  const struct {
    const char* nom;
    L lignes;
    Messages attendus;
  } cas[] = {
      {"une note standard peut être sautée", {{0, 3, 1}, {4, 58, 3}}, {}},
      {"trou", {{0, 3, 1}, {5, 58, 2}}, {"A.1 CU 6:0-6:3 : trou ou chevauchement entre 3 et 5"}},
      {"chevauchement",
       {{0, 3, 1}, {3, 58, 2}},
       {"A.1 CU 6:0-6:3 : trou ou chevauchement entre 3 et 3"}},
      {"commence à 1", {{1, 3, 1}, {4, 58, 2}}, {"A.1 CU 6:0-6:3 : commence à 1 au lieu de 0"}},
      {"note 0 et note décroissante",
       {{0, 3, 0}, {4, 9, 5}, {10, 58, 4}},
       {"A.1 CU 6:0-6:3 : note standard 0 hors 1-19",
        "A.1 CU 6:0-6:3 : note standard non croissante (5 puis 4)"}},
      {"plage inversée puis trou",
       {{0, 3, 1}, {9, 5, 2}, {7, 58, 3}},
       {"A.1 CU 6:0-6:3 : plage 9-5 inversée",
        "A.1 CU 6:0-6:3 : trou ou chevauchement entre 3 et 9",
        "A.1 CU 6:0-6:3 : trou ou chevauchement entre 5 et 7"}},
      {"bornes extrêmes sans débordement",
       {{0, 2147483647, 1}, {-2147483647 - 1, 58, 2}},
       {"A.1 CU 6:0-6:3 : trou ou chevauchement entre 2147483647 et -2147483648"}},
  };
  // In "bornes extrêmes", 2147483647 + 1 is taken in 64 bits and yields one gap message. In "plage
  // inversée", the row 9-5 is still compared with both neighbours, giving two gap messages around
  // it.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Normes n = essai::normes_completes();
    n.tables.a1["CU"]["6:0-6:3"] = c.lignes;
    EXPECT_EQ(controler_normes(n), c.attendus);
  }
}

// In "CO à 8 ans", the band 8:0-8:3 ranks after 8 years, so with ceilings 50 and 100 it must take
// 100, and its 50 is reported.
TEST(ControlerNormes, Plafonds) {
  const auto toutes = plafonds;
  auto co_8_ans_court = toutes(50, 100);
  co_8_ans_court["8:0-8:3"] = {{0, 9, 1}, {10, 50, 19}};
  auto cu_une_tronquee = toutes(58, 58);
  cu_une_tronquee["13:4-13:7"] = {{0, 9, 1}, {10, 56, 19}};
  // The emptied band gets its own message but adds no ceiling, so the other bands still agree on
  // 58.
  auto cu_vide = toutes(58, 58);
  cu_vide["13:4-13:7"] = {};
  auto sy_inverse = toutes(60, 40);
  // 17:0-17:3 is not one of the labels. Its ceiling 50 joins the existing lower group, so CO still
  // shows two ceilings, and the form check skips the band.
  auto co_bande_inconnue = toutes(50, 100);
  co_bande_inconnue["17:0-17:3"] = {{0, 9, 1}, {10, 50, 19}};
  // Bands before 8 years end at 40, those after at 58, and one band ends at 50: three ceilings
  // where CU allows one.
  auto cu_trois = toutes(40, 58);
  cu_trois["16:8-16:11"] = {{0, 9, 1}, {10, 50, 19}};
  const struct {
    const char* nom;
    std::string code;
    std::map<std::string, std::vector<LigneConversion>> bandes;
    Messages attendus;
  } cas[] = {
      {"CO en deux formes", "CO", toutes(50, 100), {}},
      {"CO d'une seule forme", "CO", toutes(100, 100), {}},
      {"SY d'une seule forme", "SY", toutes(60, 60), {}},
      {"CO à 8 ans avec la forme courte",
       "CO",
       co_8_ans_court,
       {"A.1 CO 8:0-8:3 : plafond 50, alors que le changement de forme se fait à 8 ans (attendu "
        "100)"}},
      // The group of the lower ceiling is walked first: its first band after 8 years is reported.
      {"SY aux formes inversées",
       "SY",
       sy_inverse,
       {"A.1 SY 10:0-10:3 : plafond 40, alors que le changement de forme se fait à 8 ans (attendu "
        "60)"}},
      {"une bande hors des 33 est passée", "CO", co_bande_inconnue, {}},
      {"CU avec une colonne tronquée",
       "CU",
       cu_une_tronquee,
       {"A.1 CU : 2 plafonds de note brute différents ([56, 58]), 1 attendu(s) — une colonne est "
        "probablement tronquée"}},
      {"une tranche vide ne compte pas", "CU", cu_vide, {"A.1 CU 13:4-13:7 : tranche vide"}},
      {"trois plafonds pour CU",
       "CU",
       cu_trois,
       {"A.1 CU : 3 plafonds de note brute différents ([40, 50, 58]), 1 attendu(s) — une colonne "
        "est "
        "probablement tronquée"}},
      {"sous-test sans aucune tranche", "CU", {}, {}},
      {"sous-test avec une seule tranche", "MA", {{"9:0-9:3", {{0, 32, 10}}}}, {}},
  };
  // With no band at all, CU has no ceiling to count and no row to check, so nothing is reported;
  // likewise, a single band gives MA one ceiling.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(messages_a1(c.code, c.bandes), c.attendus);
  }
}

// Each sum s gets indice 60 + s, an IC 90 % of ±5 and an IC 95 % of ±6 around it. Every row
// therefore frames its index, IC 95 holds IC 90, and indices rise by one per sum: sum 10 has 70
// within [65, 75].
TableIndice table_complete(uint32_t min, uint32_t max) {
  TableIndice t;
  for (uint32_t s = min; s <= max; ++s) {
    const auto i = static_cast<int32_t>(60 + s);
    t[std::to_string(s)] = {i, "50", {i - 5, i + 5}, {i - 6, i + 6}};
  }
  return t;
}

TEST(ControlerTableIndice, Cas) {
  // Copies the complete 2-38 table and applies one change to it.
  const auto avec = [](std::function<void(TableIndice&)> f) {
    TableIndice t = table_complete(2, 38);
    f(t);
    return t;
  };
  // When "07" copies row 8, sum 7 holds rows of indice 67 and 68, sorted ascending, and sum 8
  // follows at 68, so nothing drops. Copying row 9 instead puts 69 last for sum 7, and sum 8's 68
  // falls below it. 4294967295 is read as a sum and stretches the range, while 4294967296 is
  // refused as non-numeric.
  const struct {
    const char* nom;
    TableIndice table;
    Messages attendus;
  } cas[] = {
      {"complète", table_complete(2, 38), {}},
      {"clé +2 vaut 2",
       avec([](TableIndice& t) {
         t["+2"] = t["2"];
         t.erase("2");
       }),
       {}},
      {"clé 07 à côté de 7, même indice", avec([](TableIndice& t) { t["07"] = t["7"]; }), {}},
      {"clé 07 d'indice plus élevé que 7 : aucun message entre elles",
       avec([](TableIndice& t) { t["07"] = t["8"]; }), {}},
      {"clé 07 d'indice plus élevé que 8 : la somme 8 vient après le plus élevé",
       avec([](TableIndice& t) { t["07"] = t["9"]; }),
       {"P somme 8 : indice 68 inférieur au précédent 69"}},
      {"clés non numériques",
       avec([](TableIndice& t) {
         for (const char* k : {"", " 3", "-3", "3 ", "4294967296", "1e1", "++3"}) t[k] = t["3"];
       }),
       {"P : clé «  » non numérique", "P : clé «  3 » non numérique",
        "P : clé « ++3 » non numérique", "P : clé « -3 » non numérique",
        "P : clé « 1e1 » non numérique", "P : clé « 3  » non numérique",
        "P : clé « 4294967296 » non numérique"}},
      {"plus grande clé possible",
       avec([](TableIndice& t) {
         t["4294967295"] = {200, "", {199, 201}, {198, 202}};
       }),
       {"P : sommes de 2 à 4294967295, 2 à 38 attendues"}},
      {"aucune clé numérique",
       TableIndice{{"x", {100, "50", {95, 105}, {94, 106}}}},
       {"P : clé « x » non numérique", "P : aucune somme trouvée, 2 à 38 attendues"}},
      {"table vide", TableIndice{}, {"P : aucune somme trouvée, 2 à 38 attendues"}},
      {"un trou au milieu n'est pas signalé", avec([](TableIndice& t) { t.erase("20"); }), {}},
      {"premières sommes absentes",
       avec([](TableIndice& t) {
         t.erase("2");
         t.erase("3");
       }),
       {"P : sommes de 4 à 38, 2 à 38 attendues"}},
      {"indices égaux acceptés", avec([](TableIndice& t) { t["11"].indice = t["10"].indice; }), {}},
      {"indice bas : deux défauts, le suivant comparé à lui",
       avec([](TableIndice& t) { t["10"].indice = 50; }),
       {"P somme 10 : IC 90 % [65, 75] n'encadre pas l'indice 50",
        "P somme 10 : indice 50 inférieur au précédent 69"}},
      {"intervalles faux",
       avec([](TableIndice& t) {
         t["10"].ic90 = {71, 75};
         t["10"].ic95 = {72, 74};
       }),
       {"P somme 10 : IC 90 % [71, 75] n'encadre pas l'indice 70",
        "P somme 10 : IC 95 % [72, 74] plus étroit que l'IC 90 % [71, 75]"}},
      {"intervalles négatifs",
       avec([](TableIndice& t) {
         t["10"] = {-5, "", {-4, -1}, {-3, 0}};
       }),
       {"P somme 10 : IC 90 % [-4, -1] n'encadre pas l'indice -5",
        "P somme 10 : IC 95 % [-3, 0] plus étroit que l'IC 90 % [-4, -1]",
        "P somme 10 : indice -5 inférieur au précédent 69"}},
  };
  // The table stands as ICV's (sums 2 to 38) in norms otherwise complete; the messages of the
  // rows above open with "P", which stands for the table's name.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Normes n = essai::normes_completes();
    // ICV's sums 2 to 38 match `table_complete(2, 38)`, so the complete case gives no message.
    n.tables.a2_a6["ICV"] = c.table;
    Messages attendus;
    for (const std::string& m : c.attendus) attendus.push_back("A.2-A.6 ICV" + m.substr(1));
    EXPECT_EQ(controler_normes(n), attendus);
  }
}

// Expected values are key × 7 ÷ 6 rounded half away from zero: 45 → 52.5 → 53, -45 → -53, ".5e2" =
// 50 → 58.3 → 58, "5." → 5.83 → 6. A value 1 away passes and one 2 away fails. "0x10" is refused
// even though reading it as 16 would give 19, the value it carries. Large or infinite keys clamp
// to the int32 bounds, and "NaN" expects 0, so 1 passes and 2 fails.
TEST(ControlerNormes, RegleDesSeptSixiemes) {
  const struct {
    const char* cle;
    int32_t valeur;
    Messages attendus;
  } cas[] = {
      {"45", 53, {}},
      {"45", 52, {}},
      {"45", 51, {"A.8 : 45 → 51, la règle du 7/6 donne 53"}},
      {"45", 55, {"A.8 : 45 → 55, la règle du 7/6 donne 53"}},
      {"45.5", 53, {}},
      {"+45", 53, {}},
      {"-45", -53, {}},
      {"-45", -51, {"A.8 : -45 → -51, la règle du 7/6 donne -53"}},
      {".5e2", 58, {}},
      {"5.", 6, {}},
      {"6E+1", 70, {}},
      {"1e10", 0, {"A.8 : 1e10 → 0, la règle du 7/6 donne 2147483647"}},
      {"-INF", 0, {"A.8 : -INF → 0, la règle du 7/6 donne -2147483648"}},
      {"Infinity", 2147483647, {}},
      {"-1e10", 2147483647, {"A.8 : -1e10 → 2147483647, la règle du 7/6 donne -2147483648"}},
      {"NaN", 1, {}},
      {"nan", 2, {"A.8 : nan → 2, la règle du 7/6 donne 0"}},
      {"", 0, {"A.8 : clé «  » non numérique"}},
      {"4 5", 53, {"A.8 : clé « 4 5 » non numérique"}},
      {" 45", 53, {"A.8 : clé «  45 » non numérique"}},
      {"45,5", 53, {"A.8 : clé « 45,5 » non numérique"}},
      {".", 0, {"A.8 : clé « . » non numérique"}},
      {"1e", 0, {"A.8 : clé « 1e » non numérique"}},
      {"e5", 0, {"A.8 : clé « e5 » non numérique"}},
      {"0x10", 19, {"A.8 : clé « 0x10 » non numérique"}},
      {"infin", 0, {"A.8 : clé « infin » non numérique"}},
      {"nan(1)", 0, {"A.8 : clé « nan(1) » non numérique"}},
      {"+-1", 0, {"A.8 : clé « +-1 » non numérique"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string("« ") + c.cle + " » → " + std::to_string(c.valeur));
    Normes n = essai::normes_completes();
    // The case's key is the only A.8 row, so every message comes from it.
    n.tables.a8 = {{c.cle, c.valeur}};
    EXPECT_EQ(controler_normes(n), c.attendus);
  }
}

TEST(ControlerNormes, RegleDesSeptSixiemesIndependanteDeLaLocale) {
  // A host that adopts a French locale must still read "1.5e2" as 150, not stop at the point.
  const char* ancienne = std::setlocale(LC_NUMERIC, nullptr);
  const std::string sauvegarde = ancienne != nullptr ? ancienne : "C";
  // The test is skipped before anything changes when the host lacks the locale.
  if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) GTEST_SKIP() << "locale fr_FR absente";
  Normes n = essai::normes_completes();
  // 1.5e2 = 150 gives exactly 175, and 45.9 gives 53.55 → 54, so 50 is reported. A reader stopping
  // at the point would give 1 → 1 for the first key and 45 → 53 for the second, changing both
  // results.
  n.tables.a8 = {{"1.5e2", 175}, {"45.9", 50}};
  const Messages messages = controler_normes(n);
  // Restored right after the call, so later tests run in the previous locale whatever the check
  // found.
  std::setlocale(LC_NUMERIC, sauvegarde.c_str());
  EXPECT_EQ(messages, Messages{"A.8 : 45.9 → 50, la règle du 7/6 donne 54"});
}

TEST(ControlerNormes, A8VideAccepte) {
  Normes n = essai::normes_completes();
  // An empty A.8 is accepted, since no key is required there.
  n.tables.a8.clear();
  EXPECT_EQ(controler_normes(n), Messages{});
}

TEST(ControlerNormes, SeuilsDeB1) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Thresholds must fall strictly and end above 0, so equal neighbours, a last value of 0 or
  // below, or a rise are refused. NaN fails because every comparison with it is false, and its
  // text is taken from `ecrire_f64`.
  const struct {
    SeuilsMni seuils;
    Messages attendus;
  } cas[] = {
      {{13.25, 10, 8.5, 0.1}, {}},
      {{3.5, 2.5, 2, 2}, {"B.1 9 IVS : seuils non décroissants (3.5 2.5 2 2)"}},
      {{3.5, 2.5, 2, 0}, {"B.1 9 IVS : seuils non décroissants (3.5 2.5 2 0)"}},
      {{3.5, 2.5, 2, -1}, {"B.1 9 IVS : seuils non décroissants (3.5 2.5 2 -1)"}},
      {{10, 12, 8, 6}, {"B.1 9 IVS : seuils non décroissants (10 12 8 6)"}},
      {{0.1, 0.01, 0.001, 1e-7}, {}},
      {{12.3, 12.3, 8, 6}, {"B.1 9 IVS : seuils non décroissants (12.3 12.3 8 6)"}},
      {{nan, 10, 8, 6},
       {"B.1 9 IVS : seuils non décroissants (" + json::ecrire_f64(nan) + " 10 8 6)"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.attendus.empty() ? "accepté" : c.attendus.front());
    Normes n = essai::normes_completes();
    n.tables.b1["9"]["IVS"] = c.seuils;
    EXPECT_EQ(controler_normes(n), c.attendus);
  }
}

TEST(ControlerNormes, IndicesAdditionnels) {
  Normes n = essai::normes_completes();
  // The label comes from the file: it opens every message about the index.
  n.tables.c1_c5["INV"].table = "C.9";
  // INV loses all its subtests and its last sum 114, and IRQ gains a third subtest and loses 38.
  // IRQ's messages come first because IRQ precedes INV among the additional indices, and each
  // count message precedes its range message.
  n.tables.c1_c5["INV"].subtests = {};
  n.tables.c1_c5["INV"].lignes.erase("114");
  n.tables.c1_c5["IRQ"].subtests.emplace_back("MC");
  n.tables.c1_c5["IRQ"].lignes.erase("38");
  EXPECT_EQ(controler_normes(n), (Messages{
                                     "C.1 IRQ : 3 subtests annoncés, 2 attendus",
                                     "C.1 IRQ : sommes de 2 à 37, 2 à 38 attendues",
                                     "C.9 INV : 0 subtests annoncés, 6 attendus",
                                     "C.9 INV : sommes de 6 à 113, 6 à 114 attendues",
                                 }));
}

TEST(ControlerNormes, NormesVides) {
  // With empty norms, every absent table gives one message in vocabulary order. A.7 is reported as
  // having no sum, and A.8 gives none since it may be empty.
  Messages attendus;
  for (const char* s :
       {"CU", "SI", "MA", "MC", "CO", "VO", "BA", "PV", "MI", "SY", "IN", "LC", "BR", "CP", "AR"}) {
    attendus.push_back(std::string("A.1 : subtest ") + s + " absent");
  }
  for (const char* i : {"ICV", "IVS", "IRF", "IMT", "IVT"}) {
    attendus.push_back(std::string("A.2-A.6 : indice ") + i + " absent");
  }
  attendus.emplace_back("A.7 : aucune somme trouvée, 7 à 133 attendues");
  for (const char* i : {"IRQ", "IMTA", "INV", "IAG", "ICC"}) {
    attendus.push_back(std::string("C.1-C.5 : indice ") + i + " absent");
  }
  for (const char* l : {"6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "tout"}) {
    attendus.push_back(std::string("B.1 : ligne « ") + l + " » absente");
  }
  EXPECT_EQ(controler_normes(Normes{}), attendus);
}

TEST(ControlerNormes, LigneB1SansIndices) {
  Normes n = essai::normes_completes();
  n.tables.b1["16"].clear();
  // The key "ICV " has a trailing space, so the exact lookup finds none of the five primary
  // indices, and the stray key is ignored.
  n.tables.b1["16"]["ICV "] = {4, 3, 2, 1};
  EXPECT_EQ(controler_normes(n), (Messages{
                                     "B.1 16 : indice ICV absent",
                                     "B.1 16 : indice IVS absent",
                                     "B.1 16 : indice IRF absent",
                                     "B.1 16 : indice IMT absent",
                                     "B.1 16 : indice IVT absent",
                                 }));
}

}  // namespace
}  // namespace vidu::normes
