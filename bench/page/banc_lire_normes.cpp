// Page-tree benchmark module (not part of the page): `lire_normes` on a text already in the
// module's memory, timed inside the module, so that the page's own norms path can be compared
// with the decoder alone in the same engine (tests/navigateur/banc_normes.mjs loads it).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string_view>

#include "commun/texte.h"
#include "normes/lecture.h"

extern "C" {

// Milliseconds taken by one `lire_normes` of the `n` bytes at `texte`; negative when refused.
EMSCRIPTEN_KEEPALIVE double banc_lire_normes(const char* texte, std::size_t n) {
  const double debut = emscripten_get_now();
  const auto lues = vidu::normes::lire_normes(std::string_view(texte, n));
  const double duree = emscripten_get_now() - debut;
  return lues ? duree : -duree;
}

// Milliseconds taken to check that the `n` bytes at `texte` are well-formed UTF-8 (what the page
// does to a picked file before handing its bytes over as they are); negative when they are not.
EMSCRIPTEN_KEEPALIVE double banc_utf8_valide(const char* texte, std::size_t n) {
  const double debut = emscripten_get_now();
  const bool valide = vidu::utf8_valide(std::string_view(texte, n));
  const double duree = emscripten_get_now() - debut;
  return valide ? duree : -duree;
}
}
