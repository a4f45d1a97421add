/*
 * Compares two workbooks cell by cell. comparer_classeurs matches sheets by name and reports any
 * sheet present on one side only. Each matched pair goes to comparer_feuilles, which walks the
 * union of both grids and treats a missing cell as empty. Only trimmed text is compared, so the
 * stored kind is recorded only once the texts differ; formuler turns each Difference into a French
 * sentence.
 */
#include "disposition/comparaison.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "commun/texte.h"

namespace vidu::outil {

namespace {

// A static empty cell, so the reference returned for a position outside the grid stays valid.
const Cellule VIDE;

const Cellule& cellule(const Feuille& f, std::size_t ligne, std::size_t colonne) {
  if (ligne >= f.lignes.size() || colonne >= f.lignes[ligne].size()) return VIDE;
  return f.lignes[ligne][colonne];
}

void comparer_feuilles(const Feuille& a, const Feuille& b, std::vector<Difference>& d) {
  const std::size_t lignes = std::max(a.lignes.size(), b.lignes.size());
  for (std::size_t l = 0; l < lignes; ++l) {
    const std::size_t ca = l < a.lignes.size() ? a.lignes[l].size() : 0;
    const std::size_t cb = l < b.lignes.size() ? b.lignes[l].size() : 0;
    // Each row is walked to the longer of its two lengths, so ragged rows still compare every
    // cell.
    for (std::size_t c = 0; c < std::max(ca, cb); ++c) {
      const Cellule& cellule_a = cellule(a, l, c);
      const Cellule& cellule_b = cellule(b, l, c);
      const std::string_view ta = rogner(cellule_a.texte);
      const std::string_view tb = rogner(cellule_b.texte);
      if (ta != tb) {
        // An empty side is recorded as Texte whatever the file stores there.
        d.push_back({a.nom, reference_cellule(l, c), std::string(ta), std::string(tb),
                     ta.empty() ? Sorte::Texte : cellule_a.sorte, tb.empty() ? Sorte::Texte : cellule_b.sorte});
      }
    }
  }
}

std::string cite(const std::string& t, Sorte sorte) {
  if (t.empty()) return "(vide)";
  switch (sorte) {
    case Sorte::Nombre: return "« " + t + " » (nombre)";
    case Sorte::Date: return "« " + t + " » (date)";
    case Sorte::Texte: break;
  }
  return "« " + t + " »";
}

}  // namespace

std::vector<Difference> comparer_classeurs(const Classeur& a, const Classeur& b) {
  std::map<std::string_view, const Feuille*> dans_b;
  // Keys are views of b's sheet names, valid while b lives; for a repeated name emplace keeps the
  // first sheet.
  for (const auto& f : b.feuilles) dans_b.emplace(f.nom, &f);
  std::vector<Difference> d;
  for (const auto& f : a.feuilles) {
    const auto it = dans_b.find(f.nom);
    if (it == dans_b.end()) {
      d.push_back({f.nom, "", "feuille présente", "feuille absente"});
    } else {
      comparer_feuilles(f, *it->second, d);
    }
  }
  // This pass only finds sheets of b missing from a; pairs already compared are not visited again.
  for (const auto& f : b.feuilles) {
    const bool dans_a = std::any_of(a.feuilles.begin(), a.feuilles.end(),
                                    [&](const Feuille& x) { return x.nom == f.nom; });
    if (!dans_a) d.push_back({f.nom, "", "feuille absente", "feuille présente"});
  }
  return d;
}

std::string formuler(const Difference& d) {
  // An empty cell reference marks a whole-sheet difference, worded without quotes or kinds.
  if (d.cellule.empty()) {
    return d.feuille + " : " + d.texte_a + " dans le premier classeur, " + d.texte_b +
           " dans le second";
  }
  return d.feuille + ", " + d.cellule + " : " + cite(d.texte_a, d.sorte_a) + " dans le premier, " +
         cite(d.texte_b, d.sorte_b) + " dans le second";
}

}  // namespace vidu::outil
