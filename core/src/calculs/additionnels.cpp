#include "calculs/additionnels.h"

#include <string>

namespace vidu::calculs {

using vocabulaire::INDICES_ADDITIONNELS;
using vocabulaire::Indice;

ResultatsAdditionnels indices_additionnels(const normes::Normes& normes,
                                           const NotesRetenues& notes) {
  ResultatsAdditionnels resultats{};
  const auto& c1_c5 = normes.tables.c1_c5;
  for (std::size_t i = 0; i < INDICES_ADDITIONNELS.size(); ++i) {
    const Indice indice = INDICES_ADDITIONNELS[i];
    // The subtests summed are the fixed composition of the index, never the file's list.
    const auto table = c1_c5.find(std::string(code(indice)));
    if (table == c1_c5.end()) continue;
    resultats[i] = indice_compose(table->second.lignes, indice, notes);
  }
  return resultats;
}

}  // namespace vidu::calculs
