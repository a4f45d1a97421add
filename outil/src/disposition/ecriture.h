// From norms to the workbook: the blank workbook, and the workbook filled with a norms record.
#pragma once

#include <string>
#include <vector>

#include "classeur/classeur.h"
#include "normes/normes.h"

namespace vidu::outil {

// Every sheet with its title, its heads and its cells to fill (formatted as text), all empty
// but the constants of C.1 to C.5 (label, name, subtests).
[[nodiscard]] Classeur classeur_vierge();

struct ClasseurRempli {
  Classeur classeur;
  // What the layout cannot hold (a key it has no place for, a row out of order), one French
  // sentence each; `b2` to `b4` are never carried and not listed.
  std::vector<std::string> non_repris;
};

// The workbook holding the record's values, whether or not the checks would accept them.
[[nodiscard]] ClasseurRempli classeur_de_normes(const normes::Normes& normes);

}  // namespace vidu::outil
