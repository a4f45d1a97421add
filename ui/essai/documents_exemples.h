// Test helper: documents for the file writers' tests, hand-made from the plainest to one that
// holds every kind of text a user can type and a table that spans pages, and the reports of
// whole case files.
#pragma once

#include <string>
#include <vector>

#include "document/document.h"

namespace vidu::essai {

struct DocumentExemple {
  std::string nom;  // a file name's stem
  document::Document document;
};

// "simple", "difficile" (long texts, XML specials, controls, emoji, right-to-left text,
// spaces and tabs at every place, a table of 150 rows, two tables in a row, a table last) and
// "vide" (no block, no page header); then the reports the application drafts from three whole
// case files with the fictional norms ("rapport-complet", "rapport-prorata",
// "rapport-difficile").
[[nodiscard]] std::vector<DocumentExemple> documents_exemples();

}  // namespace vidu::essai
