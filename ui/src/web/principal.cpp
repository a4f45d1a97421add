// Entry point of the page: links the stylesheet, builds the application from local storage and
// draws it into #main. Everything then runs from the page's events.
#include <emscripten/emscripten.h>

#include "main/application.h"
#include "vue/rendu.h"
#include "web/dom_web.h"
#include "web/plateforme_web.h"

#ifndef VIDU_FEUILLE
#error "VIDU_FEUILLE: the address of the hashed stylesheet, given by the page build"
#endif

// For the cold-start benchmark: when the logic starts, and when its first drawing is complete.
EM_JS(void, js_marquer, (const char* nom), { performance.mark(UTF8ToString(nom)); });

int main() {
  js_marquer("vidu-debut");
  // Alive as long as the page: the runtime is kept after `main` returns.
  static vidu::web::DomWeb dom;
  static vidu::web::PlateformeWeb plateforme;

  const vidu::vue::Poignee lien = dom.creer_element("link");
  dom.definir_attribut(lien, "rel", "stylesheet");
  dom.definir_attribut(lien, "href", VIDU_FEUILLE);
  dom.inserer_enfant(dom.tete(), lien, vidu::vue::AUCUN_NOEUD);

  const vidu::vue::Poignee montage = dom.par_id("main");
  if (montage == vidu::vue::AUCUN_NOEUD) return 1;
  static vidu::app::Application application(plateforme);
  static vidu::vue::Rendu rendu(dom, montage, [] { return application.vue(); });
  js_marquer("vidu-premier-dessin");
  return 0;
}
