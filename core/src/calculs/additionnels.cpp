#include "calculs/additionnels.h"

#include "normes/recherche.h"

namespace vidu::calculs {

using vocabulaire::INDICES_ADDITIONNELS;
using vocabulaire::Indice;

ResultatsAdditionnels indices_additionnels(const normes::Normes& normes,
                                           const NotesRetenues& notes) {
  ResultatsAdditionnels resultats{};
  for (std::size_t i = 0; i < INDICES_ADDITIONNELS.size(); ++i) {
    const Indice indice = INDICES_ADDITIONNELS[i];
    // The subtests summed are the fixed composition of the index, never the file's list.
    const normes::TableIndice* table = normes::table_indice(normes.tables, indice);
    if (table == nullptr) continue;
    resultats[i] = indice_compose(*table, indice, notes);
  }
  return resultats;
}

}  // namespace vidu::calculs
