/*
 * Turns a workbook into what reading its written file gives back, so that round-trip tests can
 * compare the two with ==.
 */
#include "essai/relecture.h"

namespace vidu::essai {

outil::Classeur comme_relu(outil::Classeur c) {
  using outil::Cellule;
  using outil::Feuille;
  for (Feuille& f : c.feuilles) {
    f.largeurs.clear();
    for (auto& ligne : f.lignes) {
      // Cells are trimmed by text alone, and rows emptied by this are then dropped below.
      for (Cellule& cellule : ligne) cellule.style = outil::Style::Normal;
      while (!ligne.empty() && ligne.back().texte.empty()) ligne.pop_back();
    }
    while (!f.lignes.empty() && f.lignes.back().empty()) f.lignes.pop_back();
  }
  return c;
}

}  // namespace vidu::essai
