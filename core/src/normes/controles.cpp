/*
 * Runs every integrity check over the norms tables and gathers the faults, as values, in one list
 * that each check appends to. `defauts_normes` calls the table checks in a fixed sequence (A.1,
 * A.2-A.6, A.7, A.8, C.1-C.5, B.1). The list's order is therefore that sequence, then the order of
 * the vocabulary lists, then the byte order of the keys in each table. A.1 bands go through
 * `controler_bande` row by row and then through `controler_plafonds` across bands, and every index
 * table goes through `controler_indice`. A.8 keys are decimal texts read through
 * `json::valeur_nombre_json`, so the C locale does not change them, and `controler_normes` only
 * words the resulting list.
 */
#include "normes/controles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "commun/arrondi.h"
#include "commun/texte.h"
#include "json/nombres.h"
#include "normes/defauts.h"
#include "normes/recherche.h"
#include "vocabulaire/indices.h"
#include "vocabulaire/subtests.h"
#include "vocabulaire/tranches.h"

namespace vidu::normes {

namespace {

using vocabulaire::Indice;
using vocabulaire::InfoSubtest;
using vocabulaire::Subtest;

using Defauts = std::vector<DefautNormes>;
using Bandes = std::map<std::string, std::vector<LigneConversion>>;

// The twelve B.1 rows that must be present, checked and reported in this order rather than in the
// table's key order.
constexpr std::array<std::string_view, 12> LIGNES_B1 = {"6",  "7",  "8",  "9",  "10", "11",
                                                        "12", "13", "14", "15", "16", "tout"};

// CO and SY have two forms, so two distinct ceilings are allowed; every other subtest has one.
std::size_t plafonds_attendus(Subtest s) {
  return s == Subtest::CO || s == Subtest::SY ? 2 : 1;
}

// Position of a band key among the 33 labels, or none for any other key.
std::optional<std::size_t> rang_tranche(std::string_view bande) {
  // The position is later compared with TRANCHES_AVANT_8_ANS to pick the form a band should use.
  const auto& l = vocabulaire::LIBELLES_TRANCHES;
  const auto it = std::find(l.begin(), l.end(), bande);
  if (it == l.end()) return std::nullopt;
  return static_cast<std::size_t>(it - l.begin());
}

// Rows of one band: start at 0, ranges in order without gap or overlap, standard scores in range
// and increasing.
void controler_bande(const std::string& code, const std::string& bande,
                     const std::vector<LigneConversion>& lignes, int32_t maximum, Defauts& d) {
  // An empty band gives this single message and no other, because front() and back() below need a
  // row.
  if (lignes.empty()) {
    d.push_back(TrancheVide{code, bande});
    return;
  }
  if (lignes.front().brute_min != 0) {
    d.push_back(DebutNonNul{code, bande, lignes.front().brute_min});
  }
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const LigneConversion& l = lignes[i];
    // An inverted row is still compared with its neighbours, so the rows {0-3, 9-5, 7-58} give the
    // inversion and two gap messages.
    if (l.brute_min > l.brute_max) {
      d.push_back(PlageInversee{code, bande, l.brute_min, l.brute_max});
    }
    if (!vocabulaire::est_note_standard(l.note_standard)) {
      d.push_back(NoteHorsBornes{code, bande, l.note_standard});
    }
    if (i == 0) continue;
    const LigneConversion& p = lignes[i - 1];
    // Widened to 64 bits so that a previous maximum of 2147483647 plus 1 cannot overflow. The next
    // row must start exactly one above, so gaps and overlaps both land here.
    if (int64_t{l.brute_min} != int64_t{p.brute_max} + 1) {
      d.push_back(TrouOuChevauchement{code, bande, p.brute_max, l.brute_min});
    }
    // Scores must increase strictly but need not be consecutive: 1 then 3 passes, 5 then 5 fails.
    if (l.note_standard <= p.note_standard) {
      d.push_back(NoteNonCroissante{code, bande, p.note_standard, l.note_standard});
    }
  }
  // Only the last row's maximum counts as the band's ceiling, and it is held against the subtest's
  // maximum.
  if (lignes.back().brute_max > maximum) {
    d.push_back(PlafondTropHaut{code, bande, lignes.back().brute_max, maximum});
  }
}

// At most one message: too many distinct ceilings, or for CO and SY the first band whose
// ceiling does not match its form (the lower ceiling before 8 years, the higher one after).
void controler_plafonds(const InfoSubtest& s, const Bandes& bandes, Defauts& d) {
  // Ceiling → its bands in key order; the map keeps the ceilings ascending.
  std::map<int32_t, std::vector<const std::string*>> groupes;
  // Empty bands form no group, so they add no ceiling and take no part in the form check. The
  // pointers refer to keys of `bandes`, which outlives `groupes`.
  for (const auto& [bande, lignes] : bandes) {
    if (!lignes.empty()) groupes[lignes.back().brute_max].push_back(&bande);
  }
  const std::size_t attendus = plafonds_attendus(s.subtest);
  // Returns after this message, so a subtest with too many ceilings is not also checked for forms.
  if (groupes.size() > attendus) {
    std::vector<int32_t> plafonds;
    for (const auto& g : groupes) plafonds.push_back(g.first);
    d.push_back(PlafondsMultiples{std::string(s.code), plafonds, attendus});
    return;
  }
  // A CO or SY with a single ceiling passes, and subtests of one form stop here.
  if (attendus != 2 || groupes.size() != 2) return;
  const int32_t bas = groupes.begin()->first;
  const int32_t haut = groupes.rbegin()->first;
  // Groups are walked by ascending ceiling and each band in key byte order; only the first
  // mismatch is reported.
  for (const auto& [plafond, membres] : groupes) {
    for (const std::string* bande : membres) {
      const auto rang = rang_tranche(*bande);
      // Keys outside the labels have no age, and so no expected form.
      if (!rang) continue;
      const int32_t attendu =
          *rang < static_cast<std::size_t>(vocabulaire::TRANCHES_AVANT_8_ANS) ? bas : haut;
      if (plafond != attendu) {
        d.push_back(ChangementDeForme{std::string(s.code), *bande, plafond, attendu});
        return;
      }
    }
  }
}

void controler_a1(const Tables& t, Defauts& d) {
  for (const auto& s : vocabulaire::SUBTESTS) {
    const std::string code(s.code);
    const auto it = t.a1.find(code);
    if (it == t.a1.end()) {
      d.push_back(SubtestAbsent{code});
      continue;
    }
    // Each band is checked against the subtest's `brute_max`; the bands are then compared with one
    // another.
    for (const auto& [bande, lignes] : it->second) {
      controler_bande(code, bande, lignes, s.brute_max, d);
    }
    controler_plafonds(s, it->second, d);
  }
}

// Faults of one index table, `prefixe` naming it; it must hold the sums `somme_min` to `somme_max`.
void controler_indice(const std::string& prefixe, const TableIndice& table, uint32_t somme_min,
                      uint32_t somme_max, Defauts& d) {
  // Rows with a numeric key, in key order first; sorted by sum below.
  std::vector<std::pair<uint32_t, const LigneIndice*>> lignes;
  lignes.reserve(table.size());
  // Keys such as "", " 3", "-3" or "1e1" are reported and left out of every later check, the range
  // of sums included.
  for (const auto& [cle, ligne] : table) {
    const auto somme = lire_entier_non_signe(cle);
    if (!somme) {
      d.push_back(CleNonNumerique{prefixe, cle});
      continue;
    }
    const Intervalle& ic90 = ligne.ic90;
    const Intervalle& ic95 = ligne.ic95;
    // Both bounds of IC 90 are inclusive.
    if (ligne.indice < ic90[0] || ligne.indice > ic90[1]) {
      d.push_back(Ic90SansIndice{prefixe, *somme, ic90, ligne.indice});
    }
    // IC 95 must hold IC 90. Shared bounds pass, while [96, 107] around [95, 105] fails.
    if (ic95[0] > ic90[0] || ic95[1] < ic90[1]) {
      d.push_back(Ic95TropEtroit{prefixe, *somme, ic95, ic90});
    }
    lignes.emplace_back(*somme, &ligne);
  }
  // Rows naming the same sum ("7", "07", "+7") are taken by ascending `indice`, so that such
  // rows never fail the order among themselves; the next sum is compared with the highest.
  std::stable_sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->indice < b.second->indice;
  });

  std::optional<std::pair<uint32_t, uint32_t>> trouvees;
  // After the sort, the first and last rows hold the lowest and highest sums.
  if (!lignes.empty()) trouvees = std::make_pair(lignes.front().first, lignes.back().first);
  // With no numeric row, `trouvees` stays empty, which is worded as no sum found. Only the two
  // ends are compared, so a missing sum in the middle is never reported.
  if (!trouvees || trouvees->first != somme_min || trouvees->second != somme_max) {
    d.push_back(SommesHorsPlage{prefixe, trouvees, somme_min, somme_max});
  }
  // Each row is compared with the row just before it, and equal indices pass. A row lowered to 50
  // after a 69 is reported once; the next row at 71 is then compared with 50 and passes.
  for (std::size_t i = 1; i < lignes.size(); ++i) {
    const int32_t precedent = lignes[i - 1].second->indice;
    if (lignes[i].second->indice < precedent) {
      d.push_back(
          IndiceDecroissant{prefixe, lignes[i].first, lignes[i].second->indice, precedent});
    }
  }
}


void controler_a2_a6(const Tables& t, Defauts& d) {
  for (const Indice i : vocabulaire::INDICES_PRIMAIRES) {
    const std::string code(vocabulaire::code(i));
    const TableIndice* table = table_indice(t, i);
    if (table == nullptr) {
      d.push_back(IndicePrimaireAbsent{code});
      continue;
    }
    const vocabulaire::PlageSommes p = vocabulaire::plage_sommes(i);
    controler_indice("A.2-A.6 " + code, *table, p.min, p.max, d);
  }
}

// A decimal floating-point number: optional sign, digits with an optional point and fraction
// (at least one digit), optional exponent; or inf, infinity, nan in any letter case.
bool est_nombre_decimal(std::string_view t) {
  std::size_t i = 0;
  // At most one sign is taken, so "+-1" fails.
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const auto egal_sans_casse = [](std::string_view a, std::string_view mot) {
    return a.size() == mot.size() &&
           std::equal(a.begin(), a.end(), mot.begin(), [](char x, char y) {
             // Lowers only the key's letters; the words are given in lower case.
             return (x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x) == y;
           });
  };
  const std::string_view reste = t.substr(i);
  // The whole rest must be the word, so "infin" and "nan(1)" fail.
  if (egal_sans_casse(reste, "inf") || egal_sans_casse(reste, "infinity") ||
      egal_sans_casse(reste, "nan")) {
    return true;
  }
  // Advances the shared `i` and returns how many digits it passed.
  const auto chiffres = [&] {
    const std::size_t debut = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - debut;
  };
  std::size_t nb = chiffres();
  if (i < t.size() && t[i] == '.') {
    ++i;
    nb += chiffres();
  }
  // At least one digit on either side of the point is needed: ".5" and "5." pass, "." does not.
  if (nb == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // An exponent needs digits, so "1e" fails.
    if (chiffres() == 0) return false;
  }
  // Any text left over fails the key: "4 5", "45,5", and "0x10", which stops at the x.
  return i == t.size();
}

// The value of a key that passed `est_nombre_decimal`, read the same whatever the C locale.
double valeur_decimale(std::string_view t) {
  const double signe = !t.empty() && t.front() == '-' ? -1.0 : 1.0;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
  // Only the words pass `est_nombre_decimal` with a leading letter, so the first letter decides;
  // the sign is dropped for NaN.
  if (!t.empty() && (t.front() == 'n' || t.front() == 'N')) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (!t.empty() && (t.front() == 'i' || t.front() == 'I')) {
    return signe * std::numeric_limits<double>::infinity();
  }
  // The sign was removed above, so the reader gets digits, point and exponent only.
  return signe * json::valeur_nombre_json(t);
}

// The key × 7 ÷ 6, rounded half away from zero, held in the signed 32-bit range (nan gives 0).
int32_t sept_sixiemes(double cle) {
  // 45 gives 52.5, which rounds to 53; -45 gives -53.
  const double x = arrondir(cle * 7.0 / 6.0);
  if (std::isnan(x)) return 0;
  constexpr int32_t bas = std::numeric_limits<int32_t>::min();
  constexpr int32_t haut = std::numeric_limits<int32_t>::max();
  // Converting a double outside the int32 range would be undefined, so the bounds are returned
  // instead: 1e10 and infinity both give 2147483647.
  if (x <= static_cast<double>(bas)) return bas;
  if (x >= static_cast<double>(haut)) return haut;
  return static_cast<int32_t>(x);
}

void controler_a8(const Tables& t, Defauts& d) {
  for (const auto& [cle, valeur] : t.a8) {
    // Keys are decimal texts here, not the unsigned integers of the index tables, so "45.5" and
    // "Infinity" are valid.
    if (!est_nombre_decimal(cle)) {
      d.push_back(CleNonNumerique{"A.8", cle});
      continue;
    }
    const int32_t attendu = sept_sixiemes(valeur_decimale(cle));
    // The difference is taken in 64 bits, because 2147483647 against -2147483648 would overflow 32
    // bits. One unit off is accepted: for 45, the values 52 and 53 pass and 51 fails.
    if (std::llabs(int64_t{valeur} - int64_t{attendu}) >= 2) {
      d.push_back(RegleSeptSixiemes{cle, valeur, attendu});
    }
  }
}

void controler_c1_c5(const Tables& t, Defauts& d) {
  for (const Indice i : vocabulaire::INDICES_ADDITIONNELS) {
    const std::string code(vocabulaire::code(i));
    const TableAdditionnelle* table = table_additionnelle(t, i);
    if (table == nullptr) {
      d.push_back(IndiceAdditionnelAbsent{code});
      continue;
    }
    const TableAdditionnelle& c = *table;
    // The expected subtest count comes from the vocabulary, the announced one from the table.
    const std::size_t n = vocabulaire::subtests(i).size();
    if (c.subtests.size() != n) {
      // `c.table` is the label read with the table, and it opens every message about this index.
      d.push_back(NombreDeSubtests{c.table, code, c.subtests.size(), n});
    }
    const vocabulaire::PlageSommes p = vocabulaire::plage_sommes(i);
    controler_indice(c.table + " " + code, c.lignes, p.min, p.max, d);
  }
}

void controler_b1(const Tables& t, Defauts& d) {
  for (const std::string_view ligne_b1 : LIGNES_B1) {
    const std::string cle(ligne_b1);
    const auto ligne = t.b1.find(cle);
    if (ligne == t.b1.end()) {
      d.push_back(LigneB1Absente{cle});
      continue;
    }
    for (const Indice i : vocabulaire::INDICES_PRIMAIRES) {
      const std::string code(vocabulaire::code(i));
      // Lookup is by exact key, so keys other than the primary codes, such as "ICV ", are ignored.
      const auto it = ligne->second.find(code);
      if (it == ligne->second.end()) {
        d.push_back(IndiceB1Absent{cle, code});
        continue;
      }
      const SeuilsMni& s = it->second;
      // Written as the negation of the strict chain so that NaN, for which every comparison is
      // false, is reported. Equal neighbours such as 2 and 2 fail too, and so does a last
      // threshold of 0.
      if (!(s.p01 > s.p05 && s.p05 > s.p10 && s.p10 > s.p15 && s.p15 > 0)) {
        d.push_back(SeuilsNonDecroissants{cle, code, s});
      }
    }
  }
}

// Every fault worded, in the order found.
std::vector<std::string> formuler_tous(const Defauts& d) {
  std::vector<std::string> messages;
  messages.reserve(d.size());
  for (const DefautNormes& defaut : d) messages.push_back(formuler(defaut));
  return messages;
}

}  // namespace

std::vector<DefautNormes> defauts_normes(const Normes& normes) {
  // One list filled in place by every check; its order is the order of the calls below.
  Defauts d;
  const Tables& t = normes.tables;
  controler_a1(t, d);
  controler_a2_a6(t, d);
  const vocabulaire::PlageSommes qit = vocabulaire::plage_sommes(Indice::QIT);
  // A.7 goes through the same index check as the other tables, with the range of sums of QIT.
  controler_indice("A.7", t.a7, qit.min, qit.max, d);
  controler_a8(t, d);
  controler_c1_c5(t, d);
  controler_b1(t, d);
  return d;
}

std::vector<std::string> controler_normes(const Normes& normes) {
  return formuler_tous(defauts_normes(normes));
}

}  // namespace vidu::normes
