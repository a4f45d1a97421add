// Filling the sheets of a workbook being read: cells that hold content placed at their position,
// counted against the workbook's bounds as they come.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "classeur/classeur.h"

namespace vidu::outil {

class Remplissage {
 public:
  // Places `cellule` at zero-based (ligne, colonne) of `feuille`, growing its rows; refuses a
  // position or a text past the bounds.
  [[nodiscard]] std::optional<ErreurClasseur> placer(Feuille& feuille, std::uint64_t ligne,
                                                     std::uint64_t colonne, Cellule cellule);

  // Counts one more sheet; refuses one too many.
  [[nodiscard]] std::optional<ErreurClasseur> compter_feuille();

 private:
  std::size_t cellules_ = 0;
  std::size_t octets_ = 0;
  std::size_t feuilles_ = 0;
};

// Appends `morceau` to a cell's text unless that would pass TEXTE_CELLULE_MAX; false then.
[[nodiscard]] bool ajouter_borne(std::string& texte, std::string_view morceau);

// Appends `n` times `c`, with the same bound.
[[nodiscard]] bool repeter_borne(std::string& texte, std::uint64_t n, char c);

// The text refused as too long at that cell.
[[nodiscard]] ErreurClasseur texte_trop_long(const Feuille& feuille, std::uint64_t ligne,
                                             std::uint64_t colonne);

}  // namespace vidu::outil
