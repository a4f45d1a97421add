// From the workbook to a norms record: every cell read at its place, every reading fault kept.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classeur/classeur.h"
#include "disposition/faute.h"
#include "normes/normes.h"

namespace vidu::outil {

// Where reading failed, so that the checks' faults that only echo it can be left out: a whole
// sheet, a column of a sheet (A.1), a row of a sheet (A.8, B.1).
struct PartiesFautives {
  std::set<std::string> feuilles;
  std::set<std::pair<std::string, std::size_t>> colonnes;
  std::set<std::pair<std::string, std::size_t>> lignes;
};

struct LectureClasseur {
  normes::Normes normes;  // format and version of this program, `b2` to `b4` null
  std::vector<Faute> fautes;  // in the order of the sheets, then of the cells
  PartiesFautives fautives;
};

// The record the workbook holds, with a fault for each missing sheet, each sheet whose fixed
// cells moved, each cell that does not read as its column expects.
[[nodiscard]] LectureClasseur lire_disposition(const Classeur& classeur);

}  // namespace vidu::outil
