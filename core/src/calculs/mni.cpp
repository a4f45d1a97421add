/*
 * Compares each computed primary index with the mean of the computed index scores. Only indices
 * that were computed take part, and at least two are needed. Thresholds come from the B.1 line for
 * the child's age in whole years, or else from the line "tout". Each difference is rounded to a
 * tenth and graded against its index's thresholds. The analysis also flags a spread wider than
 * ECART_DISPERSION.
 */
#include "calculs/mni.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commun/arrondi.h"

namespace vidu::calculs {

using vocabulaire::ECART_DISPERSION;
using vocabulaire::Significativite;

namespace {

using LigneB1 = std::map<std::string, normes::SeuilsMni>;

// The line of the age in whole years when present, else the line "tout", else none.
const LigneB1* ligne_b1(const normes::Normes& normes, const std::optional<Age>& age) {
  const auto& b1 = normes.tables.b1;
  // A missing age, or an age with no line of its own, falls back to "tout", and with neither line
  // there is no analysis.
  if (age) {
    const auto it = b1.find(std::to_string(age->annees));
    if (it != b1.end()) return &it->second;
  }
  const auto tout = b1.find("tout");
  return tout == b1.end() ? nullptr : &tout->second;
}

// "At least" comparisons, from the strictest level down.
Significativite niveau_de(double ecart, const normes::SeuilsMni& seuils) {
  // The absolute value is used, so a difference below the mean is graded like one above. Checking
  // the strictest level first returns the highest level reached.
  const double d = std::fabs(ecart);
  if (d >= seuils.p01) return Significativite::P01;
  if (d >= seuils.p05) return Significativite::P05;
  if (d >= seuils.p10) return Significativite::P10;
  if (d >= seuils.p15) return Significativite::P15;
  return Significativite::Non;
}

}  // namespace

std::optional<AnalyseMni> comparer_a_la_mni(const normes::Normes& normes,
                                            const ResultatsPrimaires& primaires,
                                            const std::optional<Age>& age) {
  // These are pointers into primaires, valid only while primaires lives.
  std::vector<const ResultatIndice*> calcules;
  for (const auto& r : primaires) {
    if (r) calcules.push_back(&*r);
  }
  if (calcules.size() < 2) return std::nullopt;

  double total = 0;
  int32_t min = calcules.front()->ligne.indice;
  int32_t max = min;
  for (const ResultatIndice* r : calcules) {
    total += r->ligne.indice;
    min = std::min(min, r->ligne.indice);
    max = std::max(max, r->ligne.indice);
  }
  // The unrounded mean feeds each difference, and only the reported mean is rounded. For example,
  // 107 and 100 give 103.5, which yields +3.5 and −3.5.
  const double mni = total / static_cast<double>(calcules.size());

  const LigneB1* ligne = ligne_b1(normes, age);
  if (ligne == nullptr) return std::nullopt;

  AnalyseMni analyse;
  analyse.comparaisons.reserve(calcules.size());
  for (const ResultatIndice* r : calcules) {
    const auto seuils = ligne->find(std::string(code(r->composite)));
    // One index without thresholds cancels the whole analysis rather than dropping that index.
    if (seuils == ligne->end()) return std::nullopt;  // an incomplete line compares nothing
    const double ecart = arrondir_au_dixieme(r->ligne.indice - mni);
    analyse.comparaisons.push_back(
        Comparaison{r->composite, r->ligne.indice, ecart, niveau_de(ecart, seuils->second)});
  }
  analyse.mni = arrondir_au_dixieme(mni);
  // Spread compared in whole points.
  analyse.disperse = static_cast<int64_t>(max) - min > ECART_DISPERSION;
  return analyse;
}

}  // namespace vidu::calculs
