// Any bytes given to decoder_normes: no crash, no leak, no undefined behaviour, and a refusal
// always described; a text it accepts is JSON that analyser reads too, except for what only
// read values are checked for (depth, UTF-8 and surrogates of strings).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "description.h"
#include "json/analyse.h"
#include "normes/decodeur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  const auto normes = vidu::normes::decoder_normes(texte);
  if (!normes) {
    vidu::fuzz::verifier_description(normes.erreur());
    return 0;
  }
  const auto valeur = vidu::json::analyser(texte);
  if (!valeur) {
    const std::string& e = valeur.erreur();
    const bool admis = e.starts_with("recursion limit exceeded") ||
                       e.starts_with("invalid unicode code point") ||
                       e.starts_with("lone leading surrogate in hex escape") ||
                       e.starts_with("unexpected end of hex escape");
    if (!admis) std::abort();
  }
  return 0;
}
