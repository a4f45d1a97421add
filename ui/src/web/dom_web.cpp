#include "web/dom_web.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "commun/texte.h"

// Every string crosses as an address and a byte count, so that no text is cut at a NUL.

// clang-format off
EM_JS(void, js_dom_relier, (void* dom), { viduDom = dom; });

EM_JS(std::uint32_t, js_par_id, (const char* id, std::size_t n), {
  var noeud = document.getElementById(viduLire(id, n));
  return noeud ? viduNouvelle(noeud) : 0;
});

EM_JS(std::uint32_t, js_creer_element, (const char* balise, std::size_t n), {
  return viduNouvelle(document.createElement(viduLire(balise, n)));
});

EM_JS(std::uint32_t, js_creer_texte, (const char* texte, std::size_t n), {
  return viduNouvelle(document.createTextNode(viduLire(texte, n)));
});

EM_JS(void, js_definir_attribut, (std::uint32_t noeud, const char* nom, std::size_t n,
                                  const char* valeur, std::size_t v), {
  viduNoeuds.get(noeud).setAttribute(viduLire(nom, n), viduLire(valeur, v));
});

EM_JS(void, js_retirer_attribut, (std::uint32_t noeud, const char* nom, std::size_t n), {
  viduNoeuds.get(noeud).removeAttribute(viduLire(nom, n));
});

EM_JS(void, js_definir_propriete, (std::uint32_t noeud, const char* nom, std::size_t n,
                                   const char* valeur, std::size_t v), {
  var element = viduNoeuds.get(noeud);
  var cle = viduLire(nom, n);
  var texte = viduLire(valeur, v);
  // Writing the same value again could move the caret in some engines: skip it.
  if (element[cle] !== texte) element[cle] = texte;
});

EM_JS(void, js_definir_texte, (std::uint32_t noeud, const char* texte, std::size_t n), {
  viduNoeuds.get(noeud).data = viduLire(texte, n);
});

EM_JS(void, js_inserer_enfant, (std::uint32_t parent, std::uint32_t enfant, std::uint32_t avant), {
  viduNoeuds.get(parent).insertBefore(viduNoeuds.get(enfant),
                                      avant ? viduNoeuds.get(avant) : null);
});

EM_JS(void, js_retirer_enfant, (std::uint32_t parent, std::uint32_t enfant), {
  viduNoeuds.get(parent).removeChild(viduNoeuds.get(enfant));
});

EM_JS(void, js_remplacer_enfant, (std::uint32_t parent, std::uint32_t nouveau,
                                  std::uint32_t ancien), {
  viduNoeuds.get(parent).replaceChild(viduNoeuds.get(nouveau), viduNoeuds.get(ancien));
});

EM_JS(void, js_ecouter, (std::uint32_t poignee, const char* nom, std::size_t n), {
  var noeud = viduNoeuds.get(poignee);
  var evenement = viduLire(nom, n);
  var table = viduEcoutes.get(poignee);
  if (!table) {
    table = new Map();
    viduEcoutes.set(poignee, table);
  }
  if (table.has(evenement)) return;
  var ecoute;
  if (evenement === "fichier") {
    ecoute = function () { viduLireFichier(poignee, noeud); };
    noeud.addEventListener("change", ecoute);
  } else {
    ecoute = function () {
      // Read once: a text area's value may be its whole text serialized again.
      var valeur = evenement !== "click" ? noeud.value : "";
      viduEmettre(poignee, evenement, typeof valeur === "string" ? valeur : "");
    };
    noeud.addEventListener(evenement, ecoute);
  }
  table.set(evenement, ecoute);
});

EM_JS(void, js_ne_plus_ecouter, (std::uint32_t poignee, const char* nom, std::size_t n), {
  var evenement = viduLire(nom, n);
  var table = viduEcoutes.get(poignee);
  if (!table || !table.has(evenement)) return;
  viduNoeuds.get(poignee).removeEventListener(evenement === "fichier" ? "change" : evenement,
                                              table.get(evenement));
  table.delete(evenement);
});

EM_JS(void, js_focaliser, (std::uint32_t poignee), {
  viduNoeuds.get(poignee).focus();
});

EM_JS(void, js_ouvrir_modale, (std::uint32_t poignee), {
  var dialogue = viduNoeuds.get(poignee);
  if (!dialogue.open) dialogue.showModal();
});

EM_JS(void, js_liberer, (std::uint32_t poignee), {
  viduNoeuds.delete(poignee);
  viduEcoutes.delete(poignee);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void vidu_evenement(void* dom, std::uint32_t cible,
                                                    const char* evenement, std::size_t n,
                                                    const char* valeur, std::size_t v) {
  static_cast<vidu::web::DomWeb*>(dom)->recevoir(cible, std::string_view(evenement, n),
                                                 std::string(valeur, v));
}

// A text of `n` bytes for JavaScript to fill in place (its bytes at `vidu_texte_octets`), to
// hand over whole with `vidu_evenement_texte`, and to free with `vidu_texte_liberer`: a chosen
// file goes into the module's memory once, and reaches the handler without another copy. Null
// when the memory cannot hold it; the memory is asked first of `malloc`, which says no, where
// the string's own allocation would stop the program. The bytes are left as they are, not zeroed:
// JavaScript writes every one of them, as they are read, and zeroing 100 MB first would touch
// every new page of memory before the reading even starts (libc++'s resize without
// initialisation: the page is built with libc++ only).
extern "C" EMSCRIPTEN_KEEPALIVE std::string* vidu_texte_nouveau(std::size_t n) {
  void* essai = std::malloc(n + 64);
  if (essai == nullptr) return nullptr;
  std::free(essai);
  auto* texte = new std::string;
  texte->__resize_default_init(n);
  return texte;
}

extern "C" EMSCRIPTEN_KEEPALIVE char* vidu_texte_octets(std::string* texte) {
  return texte->data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void vidu_texte_liberer(std::string* texte) { delete texte; }

extern "C" EMSCRIPTEN_KEEPALIVE void vidu_evenement_texte(void* dom, std::uint32_t cible,
                                                          const char* evenement, std::size_t n,
                                                          const std::string* valeur) {
  static_cast<vidu::web::DomWeb*>(dom)->recevoir(cible, std::string_view(evenement, n), *valeur);
}

// True when the `n` bytes at `octets` are well-formed UTF-8 and do not open with a byte order
// mark: the text the file reader would decode from them is then encoded by exactly these bytes.
extern "C" EMSCRIPTEN_KEEPALIVE int vidu_texte_tel_quel(const char* octets, std::size_t n) {
  const std::string_view texte(octets, n);
  return !texte.starts_with("\xEF\xBB\xBF") && vidu::utf8_valide(texte) ? 1 : 0;
}

namespace vidu::web {

DomWeb::DomWeb() { js_dom_relier(this); }
DomWeb::~DomWeb() { js_dom_relier(nullptr); }

vue::Poignee DomWeb::par_id(std::string_view id) { return js_par_id(id.data(), id.size()); }

vue::Poignee DomWeb::creer_element(std::string_view balise) {
  return js_creer_element(balise.data(), balise.size());
}
vue::Poignee DomWeb::creer_texte(std::string_view texte) {
  return js_creer_texte(texte.data(), texte.size());
}
void DomWeb::definir_attribut(vue::Poignee noeud, std::string_view nom, std::string_view valeur) {
  js_definir_attribut(noeud, nom.data(), nom.size(), valeur.data(), valeur.size());
}
void DomWeb::retirer_attribut(vue::Poignee noeud, std::string_view nom) {
  js_retirer_attribut(noeud, nom.data(), nom.size());
}
void DomWeb::definir_propriete(vue::Poignee noeud, std::string_view nom, std::string_view valeur) {
  js_definir_propriete(noeud, nom.data(), nom.size(), valeur.data(), valeur.size());
}
void DomWeb::definir_texte(vue::Poignee noeud, std::string_view texte) {
  js_definir_texte(noeud, texte.data(), texte.size());
}
void DomWeb::inserer_enfant(vue::Poignee parent, vue::Poignee enfant, vue::Poignee avant) {
  js_inserer_enfant(parent, enfant, avant);
}
void DomWeb::retirer_enfant(vue::Poignee parent, vue::Poignee enfant) {
  js_retirer_enfant(parent, enfant);
}
void DomWeb::remplacer_enfant(vue::Poignee parent, vue::Poignee nouveau, vue::Poignee ancien) {
  js_remplacer_enfant(parent, nouveau, ancien);
}
void DomWeb::ecouter(vue::Poignee noeud, std::string_view evenement) {
  js_ecouter(noeud, evenement.data(), evenement.size());
}
void DomWeb::ne_plus_ecouter(vue::Poignee noeud, std::string_view evenement) {
  js_ne_plus_ecouter(noeud, evenement.data(), evenement.size());
}
void DomWeb::focaliser(vue::Poignee noeud) { js_focaliser(noeud); }
void DomWeb::ouvrir_modale(vue::Poignee noeud) { js_ouvrir_modale(noeud); }
void DomWeb::liberer(vue::Poignee noeud) { js_liberer(noeud); }
void DomWeb::relier(vue::Recepteur recepteur) { recepteur_ = std::move(recepteur); }

void DomWeb::recevoir(vue::Poignee cible, std::string_view evenement, const std::string& valeur) {
  // A copy: the receiver may replace itself while it runs (the entry point hands over to the
  // `Rendu` from inside an event).
  const vue::Recepteur recepteur = recepteur_;
  if (recepteur) recepteur(cible, evenement, valeur);
}

}  // namespace vidu::web
