// Any bytes given to analyser: no crash, no leak, no undefined behaviour, a refusal always
// described.
#include <cstdint>
#include <string_view>

#include "description.h"
#include "json/analyse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const auto valeur = vidu::json::analyser(
      std::string_view(reinterpret_cast<const char*>(donnees), taille));
  if (!valeur) vidu::fuzz::verifier_description(valeur.erreur());
  return 0;
}
