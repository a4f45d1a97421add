// Page-tree benchmark module (not part of the page): `lire_normes` on a text already in the
// module's memory, timed inside the module, so that the page's own norms path can be compared
// with the decoder alone in the same engine (tests/navigateur/banc_normes.mjs loads it).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string_view>

#include "normes/lecture.h"

extern "C" {

// Milliseconds taken by one `lire_normes` of the `n` bytes at `texte`; negative when refused.
EMSCRIPTEN_KEEPALIVE double banc_lire_normes(const char* texte, std::size_t n) {
  const double debut = emscripten_get_now();
  const auto lues = vidu::normes::lire_normes(std::string_view(texte, n));
  const double duree = emscripten_get_now() - debut;
  return lues ? duree : -duree;
}
}
