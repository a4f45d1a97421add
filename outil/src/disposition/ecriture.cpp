/*
 * Builds the blank workbook sheet by sheet and fills a copy of it from norms. Each sheet builder
 * writes titles and headings as plain cells and the cells to type into with the input style,
 * growing rows and columns as it writes. classeur_vierge then puts the sheets in the order of
 * feuilles_attendues. Recopie keeps pointers to that workbook's sheets by name and copies the
 * edition, A.1, the index tables, A.8 and B.1 into their cells. A value that has no cell becomes a
 * line in non_repris instead of a failure.
 */
#include "disposition/ecriture.h"

#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "disposition/cellules.h"
#include "disposition/disposition.h"

namespace vidu::outil {

namespace {

using normes::LigneIndice;
using normes::TableIndice;
using vocabulaire::Indice;
using vocabulaire::Subtest;

// One entry per row of the Lisez-moi sheet, in column A. The first entry becomes the title and
// each other one a paragraph; empty entries leave blank rows.
const char* const LISEZ_MOI[] = {
    "Classeur des normes de VIDU-V",
    "",
    "Ce classeur reprend, une feuille par table, la disposition des tables du manuel. Recopiez-y "
    "les valeurs de votre exemplaire du manuel, puis transformez le classeur en fichier de "
    "normes avec la commande :",
    "    vidu-v-normes convertir classeur.ods normes.json",
    "",
    "Ce qu'il faut remplir : seules les cases sur fond clair, formatées en texte. Tapez chaque "
    "valeur telle que le manuel l'imprime. Ne renommez, ne déplacez et ne supprimez aucune "
    "feuille, aucune ligne, aucune colonne : le programme lit chaque valeur à sa place.",
    "",
    "Édition : le nom de l'édition du manuel (texte libre, imprimé avec les résultats), puis, si "
    "vous le souhaitez, des fidélités : une clé et une valeur par ligne.",
    "A1 6.0-6.3 à A1 16.8-16.11 : la table A.1, une feuille par tranche d'âge. Une ligne par "
    "note standard (1 à 19), une colonne par subtest. Dans chaque case, la plage de notes "
    "brutes comme « 12-14 » (trait d'union ou tiret), une seule note brute comme « 12 », ou "
    "« — », « - » ou rien quand le manuel n'en donne pas.",
    "A2 ICV à A6 IVT, A7 QIT : une ligne par somme de notes standard ; l'indice, le rang "
    "percentile tel qu'il est imprimé (« <0,1 », « 99,9 » : il est gardé tel quel), "
    "l'intervalle de confiance à 90 % et celui à 95 % comme « 85-95 ».",
    "A8 : pour chaque somme de six notes standard, la somme de sept équivalente (règle du 7/6).",
    "B1 : pour chaque âge (6 à 16 ans, puis « tout ») et chaque indice, les quatre seuils de "
    "différence avec la MNI ; la virgule décimale est acceptée (« 3,5 »).",
    "C1 IRQ à C5 ICC : les indices additionnels ; le libellé de la table, son nom et ses "
    "subtests sont déjà remplis, puis une ligne par somme comme dans les tables A.",
    "",
    "Double saisie : deux personnes remplissent chacune un exemplaire de ce classeur, puis "
    "« vidu-v-normes comparer classeur-1.ods classeur-2.ods » liste chaque case où elles "
    "diffèrent. Corrigez jusqu'à ce que les deux concordent, puis convertissez.",
    "",
    "La conversion signale chaque faute par sa feuille et sa case (par exemple « A1 9.4-9.7, "
    "D12 : … ») et n'écrit le fichier que si l'application l'accepterait. Elle affiche enfin "
    "l'empreinte du fichier, que l'application imprime avec les résultats.",
    "",
    "Les tables B.2 à B.4 ne sont pas dans ce classeur : l'application ne s'en sert pas.",
};

// Grows the sheet to reach the cell, padding new rows and cells with default cells. It then
// replaces the cell whole, style included, so writing the same cell twice keeps only the second
// write.
void poser(Feuille& f, std::size_t ligne, std::size_t colonne, std::string texte,
           Style style = Style::Normal) {
  if (f.lignes.size() <= ligne) f.lignes.resize(ligne + 1);
  auto& l = f.lignes[ligne];
  if (l.size() <= colonne) l.resize(colonne + 1);
  l[colonne] = Cellule{.texte = std::move(texte), .style = style};
}

// Input cells carry Style::Saisie even when blank, so the blank workbook shows where to type.
// Every value copied from norms also goes through here.
void ecrire(Feuille& f, std::size_t ligne, std::size_t colonne, std::string texte) {
  poser(f, ligne, colonne, std::move(texte), Style::Saisie);
}

Feuille feuille_lisez_moi() {
  // As wide as a portrait page's printable width: the paragraphs wrap within it.
  Feuille f{std::string(FEUILLE_LISEZ_MOI), false, {}, {17.0}};
  std::size_t ligne = 0;
  for (const char* texte : LISEZ_MOI) {
    poser(f, ligne, 0, texte, ligne == 0 ? Style::Titre : Style::Paragraphe);
    ++ligne;
  }
  return f;
}

Feuille feuille_edition() {
  // Column A holds headings and column B the typed values. The 20 fidelity rows are only what the
  // blank sheet offers; poser grows the sheet for more.
  Feuille f{std::string(FEUILLE_EDITION), false, {}, {5.0, 12.0}};
  poser(f, LIGNE_TITRE, 0, "Édition du manuel et fidélités", Style::Titre);
  poser(f, LIGNE_EDITION, 0, "Édition du manuel", Style::Entete);
  ecrire(f, LIGNE_EDITION, 1, "");
  poser(f, LIGNE_ENTETE_FIDELITES, 0, "Fidélité (clé)", Style::Entete);
  poser(f, LIGNE_ENTETE_FIDELITES, 1, "Valeur", Style::Entete);
  for (std::size_t i = 0; i < FIDELITES_VIERGES; ++i) {
    ecrire(f, PREMIERE_FIDELITE + i, 0, "");
    ecrire(f, PREMIERE_FIDELITE + i, 1, "");
  }
  return f;
}

Feuille feuille_bande(std::string_view bande) {
  Feuille f{feuille_a1(bande), false, {}, {2.6}};
  poser(f, LIGNE_TITRE, 0, "Table A.1 — tranche d'âge " + std::string(bande), Style::Titre);
  poser(f, LIGNE_ENTETE, 0, "Note standard", Style::Entete);
  // The column after the last subtest repeats the standard score. It sits one past AR's column.
  const std::size_t derniere = colonne_subtest(Subtest::AR) + 1;
  for (const auto& s : vocabulaire::SUBTESTS) {
    poser(f, LIGNE_NOMS_A1, colonne_subtest(s.subtest), std::string(s.nom), Style::Entete);
    poser(f, LIGNE_ENTETE, colonne_subtest(s.subtest), std::string(s.code), Style::Entete);
    // Widths are pushed in column order: 2.6 for the score column, given above, one 2.2 per
    // subtest, then 2.6 for the closing score column.
    f.largeurs.push_back(2.2);
  }
  poser(f, LIGNE_ENTETE, derniere, "Note standard", Style::Entete);
  f.largeurs.push_back(2.6);
  // Each score from the minimum to the maximum gets a row from ligne_note, with the score as a
  // heading at both ends and a blank input cell for each subtest.
  for (int32_t note = vocabulaire::NOTE_STANDARD_MIN; note <= vocabulaire::NOTE_STANDARD_MAX;
       ++note) {
    poser(f, ligne_note(note), 0, std::to_string(note), Style::Entete);
    for (const auto& s : vocabulaire::SUBTESTS) ecrire(f, ligne_note(note), colonne_subtest(s.subtest), "");
    poser(f, ligne_note(note), derniere, std::to_string(note), Style::Entete);
  }
  return f;
}

std::string titre_indice(const FeuilleIndice& t) {
  return "Table " + t.titre_manuel + " — " + std::string(vocabulaire::code(t.indice)) + " — " +
         std::string(vocabulaire::nom(t.indice));
}

Feuille feuille_indice(const FeuilleIndice& t) {
  Feuille f{t.feuille, false, {}, {4.5, 2.2, 3.0, 2.4, 2.4}};
  poser(f, LIGNE_TITRE, 0, titre_indice(t), Style::Titre);
  // The column heads sit on the row just above the first sum: row index 2 for A tables and 6 for C
  // tables, which are LIGNE_ENTETE and LIGNE_ENTETE_C.
  const std::size_t entete = t.premiere_ligne - 1;
  // Only C tables carry a label, a name and subtests above the heads. These are input cells
  // prefilled from the vocabulary. Subtest cells beyond the index's own subtests stay blank, up to
  // CASES_SUBTESTS_C cells.
  if (t.premiere_ligne == PREMIERE_LIGNE_C) {
    poser(f, LIGNE_TABLE_C, 0, "Table", Style::Entete);
    ecrire(f, LIGNE_TABLE_C, 1, std::string(vocabulaire::table(t.indice)));
    poser(f, LIGNE_NOM_C, 0, "Nom", Style::Entete);
    ecrire(f, LIGNE_NOM_C, 1, std::string(vocabulaire::nom(t.indice)));
    poser(f, LIGNE_SUBTESTS_C, 0, "Subtests", Style::Entete);
    const auto subtests = vocabulaire::subtests(t.indice);
    for (std::size_t i = 0; i < CASES_SUBTESTS_C; ++i) {
      ecrire(f, LIGNE_SUBTESTS_C, 1 + i,
             i < subtests.size() ? std::string(vocabulaire::code(subtests[i])) : "");
    }
  }
  const char* tetes[] = {"Somme des notes standard", "Indice", "Rang percentile", "IC 90 %",
                         "IC 95 %"};
  for (std::size_t c = 0; c < COLONNES_INDICE; ++c) poser(f, entete, c, tetes[c], Style::Entete);
  // One row per sum, from somme_min to somme_max inclusive. The sum is a heading, and the four
  // value columns are blank inputs.
  for (uint32_t somme = t.somme_min; somme <= t.somme_max; ++somme) {
    poser(f, t.ligne(somme), SOMME, std::to_string(somme), Style::Entete);
    for (std::size_t c = INDICE; c < COLONNES_INDICE; ++c) ecrire(f, t.ligne(somme), c, "");
  }
  return f;
}

Feuille feuille_a8() {
  Feuille f{std::string(FEUILLE_A8), false, {}, {4.5, 4.5}};
  poser(f, LIGNE_TITRE, 0, "Table A.8 — somme de six notes standard → somme de sept (règle du 7/6)",
        Style::Titre);
  poser(f, LIGNE_ENTETE, 0, "Somme des 6 notes", Style::Entete);
  poser(f, LIGNE_ENTETE, 1, "Somme des 7 équivalente", Style::Entete);
  // Sums 6 to 114 fill row indices 3 to 111.
  for (uint32_t somme = SOMME_A8_MIN; somme <= SOMME_A8_MAX; ++somme) {
    const std::size_t ligne = ligne_a8(somme);
    poser(f, ligne, 0, std::to_string(somme), Style::Entete);
    ecrire(f, ligne, 1, "");
  }
  return f;
}

Feuille feuille_b1() {
  Feuille f{std::string(FEUILLE_B1), false, {}, {2.4, 2.0, 2.4, 2.4, 2.4, 2.4}};
  poser(f, LIGNE_TITRE, 0, "Table B.1 — différences critiques entre un indice et la MNI",
        Style::Titre);
  const char* tetes[] = {"Âge (ans)", "Indice", "Seuil .01", "Seuil .05", "Seuil .10",
                         "Seuil .15"};
  for (std::size_t c = 0; c < 6; ++c) poser(f, LIGNE_ENTETE, c, tetes[c], Style::Entete);
  // Rows advance once per (age, index) pair, in the same nesting as ligne_b1. A row written here
  // is therefore the row that ligne_b1 later computes.
  std::size_t ligne = PREMIERE_LIGNE;
  for (const auto age : LIGNES_B1) {
    for (const Indice i : vocabulaire::INDICES_PRIMAIRES) {
      poser(f, ligne, 0, std::string(age), Style::Entete);
      poser(f, ligne, 1, std::string(vocabulaire::code(i)), Style::Entete);
      for (std::size_t c = 0; c < SEUILS_B1; ++c) ecrire(f, ligne, PREMIER_SEUIL + c, "");
      ++ligne;
    }
  }
  return f;
}

// Sum key as the layout writes it ("7", never "07" or "+7") within the table's sums.
std::optional<uint32_t> somme_de(const std::string& cle, uint32_t min, uint32_t max) {
  // Each candidate sum is printed and compared with the key, so only the plain decimal form inside
  // [min, max] matches. With min 6 and max 114, « 7 » gives 7, while « 07 », « +7 » or « 200 »
  // give nullopt.
  for (uint32_t s = min; s <= max; ++s) {
    if (std::to_string(s) == cle) return s;
  }
  return std::nullopt;
}

// Copies norms into an existing workbook. It keeps a reference to the workbook and raw pointers to
// its sheets, so the workbook must outlive it and its sheet vector must not be resized while it is
// in use.
class Recopie {
 public:
  explicit Recopie(Classeur& c) : c_(c) {
    for (auto& f : c_.feuilles) feuilles_[f.nom] = &f;
  }
  // Throws std::out_of_range for a name the workbook lacks. The blank workbook holds every layout
  // sheet, so layout names resolve there.
  Feuille& feuille(std::string_view nom) { return *feuilles_.at(std::string(nom)); }
  void non_repris(std::string texte) { non_repris_.push_back(std::move(texte)); }
  // One message per skipped value, in the order the copy steps run. It is public so the caller can
  // move the messages out.
  std::vector<std::string> non_repris_;

  void a1(const normes::Tables& t) {
    // An unknown subtest code or band is reported and skipped whole, because it has no column or
    // no sheet.
    for (const auto& [code, bandes] : t.a1) {
      const auto subtest = vocabulaire::subtest_par_code(code);
      if (!subtest) {
        non_repris("A.1 : subtest « " + code + " » non repris (code inconnu)");
        continue;
      }
      for (const auto& [bande, lignes] : bandes) {
        if (!connue(bande)) {
          non_repris("A.1 " + code + " : tranche « " + bande + " » non reprise (tranche inconnue)");
          continue;
        }
        Feuille& f = feuille(feuille_a1(bande));
        // Standard scores must rise strictly within a band's rows, and starting from 0 lets the
        // first valid score through. For example, scores 2, 2, 5 write the rows for 2 and 5 and
        // report the second 2; a score outside 1-19 is reported and leaves precedente unchanged.
        int32_t precedente = 0;
        for (const auto& l : lignes) {
          const std::string ligne = "A.1 " + code + " " + bande + " : ligne [" +
                                    std::to_string(l.brute_min) + ", " +
                                    std::to_string(l.brute_max) + ", " +
                                    std::to_string(l.note_standard) + "] non reprise";
          if (!vocabulaire::est_note_standard(l.note_standard)) {
            non_repris(ligne + " (note standard hors 1-19)");
          } else if (l.note_standard <= precedente) {
            non_repris(ligne + " (note standard non croissante)");
          } else {
            // The row comes from the score and the column from the subtest, so scores the norms
            // leave out stay blank on the sheet.
            ecrire(f, ligne_note(l.note_standard), colonne_subtest(*subtest),
                   ecrire_plage(l.brute_min, l.brute_max));
            precedente = l.note_standard;
          }
        }
      }
    }
  }

  void table(const FeuilleIndice& t, const std::string& nom, const TableIndice& table) {
    Feuille& f = feuille(t.feuille);
    // Keys are sum texts. Only a key naming a sum the sheet has is written; any other key is
    // reported with the sheet's range.
    for (const auto& [cle, l] : table) {
      const auto somme = somme_de(cle, t.somme_min, t.somme_max);
      if (!somme) {
        non_repris(nom + " : somme « " + cle + " » non reprise (le classeur a les sommes " +
                   std::to_string(t.somme_min) + " à " + std::to_string(t.somme_max) + ")");
        continue;
      }
      const std::size_t ligne = t.ligne(*somme);
      ecrire(f, ligne, INDICE, std::to_string(l.indice));
      // The percentile text is copied unchanged. The index is printed as a number, and the
      // intervals go through ecrire_intervalle.
      ecrire(f, ligne, PERCENTILE, l.percentile);
      ecrire(f, ligne, IC90, ecrire_intervalle(l.ic90));
      ecrire(f, ligne, IC95, ecrire_intervalle(l.ic95));
    }
  }

  void indices(const normes::Tables& t) {
    // Walks the layout's sheets rather than the norms, so a table the norms lack leaves its sheet
    // blank. QIT is tested first because its sheet also starts at PREMIERE_LIGNE.
    for (const auto& fi : feuilles_indices()) {
      const std::string code(vocabulaire::code(fi.indice));
      if (fi.indice == Indice::QIT) {
        table(fi, "A.7", t.a7);
      } else if (fi.premiere_ligne == PREMIERE_LIGNE) {
        if (const auto it = t.a2_a6.find(code); it != t.a2_a6.end()) {
          table(fi, "A.2-A.6 " + code, it->second);
        }
      } else if (const auto it = t.c1_c5.find(code); it != t.c1_c5.end()) {
        Feuille& f = feuille(fi.feuille);
        const normes::TableAdditionnelle& c = it->second;
        // The norms' label, name and subtests replace the values the blank sheet prefilled. Cells
        // beyond the norms' subtests are reset to blank.
        ecrire(f, LIGNE_TABLE_C, 1, c.table);
        ecrire(f, LIGNE_NOM_C, 1, c.nom);
        for (std::size_t i = 0; i < CASES_SUBTESTS_C; ++i) {
          ecrire(f, LIGNE_SUBTESTS_C, 1 + i, i < c.subtests.size() ? c.subtests[i] : "");
        }
        // Subtests beyond the CASES_SUBTESTS_C cells are not written, only reported.
        if (c.subtests.size() > CASES_SUBTESTS_C) {
          non_repris("C.1-C.5 " + code + " : subtests au-delà du " +
                     std::to_string(CASES_SUBTESTS_C) + "e non repris");
        }
        table(fi, fi.titre_manuel + " " + code, c.lignes);
      }
    }
    // Codes that match no sheet of their group are never visited by the loop above, so each one is
    // reported here.
    for (const auto& [code, table] : t.a2_a6) {
      if (!primaire(code)) non_repris("A.2-A.6 : indice « " + code + " » non repris (code inconnu)");
    }
    for (const auto& [code, table] : t.c1_c5) {
      if (!additionnel(code)) {
        non_repris("C.1-C.5 : indice « " + code + " » non repris (code inconnu)");
      }
    }
  }

  void a8(const normes::Tables& t) {
    Feuille& f = feuille(FEUILLE_A8);
    // Each sum key from 6 to 114 gets its seven-sum in column B. For example, sum 45 lands on row
    // index 42.
    for (const auto& [cle, valeur] : t.a8) {
      const auto somme = somme_de(cle, SOMME_A8_MIN, SOMME_A8_MAX);
      if (!somme) {
        non_repris("A.8 : somme « " + cle + " » non reprise (le classeur a les sommes " +
                   std::to_string(SOMME_A8_MIN) + " à " + std::to_string(SOMME_A8_MAX) + ")");
        continue;
      }
      ecrire(f, ligne_a8(*somme), 1, std::to_string(valeur));
    }
  }

  void b1(const normes::Tables& t) {
    Feuille& f = feuille(FEUILLE_B1);
    for (const auto& [age, indices] : t.b1) {
      for (const auto& [code, s] : indices) {
        // ligne_b1 gives no row for an age outside LIGNES_B1 or for a code that is not a primary
        // index, and such a pair is reported.
        const auto ligne = ligne_b1(age, code);
        if (!ligne) {
          non_repris("B.1 : ligne « " + age + " », indice « " + code + " » non repris");
          continue;
        }
        // The four thresholds go to columns C to F in the order p01, p05, p10, p15, matching the
        // headings .01 to .15.
        const double seuils[SEUILS_B1] = {s.p01, s.p05, s.p10, s.p15};
        for (std::size_t c = 0; c < SEUILS_B1; ++c) {
          ecrire(f, *ligne, PREMIER_SEUIL + c, ecrire_decimal(seuils[c]));
        }
      }
    }
  }

  void edition(const normes::Normes& n) {
    Feuille& f = feuille(FEUILLE_EDITION);
    ecrire(f, LIGNE_EDITION, 1, n.edition);
    // Fidelity pairs go one per row from row index 5, in the order the norms hold them. Past the
    // 20 blank rows, poser adds rows.
    std::size_t ligne = PREMIERE_FIDELITE;
    for (const auto& [cle, valeur] : n.fidelites) {
      ecrire(f, ligne, 0, cle);
      ecrire(f, ligne, 1, ecrire_decimal(valeur));
      ++ligne;
    }
  }

 private:
  static bool connue(const std::string& bande) {
    for (const auto b : vocabulaire::LIBELLES_TRANCHES) {
      if (b == bande) return true;
    }
    return false;
  }
  static bool primaire(const std::string& code) {
    for (const Indice i : vocabulaire::INDICES_PRIMAIRES) {
      if (vocabulaire::code(i) == code) return true;
    }
    return false;
  }
  static bool additionnel(const std::string& code) {
    for (const Indice i : vocabulaire::INDICES_ADDITIONNELS) {
      if (vocabulaire::code(i) == code) return true;
    }
    return false;
  }

  Classeur& c_;
  std::map<std::string, Feuille*> feuilles_;
};

}  // namespace

Classeur classeur_vierge() {
  // Sheets are first gathered by name, then emitted in feuilles_attendues order. at() throws if
  // that list names a sheet not built here, and a built sheet that the list does not name is
  // dropped.
  std::map<std::string, Feuille> faites;
  const auto faire = [&](Feuille f) { faites.emplace(f.nom, std::move(f)); };
  faire(feuille_lisez_moi());
  faire(feuille_edition());
  for (const auto bande : vocabulaire::LIBELLES_TRANCHES) faire(feuille_bande(bande));
  for (const auto& t : feuilles_indices()) faire(feuille_indice(t));
  faire(feuille_a8());
  faire(feuille_b1());
  // In the one order of the layout.
  Classeur c;
  for (const std::string& nom : feuilles_attendues()) c.feuilles.push_back(std::move(faites.at(nom)));
  return c;
}

ClasseurRempli classeur_de_normes(const normes::Normes& normes) {
  // Starting from the blank workbook means every cell the norms lack stays a blank input.
  ClasseurRempli r{classeur_vierge(), {}};
  Recopie remplir(r.classeur);
  // The copy steps write separate sheets, so their order only sets the order of the non_repris
  // messages.
  remplir.edition(normes);
  remplir.a1(normes.tables);
  remplir.indices(normes.tables);
  remplir.a8(normes.tables);
  remplir.b1(normes.tables);
  r.non_repris = std::move(remplir.non_repris_);
  return r;
}

}  // namespace vidu::outil
