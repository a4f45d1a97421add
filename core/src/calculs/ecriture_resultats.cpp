/*
 * Writes the numbers of the results as text. A difference becomes a signed value with one decimal
 * and a decimal comma, an interval becomes two integers joined by an en dash, and a significance
 * level becomes its fixed label.
 */
#include "calculs/ecriture_resultats.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vidu::calculs {

std::string ecrire_ecart(double ecart) {
  // Tenths as an integer: the value is already rounded, this only removes the binary noise.
  const double dixiemes = std::round(ecart * 10.0);
  // Non-finite or very large values give ABSENT. The 1e15 bound keeps the int64_t conversion in
  // range.
  if (!std::isfinite(dixiemes) || std::fabs(dixiemes) > 1e15) return std::string(ABSENT);
  const auto n = static_cast<int64_t>(dixiemes);
  // A value that rounds to zero, including −0.0 and −0.04, is written "0,0" with no sign.
  if (n == 0) return "0,0";
  const int64_t absolu = n < 0 ? -n : n;
  std::string texte = n < 0 ? "-" : "+";
  // For example, −12.5 gives −125 tenths, an absolute value of 125, and then "-12" + "," + "5".
  texte += std::to_string(absolu / 10);
  texte += ",";
  texte += std::to_string(absolu % 10);
  return texte;
}

std::string ecrire_intervalle(const normes::Intervalle& intervalle) {
  return std::to_string(intervalle[0]) + "\u2013" + std::to_string(intervalle[1]);
}

std::string_view libelle_significativite(vocabulaire::Significativite s) {
  static constexpr std::array<std::string_view, 5> TEXTES = {"non", "p<.15", "p<.10", "p<.05",
                                                             "p<.01"};
  // The enum value is used directly as the index, in the order Non, P15, P10, P05, P01.
  return TEXTES[static_cast<std::size_t>(s)];
}

}  // namespace vidu::calculs
