// What a typed cell means: raw-score ranges, integers, intervals and decimals as the manual
// prints them, and how the workbook writes them back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commun/resultat.h"
#include "normes/normes.h"

namespace vidu::outil {

// A closed range of raw scores.
struct Plage {
  int32_t min = 0;
  int32_t max = 0;
  friend bool operator==(const Plage&, const Plage&) = default;
};

// Why a cell's text was not read: a French phrase quoting the text.
using FauteCellule = std::string;

inline constexpr std::string_view CELLULE_VIDE = "cellule vide";

// A cell that the spreadsheet stored as a date, `montre` being what it shows: no value of the
// layout is a date, the user typed something else.
[[nodiscard]] FauteCellule faute_date(std::string_view montre);

// A.1 cell: « 12-14 » (hyphen or en dash, spaces allowed around it), « 12 », or none for
// « — », « - », « – » and an empty cell.
[[nodiscard]] Resultat<std::optional<Plage>, FauteCellule> lire_plage(std::string_view texte);

// A whole number (an optional sign, digits), within the signed 32-bit range.
[[nodiscard]] Resultat<int32_t, FauteCellule> lire_entier(std::string_view texte);

// An interval « 85-95 » (hyphen or en dash).
[[nodiscard]] Resultat<normes::Intervalle, FauteCellule> lire_intervalle(std::string_view texte);

// A decimal number with a comma or a point: « 3,5 », « 3.5 », « 12 ».
[[nodiscard]] Resultat<double, FauteCellule> lire_decimal(std::string_view texte);

[[nodiscard]] std::string ecrire_plage(int32_t min, int32_t max);  // « 12-14 », « 12 »
[[nodiscard]] std::string ecrire_intervalle(const normes::Intervalle& i);  // « 85-95 »
[[nodiscard]] std::string ecrire_decimal(double x);  // shortest digits, decimal comma: « 3,5 »

}  // namespace vidu::outil
