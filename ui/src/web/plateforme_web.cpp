#include "web/plateforme_web.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>

// clang-format off
// The stored text copied into the module's memory (the caller frees it), its byte count written
// at `taille`; 0 when there is no storage, reaching it fails, or nothing is stored.
EM_JS(char*, js_lire_stockage, (const char* cle, std::size_t n, std::size_t* taille), {
  var texte = null;
  try {
    texte = window.localStorage.getItem(viduLire(cle, n));
  } catch (e) {
    return 0;
  }
  if (texte === null) return 0;
  var copie = viduCopier(texte);
  if (!copie) return 0;
  HEAPU32[taille >> 2] = copie[1];
  return copie[0];
});

EM_JS(int, js_ecrire_stockage, (const char* cle, std::size_t n, const char* texte,
                                std::size_t t), {
  try {
    window.localStorage.setItem(viduLire(cle, n), viduLire(texte, t));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, js_retirer_stockage, (const char* cle, std::size_t n), {
  try {
    window.localStorage.removeItem(viduLire(cle, n));
  } catch (e) {
  }
});
// clang-format on

namespace vidu::web {

std::optional<std::string> PlateformeWeb::lire_stockage(std::string_view cle) {
  std::size_t taille = 0;
  char* texte = js_lire_stockage(cle.data(), cle.size(), &taille);
  if (texte == nullptr) return std::nullopt;
  std::string resultat(texte, taille);
  std::free(texte);
  return resultat;
}

bool PlateformeWeb::ecrire_stockage(std::string_view cle, std::string_view texte) {
  return js_ecrire_stockage(cle.data(), cle.size(), texte.data(), texte.size()) != 0;
}

void PlateformeWeb::retirer_stockage(std::string_view cle) {
  js_retirer_stockage(cle.data(), cle.size());
}

}  // namespace vidu::web
