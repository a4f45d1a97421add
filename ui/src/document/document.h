// A written document as plain blocks: what the report tab draws, prints and exports, so that the
// screen, the paper and both file formats hold the same headings, paragraphs and tables.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace vidu::document {

// A run of text inside a paragraph or a cell; `gras` is bold.
struct Segment {
  std::string texte;
  bool gras = false;
  friend bool operator==(const Segment&, const Segment&) = default;
};

// A heading: level 1 is the document's title, 2 a section, 3 a part of a section.
struct Titre {
  int niveau = 1;
  std::string texte;
  friend bool operator==(const Titre&, const Titre&) = default;
};

// One paragraph; its text holds no line break (a typed text is cut into one paragraph per line
// before it gets here).
struct Paragraphe {
  std::vector<Segment> segments;
  friend bool operator==(const Paragraphe&, const Paragraphe&) = default;
};

// A table whose header row is repeated on each page it spans; every row has as many cells as
// the header.
struct Tableau {
  std::vector<std::string> entete;
  std::vector<std::vector<std::string>> lignes;
  friend bool operator==(const Tableau&, const Tableau&) = default;
};

// The columns a table is written with: its widest row (a shorter row gets empty cells).
[[nodiscard]] inline std::size_t nombre_colonnes(const Tableau& t) {
  std::size_t colonnes = t.entete.size();
  for (const auto& ligne : t.lignes) colonnes = ligne.size() > colonnes ? ligne.size() : colonnes;
  return colonnes;
}

using Bloc = std::variant<Titre, Paragraphe, Tableau>;

struct Document {
  // The page header's one line, on every page (the child's name and the assessment's date).
  std::string enTetePage;
  std::vector<Bloc> blocs;
  friend bool operator==(const Document&, const Document&) = default;
};

// A paragraph of one plain run.
[[nodiscard]] inline Paragraphe paragraphe(std::string texte) {
  return Paragraphe{{Segment{std::move(texte), false}}};
}

}  // namespace vidu::document
