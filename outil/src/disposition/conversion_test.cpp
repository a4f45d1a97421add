/*
 * Tests workbook-to-norms conversion from end to end. Complete fictional norms are written into a
 * workbook with classeur_de_normes and converted back. Single cells or whole sheets are then
 * altered to check that each fault names the right sheet and spreadsheet cell. The helpers feuille
 * and cellule reach a cell by sheet name and 0-based row and column, while the expected messages
 * use spreadsheet names: row index 12, column index 4 reads as E13. Each case alters its own copy
 * of the complete workbook.
 */
#include "disposition/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "classeur/classeur.h"
#include "disposition/canonique.h"
#include "disposition/disposition.h"
#include "disposition/ecriture.h"
#include "essai/defauts_normes.h"
#include "essai/generateur_normes.h"
#include "normes/lecture.h"

namespace vidu::outil {
namespace {

using Lignes = std::vector<std::string>;

// Returns the named sheet. When it is missing, it records a test failure and falls back on the
// first sheet, so the caller still gets a reference.
Feuille& feuille(Classeur& c, std::string_view nom) {
  for (auto& f : c.feuilles) {
    if (f.nom == nom) return f;
  }
  ADD_FAILURE() << "pas de feuille " << nom;
  return c.feuilles.front();
}

// at() on both indices throws when the row or column lies beyond what the sheet holds.
Cellule& cellule(Classeur& c, std::string_view nom, std::size_t ligne, std::size_t colonne) {
  return feuille(c, nom).lignes.at(ligne).at(colonne);
}

// Formats each fault as its message text, so whole fault lists compare as plain strings.
Lignes lignes(const Conversion& c) {
  Lignes l;
  for (const auto& f : c.fautes) l.push_back(formuler(f));
  return l;
}

// The workbook has no B.2 to B.4 sheets, so norms that go through it come back with those three
// tables null. The expected norms are nulled to match.
normes::Normes sans_b2_b4(normes::Normes n) {
  n.tables.b2 = n.tables.b3 = n.tables.b4 = json::Valeur{};
  return n;
}

// Also expects every part of the complete norms to have found a cell, so the round trip starts
// from all of them.
Classeur classeur_complet() {
  const auto rempli = classeur_de_normes(essai::normes_completes());
  EXPECT_EQ(rempli.non_repris, Lignes{});
  return rempli.classeur;
}

TEST(Conversion, LesNormesCompletesFontLeTourDuClasseur) {
  const Conversion c = convertir_classeur(classeur_complet());
  ASSERT_EQ(lignes(c), Lignes{});
  ASSERT_TRUE(c.texte);
  const auto relu = normes::lire_normes(*c.texte);
  ASSERT_TRUE(relu.ok());
  EXPECT_TRUE(*relu == sans_b2_b4(essai::normes_completes()));
  // Reading the text and writing it canonically again must give the same text, so the output is
  // already canonical.
  EXPECT_EQ(*c.texte, ecrire_normes_canoniques(*relu));
  // Converting a fresh copy must give identical text, so the output depends only on the workbook.
  EXPECT_EQ(convertir_classeur(classeur_complet()).texte, c.texte);
  EXPECT_FALSE(c.texte->starts_with("\xEF\xBB\xBF"));
  EXPECT_TRUE(c.texte->ends_with("}\n"));
}

TEST(Conversion, LeTexteCanoniqueAUneLigneParLigneDeTable) {
  const Conversion c = convertir_classeur(classeur_complet());
  ASSERT_TRUE(c.texte);
  const auto& t = *c.texte;
  // The expected fragments fix the canonical layout: two spaces of indentation per level, each A.1
  // band opening a list whose rows start on their own lines, each A.7 row on one line, and B.2 to
  // B.4 written as null, one per line.
  EXPECT_TRUE(t.starts_with("{\n  \"format\": \"vidu-v/normes\",\n  \"version\": 1,\n"
                            "  \"edition\": \"Normes fictives"));
  EXPECT_NE(t.find("\n  \"tables\": {\n    \"a1\": {\n      \"CU\": {\n        \"6:0-6:3\": [\n"
                   "          [0, "),
            std::string::npos);
  EXPECT_NE(t.find("\n    \"a7\": {\n      \"7\": {\"indice\": "), std::string::npos);
  EXPECT_NE(t.find("\n    \"b2\": null,\n    \"b3\": null,\n    \"b4\": null,\n"),
            std::string::npos);
  // Bands by age and sums by value, as in the manual.
  EXPECT_LT(t.find("\"6:8-6:11\""), t.find("\"10:0-10:3\""));
  EXPECT_LT(t.find("\n      \"9\": "), t.find("\n      \"10\": "));
}

TEST(Conversion, UnClasseurVierge) {
  const Conversion c = convertir_classeur(classeur_vierge());
  EXPECT_FALSE(c.texte);
  const Lignes l = lignes(c);
  ASSERT_FALSE(l.empty());
  // One fault per table left empty (A.8 may be), in the order of the sheets.
  EXPECT_EQ(l.size(), 33u + 11u + 1u);
  // B4:P22 spans rows 4 to 22 (standard scores 1 to 19) and columns B to P (15 subtest columns).
  // Sheet order puts this band first and C5 ICC last.
  EXPECT_EQ(l.front(), "A1 6.0-6.3, B4:P22 : tableau vide");
  EXPECT_NE(std::find(l.begin(), l.end(), "A7 QIT, B4:E130 : tableau vide"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "B1, C4:F63 : tableau vide"), l.end());
  EXPECT_EQ(l.back(), "C5 ICC, B8:E80 : tableau vide");

  // A band begun but not finished: the checks name each empty column.
  Classeur entame = classeur_vierge();
  // Fills only the first subtest's cell for score 1 in the first band. The table is then no longer
  // blank, so the empty-table fault gives way to one fault per column still empty, such as column
  // C.
  cellule(entame, "A1 6.0-6.3", ligne_note(1), 1).texte = "0-3";
  const Lignes e = lignes(convertir_classeur(entame));
  EXPECT_NE(std::find(e.begin(), e.end(),
                      "A1 6.0-6.3, C4:C22 : SI, colonne vide : recopiez-la depuis le manuel"),
            e.end());
  EXPECT_EQ(std::find(e.begin(), e.end(), "A1 6.0-6.3, B4:P22 : tableau vide"), e.end());
}

// Each A.1 sheet names its subtests above their codes; a workbook made before the names were
// there (that row empty) converts to the same file.
TEST(Conversion, LesFeuillesA1NommentLeursSubtests) {
  const Classeur vierge = classeur_vierge();
  for (const auto bande : vocabulaire::LIBELLES_TRANCHES) {
    for (const Feuille& f : vierge.feuilles) {
      if (f.nom != feuille_a1(bande)) continue;
      for (const auto& s : vocabulaire::SUBTESTS) {
        SCOPED_TRACE(f.nom + " " + std::string(s.code));
        // Row index 1 holds each subtest's name and row index 2 its code, in the same column.
        EXPECT_EQ(f.lignes.at(LIGNE_NOMS_A1).at(colonne_subtest(s.subtest)).texte, s.nom);
        EXPECT_EQ(f.lignes.at(LIGNE_ENTETE).at(colonne_subtest(s.subtest)).texte, s.code);
      }
    }
  }
  // Sheet index 2 is the first A.1 band, after Lisez-moi and Édition.
  EXPECT_EQ(vierge.feuilles[2].lignes[LIGNE_NOMS_A1][colonne_subtest(vocabulaire::Subtest::CP)]
                .texte,
            "Compréhension");

  const Classeur complet = classeur_complet();
  Classeur ancien = complet;
  for (Feuille& f : ancien.feuilles) {
    // Clearing the names row makes a workbook like one made before the names were added.
    // Conversion must skip that row and give the same text.
    if (f.nom.starts_with("A1 ")) f.lignes.at(LIGNE_NOMS_A1).clear();
  }
  const Conversion c = convertir_classeur(ancien);
  ASSERT_EQ(lignes(c), Lignes{});
  EXPECT_EQ(c.texte, convertir_classeur(complet).texte);
}

// A.1 9:4-9:7, MC (column E), standard score n: row n + 3.
constexpr std::string_view BANDE = "A1 9.4-9.7";
// MC is column index 4, letter E.
constexpr std::size_t MC = 4;

TEST(Conversion, ChaqueFauteEstPlaceeSurSaFeuilleEtSaCase) {
  Classeur complet = classeur_complet();
  const auto texte = [&](std::string_view f, std::size_t l, std::size_t c) {
    return cellule(complet, f, l, c).texte;
  };
  // Values of the fictional norms that the expected messages quote.
  const std::string mc1 = texte(BANDE, ligne_note(1), MC);        // "0…"
  const std::string mc10 = texte(BANDE, ligne_note(10), MC);      // "a-b"
  const std::string mc9 = texte(BANDE, ligne_note(9), MC);
  const std::string mc11 = texte(BANDE, ligne_note(11), MC);
  const auto tiret = [](const std::string& p) { return p.find('-'); };
  const std::string bas10 = mc10.substr(0, tiret(mc10));
  const std::string haut10 = mc10.substr(tiret(mc10) + 1);
  const std::string haut9 = mc9.substr(tiret(mc9) + 1);
  const std::string bas11 = mc11.substr(0, tiret(mc11));
  // plus adds k to the leading number of a string. std::stoi stops at the first non-digit, so a
  // first range that is a lone « 0 » gives « 1 ».
  const auto plus = [](const std::string& n, int k) { return std::to_string(std::stoi(n) + k); };
  const std::string ivs20 = texte("A3 IVS", PREMIERE_LIGNE + 18, INDICE);
  ASSERT_EQ(mc1.front(), '0');
  // The splits below need hyphenated ranges at scores 9 to 11 and a first range that starts at 0.
  for (const auto* p : {&mc9, &mc10, &mc11}) ASSERT_NE(tiret(*p), std::string::npos) << *p;

  const int indice = std::stoi(ivs20);
  // With an index of 100, the 90 % interval becomes 101-105, which misses it, and the 95 %
  // interval becomes 90-110.
  const std::string ic90_faux = std::to_string(indice + 1) + "-" + std::to_string(indice + 5);
  const std::string ic95_large = std::to_string(indice - 10) + "-" + std::to_string(indice + 10);

  // Each case has a name, alters a copy of the workbook, and lists the exact fault lines expected.
  // An empty list marks the two cases checked separately in the loop.
  struct Cas {
    const char* nom;
    std::function<void(Classeur&)> injecter;
    Lignes attendues;
  };
  // Every case alters one cell or one sheet and yields exactly one fault line. For A.8, row index
  // 42 is sum 45 (6 + 39); 45 × 7 / 6 is 52.5 and the message quotes 53, so the typed 51 is
  // refused.
  const Cas cas[] = {
      {"lettre O pour un zéro",
       [&](Classeur& c) { cellule(c, BANDE, ligne_note(1), MC).texte = "O" + mc1.substr(1); },
       {"A1 9.4-9.7, E4 : « O" + mc1.substr(1) +
        " » n'est ni une note brute ni une plage de notes brutes (comme « 12-14 ») (lettre O à "
        "la place d'un zéro ?)"}},
      {"plage inversée",
       [&](Classeur& c) { cellule(c, BANDE, ligne_note(10), MC).texte = haut10 + "-" + bas10; },
       {"A1 9.4-9.7, E13 : MC, plage « " + haut10 + "-" + bas10 + " » inversée : tapez « " +
        bas10 + "-" + haut10 + " »"}},
      {"trou entre deux lignes de A.1",
       [&](Classeur& c) {
         // The score-10 range now starts at bas10 + 1, so bas10 falls in no range. The fault names
         // both rows, E12 and E13. The en dash is accepted as a separator, so no syntax fault
         // joins it.
         cellule(c, BANDE, ligne_note(10), MC).texte = plus(bas10, 1) + "–" + haut10;
       },
       {"A1 9.4-9.7, E12, E13 : MC, trou : la note brute " + bas10 +
        " n'est dans aucune plage ; la plage en E13 devrait commencer à " + bas10}},
      {"case vide au milieu de A.1",
       [&](Classeur& c) { cellule(c, BANDE, ligne_note(10), MC).texte = ""; },
       {"A1 9.4-9.7, E13 : MC, case vide : " +
        (bas10 == haut10 ? "la note brute " + bas10 + " n'est"
                         : "les notes brutes " + bas10 + " à " + haut10 + " ne sont") +
        " dans aucune plage ; la plage en E13 devrait commencer à " + bas10}},
      {"chevauchement",
       [&](Classeur& c) { cellule(c, BANDE, ligne_note(10), MC).texte = haut9 + "-" + haut10; },
       {"A1 9.4-9.7, E12, E13 : MC, chevauchement : la note brute " + haut9 +
        " est dans deux plages ; la plage en E13 devrait commencer à " + plus(haut9, 1)}},
      {"première plage qui ne part pas de 0",
       [&](Classeur& c) { cellule(c, BANDE, ligne_note(1), MC).texte = "—"; },
       {"A1 9.4-9.7, E5 : MC, première plage : elle commence à " + plus(mc1, 1) +
        " ; elle devrait commencer à 0"}},
      {"feuille de tranche absente",
       [](Classeur& c) {
         // The sheet is removed outright. The next case renames it instead, and both give the same
         // fault, since a renamed sheet counts as absent.
         c.feuilles.erase(std::find_if(c.feuilles.begin(), c.feuilles.end(),
                                       [](const Feuille& f) { return f.nom == "A1 12.0-12.3"; }));
       },
       {"A1 12.0-12.3 : feuille absente (une feuille renommée compte comme absente)"}},
      {"feuille renommée",
       [](Classeur& c) { feuille(c, "A1 12.0-12.3").nom = "A1 12:0-12:3"; },
       {"A1 12.0-12.3 : feuille absente (une feuille renommée compte comme absente)"}},
      {"percentile tapé comme un nombre",
       [](Classeur& c) { cellule(c, FEUILLE_A7, PREMIERE_LIGNE + 43, PERCENTILE) = {"50", Sorte::Nombre}; },
       {"A7 QIT, C47 : rang percentile enregistré comme nombre (« 50 ») : tapez-le comme texte, "
        "tel que le manuel l'imprime"}},
      {"intervalle qui n'encadre pas l'indice",
       [&](Classeur& c) {
         // Row index 21 is IVS sum 20 (B22 and D22 in the message). The 95 % interval is widened
         // around the index, so only the 90 % interval draws a fault.
         cellule(c, "A3 IVS", PREMIERE_LIGNE + 18, IC90).texte = ic90_faux;
         cellule(c, "A3 IVS", PREMIERE_LIGNE + 18, IC95).texte = ic95_large;
       },
       {}},
      {"seuils de B.1 dans le désordre",
       [](Classeur& c) {
         // Age « 9 » is fourth in LIGNES_B1, so three ages of five primary indices come before it,
         // plus one for IVS. That gives row index 19, shown as row 20.
         const std::size_t l = PREMIERE_LIGNE + 3 * 5 + 1;  // 9 ans, IVS
         // 3.5 > 2.5 > 2, then 2 again: the only step that does not fall. The message prints the
         // decimal comma as a point.
         const char* seuils[] = {"3,5", "2,5", "2", "2"};
         for (std::size_t i = 0; i < 4; ++i) cellule(c, FEUILLE_B1, l, PREMIER_SEUIL + i).texte = seuils[i];
       },
       {"B1, C20:F20 : B.1 9 IVS : seuils non décroissants (3.5 2.5 2 2)"}},
      {"règle du 7/6",
       [](Classeur& c) { cellule(c, FEUILLE_A8, PREMIERE_LIGNE + 39, 1).texte = "51"; },
       {"A8, B43 : A.8 : 45 → 51, la règle du 7/6 donne 53"}},
      {"cellule vide",
       [](Classeur& c) { cellule(c, "C3 INV", PREMIERE_LIGNE_C + 4, INDICE).texte = ""; },
       {"C3 INV, B12 : cellule vide"}},
      {"ligne insérée",
       [](Classeur& c) {
         // Inserting an empty row at index 5 pushes score 3 down, so A6 no longer reads « 3 ». The
         // sheet is then not read at all, which leaves this one fault.
         auto& l = feuille(c, BANDE).lignes;
         l.insert(l.begin() + 5, std::vector<Cellule>{});
       },
       {"A1 9.4-9.7, A6 : « 3 » attendu ici, trouvé une case vide : une ligne ou une colonne a été "
        "insérée, supprimée ou déplacée ; la feuille n'est pas lue"}},
      {"colonne tronquée",
       [](Classeur& c) { cellule(c, "A1 12.0-12.3", ligne_note(19), 1).texte = "—"; },
       {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Classeur x = complet;
    c.injecter(x);
    const Conversion conv = convertir_classeur(x);
    // Every altered workbook must be refused: no text at all.
    EXPECT_FALSE(conv.texte);
    // Two cases build their expected lines here. The interval case uses the index read earlier.
    // The truncated-column case is checked by prefix and suffix only, because its middle quotes a
    // value from the fictional norms.
    if (std::string_view(c.nom) == "intervalle qui n'encadre pas l'indice") {
      EXPECT_EQ(lignes(conv), Lignes{"A3 IVS, B22, D22 : A.2-A.6 IVS somme 20 : IC 90 % [" +
                                     std::to_string(indice + 1) + ", " +
                                     std::to_string(indice + 5) +
                                     "] n'encadre pas l'indice " + ivs20});
    } else if (std::string_view(c.nom) == "colonne tronquée") {
      ASSERT_EQ(lignes(conv).size(), 1u);
      EXPECT_TRUE(lignes(conv)[0].starts_with("A1 12.0-12.3, B21 : CU, dernière plage : elle va "
                                              "jusqu'à "))
          << lignes(conv)[0];
      EXPECT_TRUE(lignes(conv)[0].ends_with(" : la colonne est sans doute tronquée"))
          << lignes(conv)[0];
    } else {
      EXPECT_EQ(lignes(conv), c.attendues);
    }
  }
}

// Four unreadable cells on four sheets. All four reading faults must be listed in sheet order,
// with none hiding another.
TEST(Conversion, ToutesLesFautesDeLectureSontDites) {
  Classeur x = classeur_complet();
  cellule(x, BANDE, ligne_note(2), MC).texte = "x";
  // Column index 2, row ligne_note(3) is C6. « 3 à 5 » joins the scores with a word instead of a
  // hyphen or dash.
  cellule(x, "A1 16.8-16.11", ligne_note(3), 2).texte = "3 à 5";
  cellule(x, FEUILLE_A7, PREMIERE_LIGNE, IC95).texte = "80 90";
  // A semicolon is not the decimal comma that B.1 accepts.
  cellule(x, FEUILLE_B1, PREMIERE_LIGNE, PREMIER_SEUIL).texte = "1;5";
  const Lignes l = lignes(convertir_classeur(x));
  ASSERT_EQ(l.size(), 4u) << ::testing::PrintToString(l);
  EXPECT_TRUE(l[0].starts_with("A1 9.4-9.7, E5 : « x » n'est ni"));
  EXPECT_TRUE(l[1].starts_with("A1 16.8-16.11, C6 : « 3 à 5 »"));
  EXPECT_EQ(l[2], "A7 QIT, E4 : « 80 90 » n'est pas un intervalle (comme « 85-95 »)");
  EXPECT_EQ(l[3], "B1, C4 : « 1;5 » n'est pas un nombre (comme « 3,5 »)");
}

// A value that the spreadsheet turned into a date, in a workbook of each format: one fault at its
// cell, the same in both, and nothing built on the date's day number.
TEST(Conversion, UneValeurDevenueDateEstSignaleeASaCase) {
  const Classeur complet = classeur_complet();
  const std::string date =
      " : le tableur a changé ce que vous avez tapé en date (« 14/12 ») ; mettez la case au "
      "format texte et retapez la valeur";
  const struct {
    const char* nom;
    std::string_view feuille;
    std::size_t ligne, colonne;
    const char* attendu;
  } cas[] = {
      {"plage de A.1", BANDE, ligne_note(10), MC, "A1 9.4-9.7, E13"},
      {"première plage de A.1", BANDE, ligne_note(1), MC, "A1 9.4-9.7, E4"},
      {"indice", "A3 IVS", PREMIERE_LIGNE + 18, INDICE, "A3 IVS, B22"},
      {"intervalle", FEUILLE_A7, PREMIERE_LIGNE + 43, IC90, "A7 QIT, D47"},
      {"rang percentile", "C2 IMTA", PREMIERE_LIGNE_C + 2, PERCENTILE, "C2 IMTA, C10"},
      {"somme de A.8", FEUILLE_A8, PREMIERE_LIGNE + 39, 1, "A8, B43"},
      {"seuil de B.1", FEUILLE_B1, PREMIERE_LIGNE + 7, PREMIER_SEUIL + 1, "B1, D11"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Classeur x = complet;
    // The cell holds what a spreadsheet keeps after turning typed text into a date: the shown
    // text, the Date kind and a date value.
    cellule(x, c.feuille, c.ligne, c.colonne) =
        Cellule{.texte = "14/12", .sorte = Sorte::Date, .valeur = "2025-12-14"};
    // Writing and then reading back in each format checks that both readers keep the Date kind.
    // The expected line quotes only the shown text.
    for (const Format format : {Format::Ods, Format::Xlsx}) {
      SCOPED_TRACE(format == Format::Ods ? "ods" : "xlsx");
      const auto octets = ecrire_classeur(x, format);
      ASSERT_TRUE(octets.ok());
      const auto relu = lire_classeur(*octets, format);
      ASSERT_TRUE(relu.ok()) << relu.erreur().message;
      const Conversion conv = convertir_classeur(*relu);
      EXPECT_FALSE(conv.texte);
      EXPECT_EQ(lignes(conv), Lignes{c.attendu + date});
    }
  }
}

// A norms file that the checks refuse still makes a workbook, and each of its faults comes back
// from that workbook on a sheet of the layout.
TEST(Conversion, LesNormesRefuseesFontUnClasseurQuiLesSignale) {
  const auto feuilles = feuilles_attendues();
  for (const auto d : essai::tous_les_defauts()) {
    SCOPED_TRACE(essai::nom(d));
    const essai::Defaut un[] = {d};
    const ClasseurRempli r = classeur_de_normes(essai::normes_avec(un));
    const Conversion c = convertir_classeur(r.classeur);
    // Converting may only succeed if some part of the norms found no cell when copied, and
    // non_repris then says what was dropped.
    EXPECT_FALSE(c.texte && r.non_repris.empty());
    // Every fault that comes back must name a sheet that the layout has.
    for (const auto& f : c.fautes) {
      EXPECT_NE(std::find(feuilles.begin(), feuilles.end(), f.feuille), feuilles.end())
          << formuler(f);
    }
  }
}

}  // namespace
}  // namespace vidu::outil
