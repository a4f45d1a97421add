// From a workbook to the text of a norms file that the application accepts, or every fault.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classeur/classeur.h"
#include "disposition/faute.h"

namespace vidu::outil {

struct Conversion {
  std::vector<Faute> fautes;  // reading faults, then the checks' faults; empty when accepted
  std::optional<std::string> texte;  // the canonical norms text, only when the application accepts it
};

// Reads the workbook, runs the application's checks on what it holds, writes the canonical text
// and passes it through the application's own acceptance (`lire_normes`) before handing it out.
[[nodiscard]] Conversion convertir_classeur(const Classeur& classeur);

}  // namespace vidu::outil
