// Double entry: the cells where two transcriptions of the same manual differ.
#pragma once

#include <string>
#include <vector>

#include "classeur/classeur.h"

namespace vidu::outil {

struct Difference {
  std::string feuille;
  std::string cellule;  // empty when the sheet is in one workbook only
  std::string texte_a;  // what the cell shows, white space at both ends left out
  std::string texte_b;
  Sorte sorte_a = Sorte::Texte;  // what each file stores there
  Sorte sorte_b = Sorte::Texte;
  friend bool operator==(const Difference&, const Difference&) = default;
};

// Every cell whose text differs, sheet by sheet in the first workbook's order (then the sheets
// of the second only), row by row. A number and a text that read the same are the same.
[[nodiscard]] std::vector<Difference> comparer_classeurs(const Classeur& a, const Classeur& b);

// « A1 9.4-9.7, D12 : « 12-14 » dans le premier, « 12-15 » dans le second », a text that the file
// stores as a number or a date followed by « (nombre) » or « (date) ».
[[nodiscard]] std::string formuler(const Difference& d);

}  // namespace vidu::outil
