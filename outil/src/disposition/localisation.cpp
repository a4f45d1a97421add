/*
 * Finds the sheet and cells of the workbook where each fault reported by the norms checks lies,
 * and turns the faults into `Faute` records. `localiser` passes each fault to one `Localisateur`.
 * Its variant overload stores the worded message and the fault's kind, then dispatches to the
 * overload for that kind. That overload works out the cells, which may be a whole column, one or
 * two rows of an A.1 band, cells of an index sheet, or a block of B.1, and hands them to `placer`.
 * Most overloads drop the fault when its sheet, column or rows are listed in `PartiesFautives`.
 * Per-kind cursors carry over from fault to fault, so the order of the faults decides which row
 * each one names.
 */
#include "disposition/localisation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "commun/selon.h"
#include "disposition/cellules.h"
#include "disposition/disposition.h"

namespace vidu::outil {

namespace {

using normes::LigneConversion;
using vocabulaire::Indice;

// The two cell references joined by a colon, giving the range from (l1, c1) to (l2, c2).
std::string bloc(std::size_t l1, std::size_t c1, std::size_t l2, std::size_t c2) {
  return reference_cellule(l1, c1) + ":" + reference_cellule(l2, c2);
}

// A code that names no subtest gives column 0.
std::size_t colonne(const std::string& code) {
  const auto s = vocabulaire::subtest_par_code(code);
  return s ? colonne_subtest(*s) : 0;
}

// The subtest's column, from the row of the lowest standard score to the row of the highest.
std::string colonne_entiere(const std::string& code) {
  return bloc(ligne_note(vocabulaire::NOTE_STANDARD_MIN), colonne(code),
              ligne_note(vocabulaire::NOTE_STANDARD_MAX), colonne(code));
}

// The A.1 checks' faults as the tool words them: the sheet names the band and the cells come
// first, so each says which subtest, what is wrong and what the cell should hold.
std::string notes_brutes(int32_t de, int32_t a, const char* une, const char* plusieurs) {
  // One score or a span of scores: (5, 5) gives "la note brute 5 …" with `une`, and (5, 7) gives
  // "les notes brutes 5 à 7 …" with `plusieurs`.
  if (de == a) return "la note brute " + std::to_string(de) + " " + une;
  return "les notes brutes " + std::to_string(de) + " à " + std::to_string(a) + " " + plusieurs;
}

std::string message_trou(const std::string& code, int32_t max_precedent, int32_t brute_min,
                         std::size_t cases_vides, const std::string& case_suivante) {
  // The wording depends on the number of empty rows between the two ranges. With 0 the ranges are
  // on adjacent rows and the fault is a hole in the scores. For example, max_precedent 10,
  // brute_min 14 and two empty cells give "…, cases vides : les notes brutes 11 à 13 ne sont dans
  // aucune plage ; la plage en … devrait commencer à 11".
  const std::string quoi = cases_vides == 0 ? "trou"
                           : cases_vides == 1 ? "case vide"
                                              : "cases vides";
  return code + ", " + quoi + " : " +
         notes_brutes(max_precedent + 1, brute_min - 1, "n'est dans aucune plage",
                      "ne sont dans aucune plage") +
         " ; la plage en " + case_suivante + " devrait commencer à " +
         std::to_string(max_precedent + 1);
}

// For example, max_precedent 12 and brute_min 10 give "les notes brutes 10 à 12 sont dans deux
// plages", and the next range should start at 13.
std::string message_chevauchement(const std::string& code, int32_t max_precedent,
                                  int32_t brute_min, const std::string& case_suivante) {
  return code + ", chevauchement : " +
         notes_brutes(brute_min, max_precedent, "est dans deux plages", "sont dans deux plages") +
         " ; la plage en " + case_suivante + " devrait commencer à " +
         std::to_string(max_precedent + 1);
}

std::string message_plafond(const std::string& code, int32_t plafond, const std::string& suite) {
  return code + ", dernière plage : elle va jusqu'à " + std::to_string(plafond) + suite;
}

// {12} gives "12", {12, 15} gives "12 ou 15" and {10, 12, 15} gives "10, 12 ou 15". An empty list
// gives an empty string.
std::string liste_ou(const std::vector<int32_t>& valeurs) {
  std::string texte;
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    texte += (i == 0 ? "" : i + 1 == valeurs.size() ? " ou " : ", ") + std::to_string(valeurs[i]);
  }
  return texte;
}


// Visitor over the faults. The kind-specific overloads read `message_` and `sorte_`, which only
// the `DefautNormes` overload sets. Calling an alternative's overload directly would therefore
// reuse the previous fault's message and cursors.
class Localisateur {
 public:
  // Keeps references only, so the norms and the failed parts must outlive the visitor.
  Localisateur(const normes::Normes& n, const PartiesFautives& f) : n_(n), f_(f) {}

  // Placed faults, in the order the faults arrive. Dropped faults leave no entry.
  std::vector<Faute> fautes;

  void operator()(const normes::DefautNormes& defaut) {
    // The default wording. Several overloads replace it with a more precise message before
    // placing.
    message_ = normes::formuler(defaut);
    // The variant index. It keys `curseurs_`, so each kind of fault advances its own cursors.
    sorte_ = defaut.index();
    std::visit(*this, defaut);
  }

  // Table A.1, one band's column.
  void operator()(const normes::SubtestAbsent& d) {
    // Placed on the first band's A.1 sheet, and dropped only when that whole sheet failed.
    const std::string f = feuille_a1(vocabulaire::LIBELLES_TRANCHES[0]);
    placer(f, {colonne_entiere(d.code)}, !f_.feuilles.contains(f));
  }
  void operator()(const normes::TrancheVide& d) {
    message_ = d.code + ", colonne vide : recopiez-la depuis le manuel";
    bande(d.code, d.bande, {colonne_entiere(d.code)});
  }
  void operator()(const normes::DebutNonNul& d) {
    message_ = d.code + ", première plage : elle commence à " + std::to_string(d.brute_min) +
               " ; elle devrait commencer à 0";
    // The cell of the band's first row, where the range that should start at 0 sits. `lignes` uses
    // `at`, so an unknown code or band throws.
    bande(d.code, d.bande, {cellule(d.code, lignes(d)->front())});
  }
  void operator()(const normes::NoteHorsBornes& d) { bande(d.code, d.bande, {colonne_entiere(d.code)}); }
  // For example, plafond 40 and maximum 38 give "…, dernière plage : elle va jusqu'à 40, au-delà
  // de la note brute maximale du subtest, 38".
  void operator()(const normes::PlafondTropHaut& d) {
    message_ = message_plafond(d.code, d.plafond,
                               ", au-delà de la note brute maximale du subtest, " +
                                   std::to_string(d.maximum));
    // The last row of the band holds the ceiling.
    bande(d.code, d.bande, {cellule(d.code, lignes(d)->back())});
  }
  void operator()(const normes::ChangementDeForme& d) {
    message_ = message_plafond(d.code, d.plafond,
                               " ; à cet âge, la forme du subtest va jusqu'à " +
                                   std::to_string(d.attendu) + " (elle change à 8 ans)");
    bande(d.code, d.bande, {cellule(d.code, lignes(d)->back())});
  }
  void operator()(const normes::PlageInversee& d) {
    const auto& l = *lignes(d);
    // Starts at row 0 and matches both ends of the reported range. When two identical reversed
    // ranges occur, the cursor makes the second fault name the later row.
    const auto i = suivante(d.code, d.bande, 0, [&](std::size_t k) {
      return l[k].brute_min == d.brute_min && l[k].brute_max == d.brute_max;
    });
    message_ = d.code + ", plage « " + ecrire_plage(d.brute_min, d.brute_max) +
               " » inversée : tapez « " + ecrire_plage(d.brute_max, d.brute_min) + " »";
    // Without a matching row, the whole column is named.
    bande(d.code, d.bande, i ? std::vector{cellule(d.code, l[*i])} : std::vector{colonne_entiere(d.code)});
  }
  void operator()(const normes::TrouOuChevauchement& d) {
    const auto& l = *lignes(d);
    // Starting at 1, finds the row k whose previous row ends at `max_precedent` and which itself
    // starts at `brute_min`.
    const auto k = suivante(d.code, d.bande, 1, [&](std::size_t i) {
      return l[i - 1].brute_max == d.max_precedent && l[i].brute_min == d.brute_min;
    });
    if (!k) return bande(d.code, d.bande, {colonne_entiere(d.code)});
    // Beside a reversed range, the hole or overlap only echoes it.
    const auto inversee = [](const LigneConversion& x) { return x.brute_min > x.brute_max; };
    // The fault returns without placing anything, so only the reversed-range fault is reported.
    if (inversee(l[*k - 1]) || inversee(l[*k])) return;
    const std::string case_suivante = cellule(d.code, l[*k]);
    // A start at or below the previous end is an overlap, and both rows' cells are named.
    if (d.brute_min <= d.max_precedent) {
      message_ = message_chevauchement(d.code, d.max_precedent, d.brute_min, case_suivante);
      return bande(d.code, d.bande, {cellule(d.code, l[*k - 1]), case_suivante});
    }
    // The rows left empty between the two ranges are where the missing scores belong.
    std::vector<std::string> vides;
    // Walks the standard scores strictly between the two rows. For example, rows at 7 and 10 give
    // the empty cells for 8 and 9. Adjacent rows give none, and the message then points at the
    // next range's cell.
    for (int32_t n = l[*k - 1].note_standard + 1; n < l[*k].note_standard; ++n) {
      vides.push_back(reference_cellule(ligne_note(n), colonne(d.code)));
    }
    message_ = message_trou(d.code, d.max_precedent, d.brute_min, vides.size(),
                            vides.empty() ? case_suivante : vides.front());
    bande(d.code, d.bande,
          vides.empty() ? std::vector{cellule(d.code, l[*k - 1]), case_suivante} : vides);
  }
  void operator()(const normes::NoteNonCroissante& d) {
    const auto& l = *lignes(d);
    // Finds the pair of adjacent rows whose standard scores are `precedente` and then `note`, or
    // names the whole column if there is none.
    paire(d.code, d.bande, [&](std::size_t k) {
      return l[k - 1].note_standard == d.precedente && l[k].note_standard == d.note;
    });
  }
  void operator()(const normes::PlafondsMultiples& d) {
    // The bands outside the `attendus` commonest ceilings are the ones that look truncated.
    std::map<int32_t, std::size_t> nombre;
    // A band's ceiling is the `brute_max` of its last row. Empty bands are not counted.
    const auto& bandes = n_.tables.a1.at(d.code);
    for (const auto& [b, l] : bandes) {
      if (!l.empty()) ++nombre[l.back().brute_max];
    }
    std::vector<std::pair<std::size_t, int32_t>> groupes;
    for (const auto& [plafond, n] : nombre) groupes.push_back({n, plafond});
    // The groups are (count, ceiling) pairs sorted in descending order: most bands first, and on a
    // tie the higher ceiling first. For example, ceilings 40 ×5 and 38 ×1 with `attendus` 1 keep
    // {40}, and the band ending at 38 is flagged.
    std::sort(groupes.rbegin(), groupes.rend());
    std::vector<int32_t> majoritaires;
    for (std::size_t i = 0; i < d.attendus && i < groupes.size(); ++i) {
      majoritaires.push_back(groupes[i].second);
    }
    bool echo = false;
    for (const auto bande : vocabulaire::LIBELLES_TRANCHES) {
      // If this subtest's column failed on any band's sheet, the whole fault is dropped.
      echo = echo || f_.colonnes.contains({feuille_a1(bande), colonne(d.code)});
    }
    if (echo) return;
    // Ascending order, so the message lists the common ceilings from low to high.
    std::sort(majoritaires.begin(), majoritaires.end());
    for (const auto bande : vocabulaire::LIBELLES_TRANCHES) {
      const auto it = bandes.find(std::string(bande));
      // Bands missing from the table or with no rows are skipped.
      if (it == bandes.end() || it->second.empty()) continue;
      const int32_t plafond = it->second.back().brute_max;
      if (std::find(majoritaires.begin(), majoritaires.end(), plafond) != majoritaires.end()) continue;
      message_ = message_plafond(d.code, plafond,
                                 ", les autres tranches jusqu'à " + liste_ou(majoritaires) +
                                     " : la colonne est sans doute tronquée");
      // One fault is placed per band whose ceiling is outside the common ones, with that band's
      // own message. `garder` is true because the column check was already made above.
      placer(feuille_a1(bande), {cellule(d.code, it->second.back())}, true);
    }
  }

  // Index tables.
  void operator()(const normes::CleNonNumerique& d) { table(d.prefixe, {}); }
  void operator()(const normes::SommesHorsPlage& d) { table(d.prefixe, {}); }
  void operator()(const normes::Ic90SansIndice& d) {
    // A prefix that maps to no layout sheet leaves this fault unplaced.
    if (const auto t = feuille_de(d.prefixe)) {
      const std::size_t l = t->ligne(d.somme);
      // The index and 90 % interval cells on the row of the reported sum.
      table(d.prefixe, {reference_cellule(l, INDICE), reference_cellule(l, IC90)});
    }
  }
  void operator()(const normes::Ic95TropEtroit& d) {
    if (const auto t = feuille_de(d.prefixe)) {
      const std::size_t l = t->ligne(d.somme);
      table(d.prefixe, {reference_cellule(l, IC90), reference_cellule(l, IC95)});
    }
  }
  void operator()(const normes::IndiceDecroissant& d) {
    const auto t = feuille_de(d.prefixe);
    // The fault is still placed, under the prefix itself as the sheet name.
    if (!t) return table(d.prefixe, {});
    // The row before is the nearest smaller sum that the table holds.
    uint32_t precedente = d.somme;
    // Checks the sums from somme−1 down to somme_min. For example, with somme 50 and a table
    // holding 47 but not 48 or 49, rows 47 and 50 are named. If no smaller sum is found, both
    // cells fall on the same row.
    for (uint32_t s = d.somme; s-- > t->somme_min;) {
      const auto& lignes = lignes_de(*t);
      if (lignes && lignes->contains(std::to_string(s))) {
        precedente = s;
        break;
      }
    }
    table(d.prefixe, {reference_cellule(t->ligne(precedente), INDICE),
                      reference_cellule(t->ligne(d.somme), INDICE)});
  }
  void operator()(const normes::IndicePrimaireAbsent& d) { indice(d.code, {}); }
  void operator()(const normes::IndiceAdditionnelAbsent& d) { indice(d.code, {}); }
  void operator()(const normes::NombreDeSubtests& d) {
    // Columns 1 to `CASES_SUBTESTS_C` of the subtest-count row.
    indice(d.code, {bloc(LIGNE_SUBTESTS_C, 1, LIGNE_SUBTESTS_C, CASES_SUBTESTS_C)});
  }
  void operator()(const normes::RegleSeptSixiemes& d) {
    const std::string f(FEUILLE_A8);
    std::size_t l = PREMIERE_LIGNE;
    // Picks the row whose sum, written in decimal, equals the key. With no such sum, the fault
    // stays on `PREMIERE_LIGNE`.
    for (uint32_t s = SOMME_A8_MIN; s <= SOMME_A8_MAX; ++s) {
      if (std::to_string(s) == d.cle) l = ligne_a8(s);
    }
    // Dropped if the sheet failed or that row failed.
    placer(f, {reference_cellule(l, 1)}, !f_.feuilles.contains(f) && !f_.lignes.contains({f, l}));
  }

  // Table B.1.
  void operator()(const normes::LigneB1Absente& d) {
    const auto premier = vocabulaire::code(vocabulaire::INDICES_PRIMAIRES.front());
    // Names the rows of every primary index for this key, counted as consecutive rows from the
    // first index's row.
    b1(ligne_b1(d.cle, premier), vocabulaire::INDICES_PRIMAIRES.size());
  }
  void operator()(const normes::IndiceB1Absent& d) { b1(ligne_b1(d.cle, d.code), 1); }
  void operator()(const normes::SeuilsNonDecroissants& d) { b1(ligne_b1(d.cle, d.code), 1); }

 private:
  template <class D>
  const std::vector<LigneConversion>* lignes(const D& d) {
    return &n_.tables.a1.at(d.code).at(d.bande);
  }

  std::string cellule(const std::string& code, const LigneConversion& l) {
    // The row comes from the range's standard score, not from its position in the vector.
    return reference_cellule(ligne_note(l.note_standard), colonne(code));
  }

  void placer(std::string feuille, std::vector<std::string> cellules, bool garder) {
    // Copies `message_` as it stands now, so overloads must set it before calling.
    if (garder) fautes.push_back({std::move(feuille), std::move(cellules), message_});
  }

  void bande(const std::string& code, const std::string& b, std::vector<std::string> cellules) {
    const std::string f = feuille_a1(b);
    // Kept only if neither the band's sheet nor this subtest's column on it failed.
    placer(f, std::move(cellules),
           !f_.feuilles.contains(f) && !f_.colonnes.contains({f, colonne(code)}));
  }

  // The next row, after those already named for the same kind of fault in the band, for which
  // `convient` holds; rows with the same values are named in turn.
  template <class Convient>
  std::optional<std::size_t> suivante(const std::string& code, const std::string& b,
                                      std::size_t debut, Convient convient) {
    const auto& l = n_.tables.a1.at(code).at(b);
    // One cursor per fault kind and per subtest and band. It moves past each row returned. A
    // failed search leaves it where it was, so a later fault of that kind can still match earlier
    // rows.
    std::size_t& curseur = curseurs_[{sorte_, code + " " + b}];
    for (std::size_t k = std::max(curseur, debut); k < l.size(); ++k) {
      if (convient(k)) {
        curseur = k + 1;
        return k;
      }
    }
    return std::nullopt;
  }

  template <class Convient>
  void paire(const std::string& code, const std::string& b, Convient convient) {
    const auto& l = n_.tables.a1.at(code).at(b);
    const auto k = suivante(code, b, 1, convient);
    bande(code, b,
          k ? std::vector{cellule(code, l[*k - 1]), cellule(code, l[*k])}
            : std::vector{colonne_entiere(code)});
  }

  // Maps an index-table label to its layout sheet. "A.7" means the QIT, "A.2-A.6 <code>" means the
  // other indexes, and a C table's label comes from the norms followed by the code. The first
  // match in `feuilles_indices` order wins.
  std::optional<FeuilleIndice> feuille_de(const std::string& prefixe) const {
    for (const auto& t : feuilles_indices()) {
      const std::string code(vocabulaire::code(t.indice));
      if (t.indice == Indice::QIT ? prefixe == "A.7" : prefixe == "A.2-A.6 " + code) return t;
      const auto c = n_.tables.c1_c5.find(code);
      if (c != n_.tables.c1_c5.end() && prefixe == c->second.table + " " + code) return t;
    }
    return std::nullopt;
  }

  // The QIT reads from A.7. Other indexes read from A.2–A.6 first, then from the C tables, and
  // null is returned when neither holds the code.
  const normes::TableIndice* lignes_de(const FeuilleIndice& t) const {
    const std::string code(vocabulaire::code(t.indice));
    if (t.indice == Indice::QIT) return &n_.tables.a7;
    if (const auto it = n_.tables.a2_a6.find(code); it != n_.tables.a2_a6.end()) return &it->second;
    if (const auto it = n_.tables.c1_c5.find(code); it != n_.tables.c1_c5.end()) {
      return &it->second.lignes;
    }
    return nullptr;
  }

  void table(const std::string& prefixe, std::vector<std::string> cellules) {
    const auto t = feuille_de(prefixe);
    // A label typed in a C sheet names no sheet of the layout: the fault stays unplaced.
    const std::string f = t ? t->feuille : prefixe;
    // Dropped only when the whole sheet failed.
    placer(f, std::move(cellules), !f_.feuilles.contains(f));
  }

  void indice(const std::string& code, std::vector<std::string> cellules) {
    // A code with no index sheet places nothing.
    for (const auto& t : feuilles_indices()) {
      if (vocabulaire::code(t.indice) == code) {
        return placer(t.feuille, std::move(cellules), !f_.feuilles.contains(t.feuille));
      }
    }
  }

  // `lignes` rows of B.1 from `premiere`; a line the layout has no row for, on the sheet.
  void b1(std::optional<std::size_t> premiere_ligne, std::size_t lignes) {
    const std::string f(FEUILLE_B1);
    // A key the layout has no row for names the sheet alone.
    if (!premiere_ligne) return placer(f, {}, !f_.feuilles.contains(f));
    const std::size_t premiere = *premiere_ligne;
    const std::size_t derniere = premiere + lignes - 1;
    bool echo = f_.feuilles.contains(f);
    // The fault is treated as an echo if the sheet failed or any row of the block failed.
    for (std::size_t l = premiere; l <= derniere; ++l) echo = echo || f_.lignes.contains({f, l});
    // For example, premiere 20 with three rows gives rows 20 to 22, from the first threshold
    // column across `SEUILS_B1` columns.
    placer(f, {bloc(premiere, PREMIER_SEUIL, derniere, PREMIER_SEUIL + SEUILS_B1 - 1)}, !echo);
  }

  const normes::Normes& n_;
  const PartiesFautives& f_;
  std::string message_;
  std::size_t sorte_ = 0;  // which kind of fault is being placed
  // Lives for the whole `localiser` run, so the cursors persist across faults.
  std::map<std::pair<std::size_t, std::string>, std::size_t> curseurs_;
};

}  // namespace

std::vector<Faute> localiser(const normes::Normes& normes,
                             const std::vector<normes::DefautNormes>& defauts,
                             const PartiesFautives& fautives) {
  // A single visitor for every fault, so the cursors of repeated faults carry over.
  Localisateur l(normes, fautives);
  for (const auto& d : defauts) l(d);
  return std::move(l.fautes);
}

}  // namespace vidu::outil
