// What every fuzz target checks of a refusal: one sentence then " at line L column C".
#pragma once

#include <cstdlib>
#include <string>

namespace vidu::fuzz {

inline void verifier_description(const std::string& description) {
  const size_t ligne = description.rfind(" at line ");
  const size_t colonne = description.rfind(" column ");
  if (ligne == std::string::npos || ligne == 0 || colonne == std::string::npos || colonne < ligne) {
    std::abort();
  }
}

}  // namespace vidu::fuzz
