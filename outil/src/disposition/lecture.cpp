/*
 * Reads a workbook back into a norms record, cell by cell at the places the layout fixes.
 * lire_disposition builds one Lecteur, which indexes the sheets by name and then runs its section
 * readers in a fixed order: edition, A.1, A.2 to A.7, A.8, B.1, then C.1 to C.5. Each reader
 * appends values and faults to the shared result `r`. It also records in `r.fautives` the sheets,
 * columns or rows whose reading failed. A reader first checks the sheet's fixed labels with
 * en_place and skips the whole sheet when they moved. Values go through `valeur`, which turns a
 * date-typed cell into a fault.
 */
#include "disposition/lecture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "commun/texte.h"
#include "disposition/cellules.h"
#include "disposition/disposition.h"

namespace vidu::outil {

// The sheet name comes first and each cell reference follows after a comma. With no cells the
// message follows the name directly: {"A8", {"B5"}, "x"} gives « A8, B5 : x », and {"A8", {}, "x"}
// gives « A8 : x ».
std::string formuler(const Faute& faute) {
  std::string texte = faute.feuille;
  for (const auto& c : faute.cellules) texte += ", " + c;
  return texte + " : " + faute.message;
}

namespace {

using vocabulaire::Indice;
using vocabulaire::Subtest;

// A rectangular range from its two corners, each given as the row and column indices used on
// Feuille::lignes.
std::string bloc(std::size_t l1, std::size_t c1, std::size_t l2, std::size_t c2) {
  return reference_cellule(l1, c1) + ":" + reference_cellule(l2, c2);
}

// Rows may be ragged. A row past the last one, or a column past the end of a short row, yields
// null rather than an out-of-range access, so callers treat such cells as empty.
const Cellule* cellule(const Feuille& f, std::size_t ligne, std::size_t colonne) {
  if (ligne >= f.lignes.size() || colonne >= f.lignes[ligne].size()) return nullptr;
  return &f.lignes[ligne][colonne];
}

// A missing cell reads as an empty view. The view points into the workbook, so it is valid only
// while that Classeur lives.
std::string_view texte(const Feuille& f, std::size_t ligne, std::size_t colonne) {
  const Cellule* c = cellule(f, ligne, colonne);
  return c ? std::string_view(c->texte) : std::string_view();
}

// The value of a cell read by `lire`; a cell stored as a date holds none.
template <class Lire>
auto valeur(const Feuille& f, std::size_t ligne, std::size_t colonne, Lire lire)
    -> decltype(lire(std::string_view())) {
  // The date test comes before `lire`, so a date-typed cell always becomes the faute_date error,
  // even when its shown text would parse.
  const Cellule* c = cellule(f, ligne, colonne);
  if (c && c->sorte == Sorte::Date) return echec(faute_date(c->texte));
  return lire(c ? std::string_view(c->texte) : std::string_view());
}

class Lecteur {
 public:
  // Sheets are kept as pointers into `classeur`, so the workbook must outlive the Lecteur. When
  // two sheets share a name, emplace keeps the first. Format and version are this program's and
  // are not read from the workbook.
  explicit Lecteur(const Classeur& classeur) {
    for (const auto& f : classeur.feuilles) par_nom_.emplace(f.nom, &f);
    r.normes.format = std::string(normes::FORMAT_NORMES);
    r.normes.version = normes::VERSION_NORMES_MAX;
  }

  LectureClasseur r;

  void faute(const Feuille& f, std::vector<std::string> cellules, std::string message) {
    r.fautes.push_back({f.nom, std::move(cellules), std::move(message)});
  }

  // The sheet, or a fault when the workbook has none of that name.
  const Feuille* feuille(std::string_view nom) {
    const auto it = par_nom_.find(std::string(nom));
    if (it != par_nom_.end()) return it->second;
    // A missing sheet marks the whole sheet as faulty, so later checks can drop the faults that
    // only echo its absence.
    r.fautes.push_back({std::string(nom), {},
                        "feuille absente (une feuille renommée compte comme absente)"});
    r.fautives.feuilles.insert(std::string(nom));
    return nullptr;
  }

  // The fixed texts of a row or a column (sums, standard scores, codes) are where the layout
  // put them; otherwise a row or a column was inserted or deleted and nothing on the sheet can
  // be read at its place.
  bool en_place(const Feuille& f, std::size_t ligne, std::size_t colonne, bool vers_le_bas,
                const std::vector<std::string>& attendus) {
    // Labels are compared after trimming, and the first mismatch ends the check. For example, with
    // vers_le_bas true, ligne 3 and attendus {"1", "2"}, cells (3, c) then (4, c) are compared.
    for (std::size_t i = 0; i < attendus.size(); ++i) {
      const std::size_t l = vers_le_bas ? ligne + i : ligne;
      const std::size_t c = vers_le_bas ? colonne : colonne + i;
      const std::string_view trouve = rogner(texte(f, l, c));
      if (trouve == attendus[i]) continue;
      faute(f, {reference_cellule(l, c)},
            "« " + attendus[i] + " » attendu ici, trouvé " +
                (trouve.empty() ? std::string("une case vide") : "« " + std::string(trouve) + " »") +
                " : une ligne ou une colonne a été insérée, supprimée ou déplacée ; la "
                "feuille n'est pas lue");
      r.fautives.feuilles.insert(f.nom);
      return false;
    }
    return true;
  }

  // A table not filled at all is one fault, not one per row or column.
  bool bloc_vide(const Feuille& f, std::size_t l1, std::size_t c1, std::size_t l2, std::size_t c2) {
    // Both bounds are inclusive. A single non-blank cell anywhere ends the scan, so the table is
    // then read normally and its blanks are reported cell by cell by the caller.
    for (std::size_t l = l1; l <= l2; ++l) {
      for (std::size_t c = c1; c <= c2; ++c) {
        if (!est_blanc(texte(f, l, c))) return false;
      }
    }
    faute(f, {bloc(l1, c1, l2, c2)}, "tableau vide");
    r.fautives.feuilles.insert(f.nom);
    return true;
  }

  // The edition text is kept untrimmed. From PREMIERE_FIDELITE down to the sheet's last row, each
  // row is a key and a decimal; fully blank rows are skipped, so gaps are allowed.
  void edition() {
    const Feuille* f = feuille(FEUILLE_EDITION);
    if (!f) return;
    r.normes.edition = std::string(texte(*f, LIGNE_EDITION, 1));
    for (std::size_t l = PREMIERE_FIDELITE; l < f->lignes.size(); ++l) {
      const std::string_view cle = texte(*f, l, 0);
      if (est_blanc(cle) && est_blanc(texte(*f, l, 1))) continue;
      if (est_blanc(cle)) {
        faute(*f, {reference_cellule(l, 0)}, "clé de fidélité manquante");
        continue;
      }
      const auto x = valeur(*f, l, 1, lire_decimal);
      if (!x) {
        faute(*f, {reference_cellule(l, 1)}, x.erreur());
      } else if (!r.normes.fidelites.emplace(std::string(cle), *x).second) {
        faute(*f, {reference_cellule(l, 0)}, "clé de fidélité « " + std::string(cle) + " » en double");
      }
    }
  }

  void a1() {
    // Each subtest code gets its entry before any sheet is read, so the record lists every subtest
    // even when all its band sheets are missing or skipped.
    for (const auto& s : vocabulaire::SUBTESTS) r.normes.tables.a1[std::string(s.code)];
    std::vector<std::string> codes;
    for (const auto& s : vocabulaire::SUBTESTS) codes.emplace_back(s.code);
    std::vector<std::string> notes;
    for (int32_t n = vocabulaire::NOTE_STANDARD_MIN; n <= vocabulaire::NOTE_STANDARD_MAX; ++n) {
      notes.push_back(std::to_string(n));
    }
    // One sheet per age band. A missing, shifted or fully empty sheet is skipped and the loop goes
    // on, leaving that band absent under every subtest.
    for (const auto bande : vocabulaire::LIBELLES_TRANCHES) {
      const Feuille* f = feuille(feuille_a1(bande));
      if (!f || !en_place(*f, LIGNE_ENTETE, 1, false, codes) ||
          !en_place(*f, PREMIERE_LIGNE, 0, true, notes)) {
        continue;
      }
      // The block covers all standard-score rows, from the CU column to the AR column.
      if (bloc_vide(*f, ligne_note(vocabulaire::NOTE_STANDARD_MIN), colonne_subtest(Subtest::CU),
                    ligne_note(vocabulaire::NOTE_STANDARD_MAX), colonne_subtest(Subtest::AR))) {
        continue;
      }
      for (const auto& s : vocabulaire::SUBTESTS) {
        const std::size_t colonne = colonne_subtest(s.subtest);
        auto& lignes = r.normes.tables.a1[std::string(s.code)][std::string(bande)];
        for (int32_t n = vocabulaire::NOTE_STANDARD_MIN; n <= vocabulaire::NOTE_STANDARD_MAX; ++n) {
          // A read error becomes a fault and marks the column. An empty result adds nothing. A
          // range adds one row mapping [min, max] to note n, so rows come in increasing note
          // order.
          const auto plage = valeur(*f, ligne_note(n), colonne, lire_plage);
          if (!plage) {
            faute(*f, {reference_cellule(ligne_note(n), colonne)}, plage.erreur());
            r.fautives.colonnes.insert({f->nom, colonne});
          } else if (*plage) {
            lignes.push_back({(*plage)->min, (*plage)->max, n});
          }
        }
      }
    }
  }

  // All four cells are read even after a failure, so each bad cell gets its own fault. The row is
  // returned only when none failed.
  std::optional<normes::LigneIndice> ligne_indice(const Feuille& f, std::size_t l) {
    normes::LigneIndice ligne;
    bool sain = true;
    const auto signaler = [&](std::size_t colonne, std::string message) {
      faute(f, {reference_cellule(l, colonne)}, std::move(message));
      sain = false;
    };
    if (const auto x = valeur(f, l, INDICE, lire_entier); x) {
      ligne.indice = *x;
    } else {
      signaler(INDICE, x.erreur());
    }
    // The percentile is read without `valeur` so that blank, date and number cells are told apart.
    // Only a text cell is kept, verbatim.
    const Cellule* p = cellule(f, l, PERCENTILE);
    if (!p || est_blanc(p->texte)) {
      signaler(PERCENTILE, std::string(CELLULE_VIDE));
    } else if (p->sorte == Sorte::Date) {
      signaler(PERCENTILE, faute_date(p->texte));
    } else if (p->sorte == Sorte::Nombre) {
      // Never rewritten: « 5,0 » and « 5 », « <0,1 » turned into 0,1 would be other texts.
      signaler(PERCENTILE, "rang percentile enregistré comme nombre (« " + p->texte +
                               " ») : tapez-le comme texte, tel que le manuel l'imprime");
    } else {
      ligne.percentile = p->texte;
    }
    if (const auto x = valeur(f, l, IC90, lire_intervalle); x) {
      ligne.ic90 = *x;
    } else {
      signaler(IC90, x.erreur());
    }
    if (const auto x = valeur(f, l, IC95, lire_intervalle); x) {
      ligne.ic95 = *x;
    } else {
      signaler(IC95, x.erreur());
    }
    if (!sain) return std::nullopt;
    return ligne;
  }

  // Two passes. The first collects rows blank from INDICE up to COLONNES_INDICE, so a table left
  // wholly empty gives one fault. Otherwise each blank row is a fault of its own, and every other
  // row is read with ligne_indice and keyed by its sum written in decimal.
  normes::TableIndice table_indice(const Feuille& f, const FeuilleIndice& t) {
    normes::TableIndice table;
    std::vector<std::size_t> vides;
    for (uint32_t somme = t.somme_min; somme <= t.somme_max; ++somme) {
      const std::size_t l = t.ligne(somme);
      bool vide = true;
      for (std::size_t c = INDICE; c < COLONNES_INDICE; ++c) vide = vide && est_blanc(texte(f, l, c));
      if (vide) vides.push_back(l);
    }
    // `vides` holds at most one row per sum, so an equal count means every row is blank. For
    // example, sums 10 to 19 make 10 rows.
    if (vides.size() == t.somme_max - t.somme_min + 1) {
      (void)bloc_vide(f, t.ligne(t.somme_min), INDICE, t.ligne(t.somme_max), IC95);
      return table;
    }
    for (uint32_t somme = t.somme_min; somme <= t.somme_max; ++somme) {
      const std::size_t l = t.ligne(somme);
      if (std::find(vides.begin(), vides.end(), l) != vides.end()) {
        faute(f, {bloc(l, INDICE, l, IC95)}, "ligne vide");
        r.fautives.feuilles.insert(f.nom);
      } else if (const auto ligne = ligne_indice(f, l)) {
        table[std::to_string(somme)] = *ligne;
      } else {
        r.fautives.feuilles.insert(f.nom);
      }
    }
    return table;
  }

  // Tables from feuilles_indices whose first row is PREMIERE_LIGNE_C are the C tables, read only
  // when `additionnels` is true. The others go to a7 for QIT, and to a2_a6 under their index code
  // otherwise.
  void indices(bool additionnels) {
    for (const auto& t : feuilles_indices()) {
      const bool c = t.premiere_ligne == PREMIERE_LIGNE_C;
      if (c != additionnels) continue;
      const Feuille* f = feuille(t.feuille);
      std::vector<std::string> sommes;
      for (uint32_t s = t.somme_min; s <= t.somme_max; ++s) sommes.push_back(std::to_string(s));
      if (!f || !en_place(*f, t.premiere_ligne, SOMME, true, sommes)) continue;
      const std::string code(vocabulaire::code(t.indice));
      if (!c) {
        auto table = table_indice(*f, t);
        if (t.indice == Indice::QIT) {
          r.normes.tables.a7 = std::move(table);
        } else {
          r.normes.tables.a2_a6[code] = std::move(table);
        }
        continue;
      }
      normes::TableAdditionnelle a;
      // A blank table cell is a fault, while a blank name is kept as an empty string.
      a.table = std::string(texte(*f, LIGNE_TABLE_C, 1));
      if (est_blanc(a.table)) {
        faute(*f, {reference_cellule(LIGNE_TABLE_C, 1)}, std::string(CELLULE_VIDE));
        r.fautives.feuilles.insert(f->nom);
      }
      a.nom = std::string(texte(*f, LIGNE_NOM_C, 1));
      if (LIGNE_SUBTESTS_C < f->lignes.size()) {
        const auto& rang = f->lignes[LIGNE_SUBTESTS_C];
        // The subtests are every non-blank cell of that row from column 1 on, trimmed and in
        // column order; blanks between them are ignored.
        for (std::size_t col = 1; col < rang.size(); ++col) {
          if (!est_blanc(rang[col].texte)) a.subtests.emplace_back(rogner(rang[col].texte));
        }
      }
      a.lignes = table_indice(*f, t);
      r.normes.tables.c1_c5[code] = std::move(a);
    }
  }

  void a8() {
    const Feuille* f = feuille(FEUILLE_A8);
    std::vector<std::string> sommes;
    for (uint32_t s = SOMME_A8_MIN; s <= SOMME_A8_MAX; ++s) sommes.push_back(std::to_string(s));
    // The sums must stand in column A. A blank value cell is skipped rather than reported, and a
    // bad one marks only its row.
    if (!f || !en_place(*f, PREMIERE_LIGNE, 0, true, sommes)) return;
    for (uint32_t somme = SOMME_A8_MIN; somme <= SOMME_A8_MAX; ++somme) {
      const std::size_t l = ligne_a8(somme);
      // The checks take A.8 entry by entry: a sum the manual leaves out stays out.
      if (est_blanc(texte(*f, l, 1))) continue;
      if (const auto x = valeur(*f, l, 1, lire_entier); x) {
        r.normes.tables.a8[std::to_string(somme)] = *x;
      } else {
        faute(*f, {reference_cellule(l, 1)}, x.erreur());
        r.fautives.lignes.insert({f->nom, l});
      }
    }
  }

  void b1() {
    const Feuille* f = feuille(FEUILLE_B1);
    if (!f) return;
    std::vector<std::string> ages;
    std::vector<std::string> codes;
    // The expected labels are every age crossed with every primary index, age outermost: each age
    // gets one row per index, with the age in column A and the index code in column B.
    for (const auto age : LIGNES_B1) {
      for (const Indice i : vocabulaire::INDICES_PRIMAIRES) {
        ages.emplace_back(age);
        codes.emplace_back(vocabulaire::code(i));
      }
    }
    if (!en_place(*f, PREMIERE_LIGNE, 0, true, ages) || !en_place(*f, PREMIERE_LIGNE, 1, true, codes)) {
      return;
    }
    // The threshold columns run from PREMIER_SEUIL to PREMIER_SEUIL + SEUILS_B1 - 1, over every
    // age-index row.
    if (bloc_vide(*f, PREMIERE_LIGNE, PREMIER_SEUIL, PREMIERE_LIGNE + ages.size() - 1,
                  PREMIER_SEUIL + SEUILS_B1 - 1)) {
      return;
    }
    for (std::size_t i = 0; i < ages.size(); ++i) {
      const std::size_t l = PREMIERE_LIGNE + i;
      bool vide = true;
      for (std::size_t c = 0; c < SEUILS_B1; ++c) vide = vide && est_blanc(texte(*f, l, PREMIER_SEUIL + c));
      if (vide) {
        faute(*f, {bloc(l, PREMIER_SEUIL, l, PREMIER_SEUIL + SEUILS_B1 - 1)}, "ligne vide");
        r.fautives.lignes.insert({f->nom, l});
        continue;
      }
      double seuils[SEUILS_B1] = {};
      bool sain = true;
      // All thresholds of a row are read before deciding, so each bad cell is reported; a single
      // bad cell drops the whole row.
      for (std::size_t c = 0; c < SEUILS_B1; ++c) {
        const auto x = valeur(*f, l, PREMIER_SEUIL + c, lire_decimal);
        if (x) {
          seuils[c] = *x;
        } else {
          faute(*f, {reference_cellule(l, PREMIER_SEUIL + c)}, x.erreur());
          sain = false;
        }
      }
      if (!sain) {
        r.fautives.lignes.insert({f->nom, l});
        continue;
      }
      r.normes.tables.b1[ages[i]][codes[i]] = {seuils[0], seuils[1], seuils[2], seuils[3]};
    }
  }

 private:
  std::map<std::string, const Feuille*> par_nom_;
};

}  // namespace

// The order of these calls sets the order of the faults. The C tables come last, after B.1,
// although they share feuilles_indices with A.2 to A.7.
LectureClasseur lire_disposition(const Classeur& classeur) {
  Lecteur l(classeur);
  l.edition();
  l.a1();
  l.indices(false);
  l.a8();
  l.b1();
  l.indices(true);
  return std::move(l.r);
}

}  // namespace vidu::outil
