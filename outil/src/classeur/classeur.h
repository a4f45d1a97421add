// A workbook as the norms tool sees it: named sheets of cell texts, read from and written to
// OpenDocument (.ods) and Office Open XML (.xlsx) files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commun/resultat.h"

namespace vidu::outil {

enum class Format { Ods, Xlsx };

// How a written cell looks; reading always gives `Normal`.
enum class Style {
  Normal,
  Titre,   // a sheet's title
  Entete,  // a column or row head, wrapped within its column
  Saisie,  // a cell the user fills: formatted as text, so that nothing becomes a date or a number
  Paragraphe,  // a text wrapped within its column, on screen and on paper
};

// What the file stores in a cell, whatever its format shows.
enum class Sorte {
  Texte,
  Nombre,  // `texte` is the stored value, its shortest decimal digits with a point ("0.5")
  Date,    // a date or a time: `texte` is what the cell shows, `valeur` the ISO 8601 date
};

struct Cellule {
  std::string texte = {};  // what the cell shows (a formula's last value, a number's value)
  Sorte sorte = Sorte::Texte;
  std::string valeur = {};  // a date's "2025-12-14" or "2025-12-14T12:30:00"
  Style style = Style::Normal;
  friend bool operator==(const Cellule&, const Cellule&) = default;
};

struct Feuille {
  std::string nom = {};
  bool masquee = false;
  std::vector<std::vector<Cellule>> lignes = {};  // row by row from A1; rows may be ragged
  std::vector<double> largeurs = {};              // written: column widths in cm (may be empty)
  friend bool operator==(const Feuille&, const Feuille&) = default;
};

struct Classeur {
  std::vector<Feuille> feuilles;
  friend bool operator==(const Classeur&, const Classeur&) = default;
};

// Why a file could not be read as a workbook: a French sentence, without the file's name.
struct ErreurClasseur {
  std::string message;
  friend bool operator==(const ErreurClasseur&, const ErreurClasseur&) = default;
};

// The format a file name asks for (.ods or .xlsx, any case), none otherwise.
[[nodiscard]] std::optional<Format> format_selon_extension(std::string_view chemin);

// The workbook held in a file's bytes; refuses what is not a readable workbook of that format,
// and any file past the bounds of classeur_limites.h.
[[nodiscard]] Resultat<Classeur, ErreurClasseur> lire_classeur(std::string_view octets,
                                                               Format format);

// The bytes of the workbook in that format.
[[nodiscard]] Resultat<std::string, ErreurClasseur> ecrire_classeur(const Classeur& classeur,
                                                                    Format format);

// "A1" notation of a zero-based row and column ("D12" for ligne 11, colonne 3).
[[nodiscard]] std::string reference_cellule(std::size_t ligne, std::size_t colonne);

}  // namespace vidu::outil
