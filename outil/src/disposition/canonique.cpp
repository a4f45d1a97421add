/*
 * Serializes a norms record into JSON text by hand, with a fixed layout so that identical records
 * yield identical bytes. Map entries are written in rank order rather than the container's order:
 * dans_l_ordre sorts pointers to them with one of the rang_ functions. Ecrivain holds the output
 * and a stack of "nothing written yet" flags. Each ouvrir must be matched by a fermer, and membre
 * or element supply the comma, line break and indentation. ecrire_tables walks every table in a
 * fixed sequence and writes rows such as A.1 conversions, index rows and B.1 thresholds inline,
 * one per line.
 */
#include "disposition/canonique.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "commun/selon.h"
#include "commun/texte.h"
#include "json/ecrivain.h"
#include "json/nombres.h"
#include "vocabulaire/indices.h"
#include "vocabulaire/subtests.h"
#include "vocabulaire/tranches.h"

namespace vidu::outil {

namespace {

using normes::LigneIndice;
using normes::TableIndice;

// Rank of a key: known keys first in their own order, then any other key in byte order.
using Rang = std::pair<int, uint64_t>;

// Subtest codes rank by vocabulaire::rang and index codes by their enum value, both in group 0. An
// unknown key gets {1, 0}, so all unknown keys tie after the known ones.
Rang rang_code(const std::string& cle) {
  for (const auto& s : vocabulaire::SUBTESTS) {
    if (s.code == cle) return {0, vocabulaire::rang(s.subtest)};
  }
  for (const auto& i : vocabulaire::INDICES) {
    if (i.code == cle) return {0, static_cast<uint64_t>(i.indice)};
  }
  return {1, 0};
}

// A band ranks by its label's position in LIBELLES_TRANCHES; an unlisted label goes after all
// listed ones.
Rang rang_tranche(const std::string& cle) {
  const auto& l = vocabulaire::LIBELLES_TRANCHES;
  const auto it = std::find(l.begin(), l.end(), cle);
  if (it == l.end()) return {1, 0};
  return {0, static_cast<uint64_t>(it - l.begin())};
}

// Sums and ages by value ("6" before "10"), "tout" after them.
Rang rang_nombre(const std::string& cle) {
  // Only plain decimal spellings rank by value: "6" gives {0, 6}, "10" gives {0, 10}, while
  // "tout", "+6" and "06" fall to {1, 0}; a lone "0" is still ranked by value.
  const auto n = lire_entier_non_signe(cle);
  if (n && cle.front() != '+' && (cle.size() == 1 || cle.front() != '0')) return {0, *n};
  return {1, 0};
}

template <class Map>
std::vector<const typename Map::value_type*> dans_l_ordre(const Map& map, Rang (*rang)(const std::string&)) {
  // The pointers point into the map, so they are valid only while it lives unchanged; stable_sort
  // keeps tied keys in the map's iteration order.
  std::vector<const typename Map::value_type*> entrees;
  entrees.reserve(map.size());
  for (const auto& e : map) entrees.push_back(&e);
  std::stable_sort(entrees.begin(), entrees.end(),
                   [&](const auto* a, const auto* b) { return rang(a->first) < rang(b->first); });
  return entrees;
}

// Builds indented JSON in out; every open container pushes a flag telling whether nothing has yet
// been written in it.
class Ecrivain {
 public:
  std::string out;

  // Opens an object or an array; members then go through `membre` or `element`.
  void ouvrir(char c) {
    out += c;
    premiers_.push_back(true);
  }
  void fermer(char c) {
    // An empty container closes right after its opening character, as "{}"; otherwise the closing
    // character goes on a new line, indented one level less because the flag is popped first.
    const bool vide = premiers_.back();
    premiers_.pop_back();
    if (!vide) {
      out += '\n';
      indenter();
    }
    out += c;
  }
  void membre(std::string_view cle) {
    element();
    json::ecrire_chaine(out, cle);
    out += ": ";
  }
  void element() {
    // The first child gets only a line break and later ones a comma before it, then two spaces per
    // open container.
    out += premiers_.back() ? "\n" : ",\n";
    premiers_.back() = false;
    indenter();
  }
  void chaine(std::string_view s) { json::ecrire_chaine(out, s); }
  void entier(int64_t n) { out += std::to_string(n); }
  void decimal(double x) { out += json::ecrire_f64(x); }

  void intervalle(const normes::Intervalle& i) {
    out += '[' + std::to_string(i[0]) + ", " + std::to_string(i[1]) + ']';
  }

  void ligne_indice(const LigneIndice& l) {
    out += "{\"indice\": " + std::to_string(l.indice) + ", \"percentile\": ";
    chaine(l.percentile);
    out += ", \"ic90\": ";
    intervalle(l.ic90);
    out += ", \"ic95\": ";
    intervalle(l.ic95);
    out += '}';
  }

  void table_indice(const TableIndice& t) {
    ouvrir('{');
    for (const auto* e : dans_l_ordre(t, rang_nombre)) {
      membre(e->first);
      ligne_indice(e->second);
    }
    fermer('}');
  }

  // Values kept as read (`b2` to `b4`), on one line.
  void valeur(const json::Valeur& v) {
    // Numbers keep their original text, so "1.50" stays "1.50" rather than being reformatted;
    // arrays and objects stay on one line, with object members in their stored order.
    std::visit(Selon{
                   [&](std::monostate) { out += "null"; },
                   [&](bool b) { out += b ? "true" : "false"; },
                   [&](const json::Nombre& n) { out += n.texte; },
                   [&](const std::string& s) { chaine(s); },
                   [&](const json::Valeur::Tableau& t) {
                     out += '[';
                     for (std::size_t i = 0; i < t.size(); ++i) {
                       if (i > 0) out += ", ";
                       valeur(t[i]);
                     }
                     out += ']';
                   },
                   [&](const json::Valeur::Objet& o) {
                     out += '{';
                     for (std::size_t i = 0; i < o.size(); ++i) {
                       if (i > 0) out += ", ";
                       chaine(o[i].cle);
                       out += ": ";
                       valeur(o[i].valeur);
                     }
                     out += '}';
                   },
               },
               v.v);
  }

 private:
  void indenter() { out.append(2 * premiers_.size(), ' '); }
  std::vector<bool> premiers_;
};

void ecrire_tables(Ecrivain& e, const normes::Tables& t) {
  e.ouvrir('{');
  e.membre("a1");
  e.ouvrir('{');
  for (const auto* s : dans_l_ordre(t.a1, rang_code)) {
    e.membre(s->first);
    e.ouvrir('{');
    for (const auto* b : dans_l_ordre(s->second, rang_tranche)) {
      e.membre(b->first);
      e.ouvrir('[');
      for (const auto& l : b->second) {
        e.element();
        // Each A.1 row is three integers on one line, [brute_min, brute_max, note_standard]; rows
        // keep their stored order and are not sorted.
        e.out += '[' + std::to_string(l.brute_min) + ", " + std::to_string(l.brute_max) + ", " +
                 std::to_string(l.note_standard) + ']';
      }
      e.fermer(']');
    }
    e.fermer('}');
  }
  e.fermer('}');

  e.membre("a2_a6");
  e.ouvrir('{');
  for (const auto* i : dans_l_ordre(t.a2_a6, rang_code)) {
    e.membre(i->first);
    e.table_indice(i->second);
  }
  e.fermer('}');

  e.membre("a7");
  e.table_indice(t.a7);

  e.membre("a8");
  e.ouvrir('{');
  for (const auto* s : dans_l_ordre(t.a8, rang_nombre)) {
    e.membre(s->first);
    e.entier(s->second);
  }
  e.fermer('}');

  e.membre("b1");
  e.ouvrir('{');
  for (const auto* age : dans_l_ordre(t.b1, rang_nombre)) {
    e.membre(age->first);
    e.ouvrir('{');
    for (const auto* i : dans_l_ordre(age->second, rang_code)) {
      e.membre(i->first);
      const normes::SeuilsMni& s = i->second;
      // The four thresholds of one index are written inline through ecrire_f64, in the fixed order
      // p01, p05, p10, p15.
      e.out += "{\"p01\": " + json::ecrire_f64(s.p01) + ", \"p05\": " + json::ecrire_f64(s.p05) +
               ", \"p10\": " + json::ecrire_f64(s.p10) + ", \"p15\": " + json::ecrire_f64(s.p15) +
               '}';
    }
    e.fermer('}');
  }
  e.fermer('}');

  e.membre("b2");
  e.valeur(t.b2);
  e.membre("b3");
  e.valeur(t.b3);
  e.membre("b4");
  e.valeur(t.b4);

  e.membre("c1_c5");
  e.ouvrir('{');
  for (const auto* i : dans_l_ordre(t.c1_c5, rang_code)) {
    const normes::TableAdditionnelle& c = i->second;
    e.membre(i->first);
    e.ouvrir('{');
    e.membre("table");
    e.chaine(c.table);
    e.membre("nom");
    e.chaine(c.nom);
    e.membre("subtests");
    e.out += '[';
    // Subtest names keep their stored order, on one line.
    for (std::size_t k = 0; k < c.subtests.size(); ++k) {
      if (k > 0) e.out += ", ";
      e.chaine(c.subtests[k]);
    }
    e.out += ']';
    e.membre("lignes");
    e.table_indice(c.lignes);
    e.fermer('}');
  }
  e.fermer('}');
  e.fermer('}');
}

}  // namespace

std::string ecrire_normes_canoniques(const normes::Normes& n) {
  Ecrivain e;
  // The reserve only avoids repeated regrowth; a larger output still grows as needed.
  e.out.reserve(256 * 1024);
  e.ouvrir('{');
  e.membre("format");
  e.chaine(n.format);
  e.membre("version");
  e.entier(n.version);
  e.membre("edition");
  e.chaine(n.edition);
  e.membre("tables");
  ecrire_tables(e, n.tables);
  e.membre("fidelites");
  e.ouvrir('{');
  // fidelites is written in the container's own iteration order, with no rank function.
  for (const auto& [cle, valeur] : n.fidelites) {
    e.membre(cle);
    e.decimal(valeur);
  }
  e.fermer('}');
  e.fermer('}');
  // The final line feed ends the text.
  e.out += '\n';
  return std::move(e.out);
}

}  // namespace vidu::outil
