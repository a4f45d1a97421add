// Where the norms hold the table of an index. Every reader of an index table (the checks, the
// composite and additional indices) finds it here, and skips the index when it is absent.
#pragma once

#include "normes/normes.h"
#include "vocabulaire/indices.h"

namespace vidu::normes {

// The index table of `indice`: its A.2-A.6 table for a primary index, A.7 for the full scale,
// the rows of its C.1-C.5 table for an additional index; null when the norms hold none.
[[nodiscard]] const TableIndice* table_indice(const Tables& tables, vocabulaire::Indice indice);

// The C.1-C.5 table of an additional index; null when the norms hold none or `indice` is not
// an additional index.
[[nodiscard]] const TableAdditionnelle* table_additionnelle(const Tables& tables,
                                                            vocabulaire::Indice indice);

}  // namespace vidu::normes
