#include "web/plateforme_web.h"

#include <emscripten/emscripten.h>

#include <cstddef>

// clang-format off
// The text stored under the key, held on the JavaScript side for `js_encoder_stockage`, and its
// length in UTF-16 code units; -1 when there is no storage, reaching it fails, or nothing is
// stored.
EM_JS(double, js_lire_stockage, (const char* cle, std::size_t n), {
  viduStocke = null;
  try {
    viduStocke = window.localStorage.getItem(viduLire(cle, n));
  } catch (e) {
    return -1;
  }
  return viduStocke === null ? -1 : viduStocke.length;
});

// Encodes the held text as UTF-8 straight into the `capacite` bytes at `adresse` (room enough:
// at most three bytes per code unit), releases it, and returns the byte count.
EM_JS(std::size_t, js_encoder_stockage, (char* adresse, std::size_t capacite), {
  var ecrits = viduEncodeur.encodeInto(viduStocke, HEAPU8.subarray(adresse, adresse + capacite)).written;
  viduStocke = null;
  return ecrits;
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

// Today's local date as AAAA-MM-JJ, into the 11 bytes at `sortie`.
EM_JS(void, js_date_du_jour, (char* sortie), {
  const d = new Date();
  const deux = (n) => String(n).padStart(2, '0');
  const texte = d.getFullYear() + '-' + deux(d.getMonth() + 1) + '-' + deux(d.getDate());
  viduEncodeur.encodeInto(texte, HEAPU8.subarray(sortie, sortie + 10));
});

EM_JS(void, js_retirer_stockage, (const char* cle, std::size_t n), {
  try {
    window.localStorage.removeItem(viduLire(cle, n));
  } catch (e) {
  }
});
// clang-format on

namespace vidu::web {

// The text is encoded once, straight into the string returned: no intermediate array, copy
// or allocation (the stored norms, a few hundred kilobytes, are read at every start).
std::optional<std::string> PlateformeWeb::lire_stockage(std::string_view cle) {
  const double unites = js_lire_stockage(cle.data(), cle.size());
  if (unites < 0) return std::nullopt;
  std::string texte(3 * static_cast<std::size_t>(unites), '\0');
  texte.resize(js_encoder_stockage(texte.data(), texte.size()));
  return texte;
}

bool PlateformeWeb::ecrire_stockage(std::string_view cle, std::string_view texte) {
  return js_ecrire_stockage(cle.data(), cle.size(), texte.data(), texte.size()) != 0;
}

void PlateformeWeb::retirer_stockage(std::string_view cle) {
  js_retirer_stockage(cle.data(), cle.size());
}

std::string PlateformeWeb::date_du_jour() {
  char date[11] = {};
  js_date_du_jour(date);
  return date;
}

}  // namespace vidu::web
