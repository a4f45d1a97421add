/*
 * Builds a fixed set of made-up norms in memory and writes any norms record as indented JSON text
 * by hand. normes_completes fills the conversion bands for each subtest and age band, the
 * composite tables built from sums of standard scores, the A.8 map, the B.1 thresholds, the B.2
 * and B.3 values and the C tables. ecrire_normes then walks the record from the top down: each
 * writer appends to one shared string and is given the nesting level. Inside each object,
 * ouvrir_membre opens a member using a flag owned by that object, and fermer closes the object.
 * dans_l_ordre reorders keys, with a rank function for each kind of key.
 */
#include "essai/generateur_normes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "calculs/age.h"
#include "commun/arrondi.h"
#include "commun/texte.h"
#include "vocabulaire/indices.h"
#include "vocabulaire/subtests.h"
#include "vocabulaire/tranches.h"

namespace vidu::essai {

namespace {

using vocabulaire::Indice;
using normes::LigneConversion;
using normes::LigneIndice;
using normes::Normes;
using normes::SeuilsMni;
using normes::TableIndice;

// ---------------------------------------------------------------------------------------------
// Made-up values. Standard scores have mean 10 and standard deviation 3, composite scores mean
// 100 and standard deviation 15; raw scores grow with age. Nothing here comes from a manual.

int32_t entier(double x) { return static_cast<int32_t>(arrondir(x)); }

// Ceiling of the band: CO and SY have a shorter form before 8 years (the first six bands).
int32_t plafond_fictif(vocabulaire::Subtest s, int32_t tranche) {
  if (tranche < 6 && s == vocabulaire::Subtest::CO) return 65;
  if (tranche < 6 && s == vocabulaire::Subtest::SY) return 40;
  return vocabulaire::brute_max(s);
}

// 19 rows from 0 to the ceiling, standard scores 1 to 19, each range holding at least one score.
std::vector<LigneConversion> bande_fictive(vocabulaire::Subtest s, int32_t tranche) {
  const int32_t plafond = plafond_fictif(s, tranche);
  // forme runs from 0 to 1 over bands 0 to 5 (t/5), then starts again from 0 at band 6 ((t-6)/26,
  // which reaches 1 at band 32), so means drop back where the longer form begins.
  const double forme = tranche < 6 ? tranche / 5.0 : (tranche - 6) / 26.0;
  // The subtest's rank modulo 3 adds 0 to 2 % of the ceiling to the mean, so subtests with the
  // same ceiling get slightly different bands.
  const double moyenne = plafond * (0.30 + 0.40 * forme + 0.01 * static_cast<double>(rang(s) % 3));
  const double ecart = plafond * 0.13;
  std::vector<LigneConversion> lignes;
  int32_t debut = 0;
  for (int32_t note = 1; note <= 19; ++note) {
    // Row 19 always ends at the ceiling, and debut = fin + 1 keeps rows contiguous, so the 19 rows
    // tile 0..plafond with no gap.
    int32_t fin = plafond;
    if (note < 19) {
      // The end of a row is the raw score half a standard score above the note. Example: ceiling
      // 30, band 0, rank%3 = 0 gives moyenne 9 and ecart 3.9; for note 10 the end is floor(9 +
      // 0.5/3*3.9) = floor(9.65) = 9.
      fin = static_cast<int32_t>(std::floor(moyenne + (note + 0.5 - 10.0) / 3.0 * ecart));
      // If the formula falls below the previous row's end, the row is raised to the single score
      // [debut, debut].
      fin = std::max(fin, debut);
      fin = std::min(fin, plafond - (19 - note));  // leaves one score for each row still to come
    }
    lignes.push_back({debut, fin, note});
    debut = fin + 1;
  }
  return lignes;
}

std::string percentile_fictif(int32_t indice) {
  // 50·erfc(-z/√2) is the normal cumulative percentage for mean 100 and SD 15. Index 115 gives z =
  // 1 and about 84.13, written "84".
  const double p = 50.0 * std::erfc(-(indice - 100.0) / (15.0 * std::sqrt(2.0)));
  if (p < 0.1) return "<0.1";
  if (p > 99.9) return ">99.9";
  char tampon[16];
  // Below 0.95 or above 99.05 one decimal is kept; otherwise the value is a whole number. Index 60
  // gives about 0.38, written "0.4".
  const bool extreme = p < 0.95 || p > 99.05;
  std::snprintf(tampon, sizeof tampon, extreme ? "%.1f" : "%.0f", p);
  return tampon;
}

// Composite score of a sum of n standard scores whose pairwise correlation is `r`; intervals
// around the estimated true score for the reliability `fidelite`.
LigneIndice ligne_fictive(uint32_t somme, int32_t n, double r, double fidelite, int32_t bas,
                          int32_t haut) {
  // This is the SD of a sum of n scores, each with SD 3, with equal pairwise correlation r:
  // variance 9(n + n(n-1)r). For n = 2 and r = 0.65, ecart_somme = 3·√3.3 ≈ 5.45.
  const double ecart_somme = 3.0 * std::sqrt(n + n * (n - 1) * r);
  const double z = (static_cast<double>(somme) - 10.0 * n) / ecart_somme;
  // With those values a sum of 24 gives z ≈ 4/5.45 ≈ 0.734 and 100 + 11.0 → 111, which is then
  // clamped to [bas, haut].
  const int32_t indice = std::clamp(entier(100.0 + 15.0 * z), bas, haut);
  // The estimated true score pulls the index toward 100 by the reliability. erreur is the standard
  // error of that estimate, 15·√(f(1−f)).
  const double vrai = 100.0 + fidelite * (indice - 100.0);
  const double erreur = 15.0 * std::sqrt(fidelite * (1.0 - fidelite));
  LigneIndice ligne;
  ligne.indice = indice;
  ligne.percentile = percentile_fictif(indice);
  // The min and max make each interval contain the index itself, and the 95 % interval contain the
  // 90 % one.
  ligne.ic90 = {std::min(indice, entier(vrai - 1.645 * erreur)),
                std::max(indice, entier(vrai + 1.645 * erreur))};
  ligne.ic95 = {std::min(ligne.ic90[0], entier(vrai - 1.96 * erreur)),
                std::max(ligne.ic90[1], entier(vrai + 1.96 * erreur))};
  return ligne;
}

TableIndice table_fictive(int32_t n, double r, double fidelite, int32_t bas, int32_t haut) {
  TableIndice table;
  // There is one row per possible sum, keyed by its decimal text: n scores of 1 to 19 give sums n
  // to 19n, so 2 to 38 for a primary index and 7 to 133 for A.7.
  for (int32_t somme = n; somme <= 19 * n; ++somme) {
    const auto s = static_cast<uint32_t>(somme);
    table[std::to_string(somme)] = ligne_fictive(s, n, r, fidelite, bas, haut);
  }
  return table;
}

// Pairs an index with the correlation between its subtests and its reliability; these are passed
// to table_fictive.
struct ParametresIndice {
  Indice indice;
  double correlation;
  double fidelite;
};

// Each index's position i here is passed to seuils_fictifs as rang_indice, so later indices get
// higher B.1 thresholds.
constexpr ParametresIndice PRIMAIRES[] = {
    {Indice::ICV, 0.65, 0.92}, {Indice::IVS, 0.55, 0.90}, {Indice::IRF, 0.50, 0.93},
    {Indice::IMT, 0.50, 0.91}, {Indice::IVT, 0.55, 0.88},
};
constexpr ParametresIndice ADDITIONNELS[] = {
    {Indice::IRQ, 0.55, 0.93}, {Indice::IMTA, 0.60, 0.91}, {Indice::INV, 0.45, 0.95},
    {Indice::IAG, 0.50, 0.95}, {Indice::ICC, 0.45, 0.93},
};

// Thresholds in tenths, shrinking a little with age; p01 > p05 > p10 > p15 > 0.
SeuilsMni seuils_fictifs(int32_t ligne, int32_t rang_indice) {
  // Each index rank adds 0.4 and every two age rows (integer division) take 0.1 away. Example: row
  // 0, rank 0 gives base 78 and thresholds 13.3, 10.3, 8.9, 7.8.
  const int32_t base = 78 + 4 * rang_indice - ligne / 2;  // p15 in tenths
  return {(base + 55) / 10.0, (base + 25) / 10.0, (base + 11) / 10.0, base / 10.0};
}

json::Valeur nombre(std::string texte) { return json::Valeur{json::Nombre{std::move(texte)}}; }

// B.2: critical differences between two indices (kept as read, never interpreted).
json::Valeur b2_fictif() {
  // i % 4 and i % 3 cycle p05 through 12.5 to 15.5 and p15 through 9 to 11. The values are stored
  // as Nombre text, so they are written back unchanged.
  json::Valeur::Objet paires;
  const char* noms[] = {"ICV-IVS", "ICV-IRF", "ICV-IMT", "ICV-IVT", "IVS-IRF",
                        "IVS-IMT", "IVS-IVT", "IRF-IMT", "IRF-IVT", "IMT-IVT"};
  int32_t i = 0;
  for (const char* nom : noms) {
    json::Valeur::Objet seuils;
    seuils.push_back({"p05", nombre(std::to_string(12 + i % 4) + ".5")});
    seuils.push_back({"p15", nombre(std::to_string(9 + i % 3))});
    paires.push_back({nom, json::Valeur{std::move(seuils)}});
    ++i;
  }
  return json::Valeur{std::move(paires)};
}

// B.3: base rates of a difference, as a list of [difference, percentage].
json::Valeur b3_fictif() {
  json::Valeur::Tableau lignes;
  // Six rows for the differences 5, 10, …, 30, with percentage 60 − 2d, going from 50 down to 0.
  for (int32_t d = 5; d <= 30; d += 5) {
    lignes.push_back(json::Valeur{
        json::Valeur::Tableau{nombre(std::to_string(d)), nombre(std::to_string(60 - 2 * d))}});
  }
  return json::Valeur{std::move(lignes)};
}

// ---------------------------------------------------------------------------------------------
// Writing.

void ecrire_chaine(std::string& out, std::string_view texte) {
  out += '"';
  for (const char c : texte) {
    // The unsigned cast keeps bytes above 0x7F from turning negative and being taken for control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char tampon[8];
      std::snprintf(tampon, sizeof tampon, "\\u%04x", u);
      out += tampon;
    } else {
      out += c;
    }
  }
  out += '"';
}

// The shortest of %.15g, %.16g, %.17g that reads back as the same double.
void ecrire_double(std::string& out, double x) {
  char tampon[40];
  // 15 digits are tried first: 8.9 reads back at 15 digits as "8.9", while 0.1+0.2 needs 17. If no
  // precision reads back equal, the 17-digit text is kept.
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(tampon, sizeof tampon, "%.*g", precision, x);
    if (std::strtod(tampon, nullptr) == x) break;
  }
  out += tampon;
}

void ecrire_intervalle(std::string& out, const normes::Intervalle& i) {
  out += '[' + std::to_string(i[0]) + ", " + std::to_string(i[1]) + ']';
}

// Writes a value on a single line, with ", " between elements and members, in the object's stored
// member order. It is used for b2, b3 and b4.
void ecrire_valeur(std::string& out, const json::Valeur& v) {
  if (v.est_nul()) {
    out += "null";
  } else if (const auto* b = std::get_if<bool>(&v.v)) {
    out += *b ? "true" : "false";
  } else if (const auto* n = std::get_if<json::Nombre>(&v.v)) {
    out += n->texte;
  } else if (const auto* s = std::get_if<std::string>(&v.v)) {
    ecrire_chaine(out, *s);
  } else if (const auto* t = std::get_if<json::Valeur::Tableau>(&v.v)) {
    out += '[';
    for (std::size_t i = 0; i < t->size(); ++i) {
      if (i > 0) out += ", ";
      ecrire_valeur(out, (*t)[i]);
    }
    out += ']';
  } else if (const auto* o = std::get_if<json::Valeur::Objet>(&v.v)) {
    out += '{';
    for (std::size_t i = 0; i < o->size(); ++i) {
      if (i > 0) out += ", ";
      ecrire_chaine(out, (*o)[i].cle);
      out += ": ";
      ecrire_valeur(out, (*o)[i].valeur);
    }
    out += '}';
  }
}

void indenter(std::string& out, int niveau) {
  out.append(static_cast<std::size_t>(2 * niveau), ' ');
}

// Keys of a map in the order a person would type them: `rang` gives the first criterion.
template <class Map, class Rang>
std::vector<const typename Map::value_type*> dans_l_ordre(const Map& map, Rang rang) {
  std::vector<const typename Map::value_type*> entrees;
  for (const auto& e : map) entrees.push_back(&e);
  std::stable_sort(entrees.begin(), entrees.end(),
                   [&](const auto* a, const auto* b) { return rang(a->first) < rang(b->first); });
  return entrees;
}

// Plain numbers first, in numeric order ("6" before "10"), then any other key in byte order.
std::pair<int, uint64_t> rang_numerique(const std::string& cle) {
  // A key counts as a number only if it parses, has no leading '+', and has no leading zero unless
  // it is "0". "6" ranks {0,6} and comes before "10" at {0,10}; "07" and "+7" rank {1,0} even
  // though they parse, so they come after every number.
  const auto n = lire_entier_non_signe(cle);
  if (n && cle.front() != '+' && (cle.size() == 1 || cle.front() != '0')) return {0, *n};
  return {1, 0};
}

std::size_t rang_tranche(const std::string& cle) {
  // Position of the label in LIBELLES_TRANCHES; an unknown label gets the array's size, which
  // sorts it after all known bands.
  const auto& l = vocabulaire::LIBELLES_TRANCHES;
  return static_cast<std::size_t>(std::find(l.begin(), l.end(), cle) - l.begin());
}

// Codes in the test's fixed order (subtests, then indices), unknown codes after them.
std::size_t rang_code(const std::string& cle) {
  // Subtests take their own rank, and indices follow at NB_SUBTESTS plus their enum value. An
  // unknown code gets NB_SUBTESTS + INDICES.size().
  for (const auto& s : vocabulaire::SUBTESTS) {
    if (s.code == cle) return vocabulaire::rang(s.subtest);
  }
  for (const auto& i : vocabulaire::INDICES) {
    if (i.code == cle) return vocabulaire::NB_SUBTESTS + static_cast<std::size_t>(i.indice);
  }
  return vocabulaire::NB_SUBTESTS + vocabulaire::INDICES.size();
}

// Opens a member "key": on a new line; the caller writes the value.
void ouvrir_membre(std::string& out, bool& premier, int niveau, std::string_view cle) {
  // The flag belongs to the enclosing object: the first member gets only a line feed and later
  // ones get a comma first. The caller's '{' stays on the line of its key.
  out += premier ? "\n" : ",\n";
  premier = false;
  indenter(out, niveau);
  ecrire_chaine(out, cle);
  out += ": ";
}

// An empty container closes right after its opening bracket, giving "{}". Otherwise the closing
// bracket goes on its own line at the parent's level.
void fermer(std::string& out, bool vide, int niveau, char fin) {
  if (!vide) {
    out += '\n';
    indenter(out, niveau);
  }
  out += fin;
}

// A composite row is written on one line, with the fields always in the order indice, percentile,
// ic90, ic95.
void ecrire_ligne_indice(std::string& out, const LigneIndice& l) {
  out += "{\"indice\": " + std::to_string(l.indice) + ", \"percentile\": ";
  ecrire_chaine(out, l.percentile);
  out += ", \"ic90\": ";
  ecrire_intervalle(out, l.ic90);
  out += ", \"ic95\": ";
  ecrire_intervalle(out, l.ic95);
  out += '}';
}

void ecrire_table_indice(std::string& out, const TableIndice& table, int niveau) {
  out += '{';
  bool premier = true;
  for (const auto* e : dans_l_ordre(table, rang_numerique)) {
    ouvrir_membre(out, premier, niveau + 1, e->first);
    ecrire_ligne_indice(out, e->second);
  }
  fermer(out, table.empty(), niveau, '}');
}

// Writes one band per line inside each subtest object, and all of a band's rows on that same line
// as [min, max, note] triples.
void ecrire_a1(std::string& out, const normes::Tables& t, int niveau) {
  out += '{';
  bool premier = true;
  for (const auto* e : dans_l_ordre(t.a1, rang_code)) {
    const auto& bandes = e->second;
    ouvrir_membre(out, premier, niveau + 1, e->first);
    out += '{';
    bool premiere_bande = true;
    for (const auto* b : dans_l_ordre(bandes, rang_tranche)) {
      ouvrir_membre(out, premiere_bande, niveau + 2, b->first);
      out += '[';
      for (std::size_t i = 0; i < b->second.size(); ++i) {
        const LigneConversion& l = b->second[i];
        if (i > 0) out += ", ";
        out += '[' + std::to_string(l.brute_min) + ", " + std::to_string(l.brute_max) + ", " +
               std::to_string(l.note_standard) + ']';
      }
      out += ']';
    }
    fermer(out, bandes.empty(), niveau + 1, '}');
  }
  fermer(out, t.a1.empty(), niveau, '}');
}

void ecrire_b1(std::string& out, const normes::Tables& t, int niveau) {
  out += '{';
  bool premier = true;
  for (const auto* ligne : dans_l_ordre(t.b1, rang_numerique)) {
    ouvrir_membre(out, premier, niveau + 1, ligne->first);
    out += '{';
    bool premier_indice = true;
    for (const auto* e : dans_l_ordre(ligne->second, rang_code)) {
      const SeuilsMni& s = e->second;
      ouvrir_membre(out, premier_indice, niveau + 2, e->first);
      // The thresholds are written in the fixed order p01 to p15, not sorted by name.
      const std::pair<const char*, double> seuils[] = {
          {"p01", s.p01}, {"p05", s.p05}, {"p10", s.p10}, {"p15", s.p15}};
      out += '{';
      for (const auto& [nom, valeur] : seuils) {
        // The object was opened just above, so a preceding '{' marks the first threshold, which
        // gets no separator.
        if (out.back() != '{') out += ", ";
        out += '"';
        out += nom;
        out += "\": ";
        ecrire_double(out, valeur);
      }
      out += '}';
    }
    fermer(out, ligne->second.empty(), niveau + 1, '}');
  }
  fermer(out, t.b1.empty(), niveau, '}');
}

void ecrire_c1_c5(std::string& out, const normes::Tables& t, int niveau) {
  out += '{';
  bool premier = true;
  for (const auto* e : dans_l_ordre(t.c1_c5, rang_code)) {
    const normes::TableAdditionnelle& c = e->second;
    ouvrir_membre(out, premier, niveau + 1, e->first);
    out += '{';
    bool premier_champ = true;
    ouvrir_membre(out, premier_champ, niveau + 2, "table");
    ecrire_chaine(out, c.table);
    ouvrir_membre(out, premier_champ, niveau + 2, "nom");
    ecrire_chaine(out, c.nom);
    ouvrir_membre(out, premier_champ, niveau + 2, "subtests");
    out += '[';
    for (std::size_t i = 0; i < c.subtests.size(); ++i) {
      if (i > 0) out += ", ";
      ecrire_chaine(out, c.subtests[i]);
    }
    out += ']';
    ouvrir_membre(out, premier_champ, niveau + 2, "lignes");
    ecrire_table_indice(out, c.lignes, niveau + 2);
    // The four fields are always written, so the object is never empty here.
    fermer(out, false, niveau + 1, '}');
  }
  fermer(out, t.c1_c5.empty(), niveau, '}');
}

// The members of tables always come in the fixed order a1, a2_a6, a7, a8, b1, b2, b3, b4, c1_c5.
// The values in a8 are written as bare integers.
void ecrire_tables(std::string& out, const normes::Tables& t, int niveau) {
  out += '{';
  bool premier = true;
  ouvrir_membre(out, premier, niveau + 1, "a1");
  ecrire_a1(out, t, niveau + 1);

  ouvrir_membre(out, premier, niveau + 1, "a2_a6");
  out += '{';
  bool premier_indice = true;
  for (const auto* e : dans_l_ordre(t.a2_a6, rang_code)) {
    ouvrir_membre(out, premier_indice, niveau + 2, e->first);
    ecrire_table_indice(out, e->second, niveau + 2);
  }
  fermer(out, t.a2_a6.empty(), niveau + 1, '}');

  ouvrir_membre(out, premier, niveau + 1, "a7");
  ecrire_table_indice(out, t.a7, niveau + 1);

  ouvrir_membre(out, premier, niveau + 1, "a8");
  out += '{';
  bool premiere_somme = true;
  for (const auto* e : dans_l_ordre(t.a8, rang_numerique)) {
    ouvrir_membre(out, premiere_somme, niveau + 2, e->first);
    out += std::to_string(e->second);
  }
  fermer(out, t.a8.empty(), niveau + 1, '}');

  ouvrir_membre(out, premier, niveau + 1, "b1");
  ecrire_b1(out, t, niveau + 1);
  ouvrir_membre(out, premier, niveau + 1, "b2");
  ecrire_valeur(out, t.b2);
  ouvrir_membre(out, premier, niveau + 1, "b3");
  ecrire_valeur(out, t.b3);
  ouvrir_membre(out, premier, niveau + 1, "b4");
  ecrire_valeur(out, t.b4);
  ouvrir_membre(out, premier, niveau + 1, "c1_c5");
  ecrire_c1_c5(out, t, niveau + 1);
  fermer(out, false, niveau, '}');
}

}  // namespace

// Each subtest gets one band per age-band label, and each band is built on its own by
// bande_fictive.
normes::Normes normes_completes() {
  Normes n;
  n.format = std::string(normes::FORMAT_NORMES);
  n.version = normes::VERSION_NORMES_MAX;
  n.edition = std::string(EDITION_FICTIVE);
  normes::Tables& t = n.tables;

  for (const auto& s : vocabulaire::SUBTESTS) {
    auto& bandes = t.a1[std::string(s.code)];
    for (int32_t tranche = 0; tranche < vocabulaire::NB_TRANCHES; ++tranche) {
      bandes[std::string(vocabulaire::LIBELLES_TRANCHES[static_cast<std::size_t>(tranche)])] =
          bande_fictive(s.subtest, tranche);
    }
  }
  for (const auto& p : PRIMAIRES) {
    // Primary indices sum two subtests and are bounded to 45–155. A.7 below sums seven, bounded to
    // 40–160.
    t.a2_a6[std::string(vocabulaire::code(p.indice))] =
        table_fictive(2, p.correlation, p.fidelite, 45, 155);
  }
  t.a7 = table_fictive(7, 0.45, 0.96, 40, 160);
  // A.8 maps each sum from 6 to 114 to sum·7/6 rounded by entier: 12 gives 14 and 60 gives 70.
  for (int32_t somme = 6; somme <= 114; ++somme) {
    t.a8[std::to_string(somme)] = entier(somme * 7.0 / 6.0);
  }
  for (int32_t age = 6; age <= 17; ++age) {
    // Ages 6 to 16 give the rows "6" to "16" with ligne 0 to 10. The last pass writes the row
    // "tout" with ligne 11.
    const std::string cle = age == 17 ? "tout" : std::to_string(age);
    const int32_t ligne = age == 17 ? 11 : age - 6;
    for (std::size_t i = 0; i < std::size(PRIMAIRES); ++i) {
      t.b1[cle][std::string(vocabulaire::code(PRIMAIRES[i].indice))] =
          seuils_fictifs(ligne, static_cast<int32_t>(i));
    }
  }
  t.b2 = b2_fictif();
  t.b3 = b3_fictif();
  t.b4 = json::Valeur{};
  for (const auto& p : ADDITIONNELS) {
    normes::TableAdditionnelle c;
    c.table = std::string(vocabulaire::table(p.indice));
    c.nom = std::string(vocabulaire::nom(p.indice));
    // The subtest list comes from vocabulaire's composition of the index, and its length sets n,
    // and with it the range of sums.
    for (const auto s : vocabulaire::subtests(p.indice)) c.subtests.emplace_back(vocabulaire::code(s));
    const auto nb = static_cast<int32_t>(c.subtests.size());
    c.lignes = table_fictive(nb, p.correlation, p.fidelite, 40, 160);
    t.c1_c5[std::string(vocabulaire::code(p.indice))] = std::move(c);
  }
  for (std::size_t i = 0; i < vocabulaire::SUBTESTS.size(); ++i) {
    // Reliabilities cycle from 0.80 to 0.91 through the subtest order, repeating after twelve
    // subtests.
    n.fidelites[std::string(vocabulaire::SUBTESTS[i].code)] = static_cast<double>(80 + i % 12) / 100.0;
  }
  return n;
}

std::string ecrire_normes(const normes::Normes& n) {
  // Top-level members are written in a fixed order, and the text ends with a line feed after the
  // last brace.
  std::string out = "{";
  bool premier = true;
  ouvrir_membre(out, premier, 1, "format");
  ecrire_chaine(out, n.format);
  ouvrir_membre(out, premier, 1, "version");
  out += std::to_string(n.version);
  ouvrir_membre(out, premier, 1, "edition");
  ecrire_chaine(out, n.edition);
  ouvrir_membre(out, premier, 1, "tables");
  ecrire_tables(out, n.tables, 1);
  ouvrir_membre(out, premier, 1, "fidelites");
  out += '{';
  bool premiere = true;
  for (const auto* e : dans_l_ordre(n.fidelites, rang_code)) {
    ouvrir_membre(out, premiere, 2, e->first);
    ecrire_double(out, e->second);
  }
  fermer(out, n.fidelites.empty(), 1, '}');
  out += "\n}\n";
  return out;
}

std::string generer_normes_completes() { return ecrire_normes(normes_completes()); }

}  // namespace vidu::essai
