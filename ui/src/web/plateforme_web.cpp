#include "web/plateforme_web.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <utility>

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

// Offers the `t` bytes at `texte` (UTF-8) to the store under the key; 0 when it refuses. A very
// long text is not made into a string when the store would refuse it: `viduPlaceRefusee` asks
// first with a cheaper one no longer than it.
EM_JS(int, js_ecrire_stockage, (const char* cle, std::size_t n, const char* texte,
                                std::size_t t), {
  try {
    viduMarquer('vidu-stockage-debut');
    var stockage = window.localStorage;
    var nom = viduLire(cle, n);
    var sonde = t >= 3 * VIDU_SONDE_STOCKAGE;
    var ancien = sonde ? stockage.getItem(nom) : null;
    if (sonde && viduPlaceRefusee(stockage, nom)) {
      viduMarquer('vidu-stockage-texte');
      return 0;
    }
    var valeur = viduLire(texte, t);
    viduMarquer('vidu-stockage-texte');
    try {
      stockage.setItem(nom, valeur);
    } catch (e) {
      // The accepted probe stands in the old value's place: the old value goes back.
      if (sonde) {
        if (ancien === null) stockage.removeItem(nom); else stockage.setItem(nom, ancien);
      }
      return 0;
    }
    return 1;
  } catch (e) {
    return 0;
  } finally {
    viduMarquer('vidu-stockage-fin');
  }
});

// Today's local date as AAAA-MM-JJ, into the 11 bytes at `sortie`.
EM_JS(void, js_date_du_jour, (char* sortie), {
  const d = new Date();
  const deux = (n) => String(n).padStart(2, '0');
  const texte = d.getFullYear() + '-' + deux(d.getMonth() + 1) + '-' + deux(d.getDate());
  viduEncodeur.encodeInto(texte, HEAPU8.subarray(sortie, sortie + 10));
});

// Starts the digest of the `n` bytes at `texte`. The digest takes its own copy of the bytes when
// it is asked (Web Crypto copies its input before it returns), so that the module's memory may
// move or be reused at once; a copy made here as well would be a second one (100 ms a 100 MB).
// The text of a chosen file is digested once its handler's view is drawn, while it still lives.
EM_JS(void, js_empreinte, (void* plateforme, std::uint32_t numero, const char* texte,
                           std::size_t n), {
  viduEmpreinte(plateforme, numero, texte, n);
});

EM_JS(void, js_nommer_document, (const char* titre, std::size_t n), {
  document.title = viduLire(titre, n);
});

// A download of bytes copied out of the module's memory into a blob: the link's `download`
// attribute makes it a file to save, never a page to open. The blob's address is given back a
// minute later, once the web view has taken the bytes.
EM_JS(void, js_proposer_fichier, (const char* nom, std::size_t n_nom, const char* type,
                                  std::size_t n_type, const char* octets, std::size_t n), {
  const blob = new Blob([HEAPU8.slice(octets, octets + n)], {type: viduLire(type, n_type)});
  const adresse = URL.createObjectURL(blob);
  const lien = document.createElement('a');
  lien.href = adresse;
  lien.download = viduLire(nom, n_nom);
  lien.click();
  setTimeout(() => URL.revokeObjectURL(adresse), 60000);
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

void PlateformeWeb::calculer_empreinte(std::string_view texte,
                                       std::function<void(std::string)> rappel) {
  const std::uint32_t numero = prochaine_empreinte_++;
  empreintes_en_cours_.emplace(numero, std::move(rappel));
  js_empreinte(this, numero, texte.data(), texte.size());
}

void PlateformeWeb::recevoir_empreinte(std::uint32_t numero, std::string_view hex) {
  const auto it = empreintes_en_cours_.find(numero);
  if (it == empreintes_en_cours_.end()) return;
  auto rappel = std::move(it->second);
  empreintes_en_cours_.erase(it);
  if (!hex.empty()) rappel(std::string(hex));
}

void PlateformeWeb::nommer_document(std::string_view titre) {
  js_nommer_document(titre.data(), titre.size());
}

void PlateformeWeb::proposer_fichier(std::string_view nom, std::string_view type,
                                     std::string_view octets) {
  js_proposer_fichier(nom.data(), nom.size(), type.data(), type.size(), octets.data(),
                      octets.size());
}

}  // namespace vidu::web

extern "C" EMSCRIPTEN_KEEPALIVE void vidu_empreinte(void* plateforme, std::uint32_t numero,
                                                    const char* hex, std::size_t n) {
  static_cast<vidu::web::PlateformeWeb*>(plateforme)
      ->recevoir_empreinte(numero, std::string_view(hex, n));
}
