/*
 * Finds an index's table inside a norms record, choosing A.7, a C.1-C.5 table or the A.2-A.6 map
 * by what the vocabulary records for the index. Each lookup returns a pointer into `tables`, or
 * null when the key is absent.
 */
#include "normes/recherche.h"

#include <map>
#include <string>

namespace vidu::normes {

namespace {

// The value under the index's code, or null.
template <class T>
const T* sous_le_code(const std::map<std::string, T>& table, vocabulaire::Indice indice) {
  // The key is the index's code, e.g. "ICV", copied into a std::string to search the
  // std::string-keyed map.
  const auto it = table.find(std::string(vocabulaire::code(indice)));
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace

const TableIndice* table_indice(const Tables& tables, vocabulaire::Indice indice) {
  if (indice == vocabulaire::Indice::QIT) return &tables.a7;
  // Only additional indices have a table name, and their rows live inside the TableAdditionnelle;
  // all others fall through to A.2-A.6.
  if (!vocabulaire::table(indice).empty()) {
    const TableAdditionnelle* c = table_additionnelle(tables, indice);
    return c == nullptr ? nullptr : &c->lignes;
  }
  return sous_le_code(tables.a2_a6, indice);
}

const TableAdditionnelle* table_additionnelle(const Tables& tables, vocabulaire::Indice indice) {
  if (vocabulaire::table(indice).empty()) return nullptr;
  return sous_le_code(tables.c1_c5, indice);
}

}  // namespace vidu::normes
