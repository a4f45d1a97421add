/*
 * Finds a subtest by its exact code through a linear scan of the fifteen-entry table, or none.
 */
#include "vocabulaire/subtests.h"

namespace vidu::vocabulaire {

std::optional<Subtest> subtest_par_code(std::string_view texte) {
  for (const InfoSubtest& s : SUBTESTS) {
    if (s.code == texte) return s.subtest;
  }
  return std::nullopt;
}

}  // namespace vidu::vocabulaire
