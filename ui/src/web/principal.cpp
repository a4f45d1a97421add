// Entry point of the page: links the stylesheet, then, once it is in, builds the application
// from local storage and draws it into #main. Everything then runs from the page's events.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "main/application.h"
#include "vue/rendu.h"
#include "web/dom_web.h"
#include "web/plateforme_web.h"

#ifndef VIDU_FEUILLE
#error "VIDU_FEUILLE: the address of the hashed stylesheet, given by the page build"
#endif

// For the cold-start benchmark: when the logic starts, when the stylesheet is in, and when the
// first drawing is complete.
EM_JS(void, js_marquer, (const char* nom), { performance.mark(UTF8ToString(nom)); });

namespace {

using vidu::vue::Poignee;

// Draws the application; the `Rendu` then receives every event of the page.
void dessiner(vidu::web::DomWeb& dom, vidu::app::Application& application, Poignee montage) {
  js_marquer("vidu-feuille");
  static vidu::vue::Rendu rendu(dom, montage, [&application] { return application.vue(); });
  js_marquer("vidu-premier-dessin");
}

}  // namespace

int main() {
  js_marquer("vidu-debut");
  // Alive as long as the page: the runtime is kept after `main` returns.
  static vidu::web::DomWeb dom;
  static vidu::web::PlateformeWeb plateforme;
  const Poignee montage = dom.par_id("main");
  if (montage == vidu::vue::AUCUN_NOEUD) return 1;

  // A link added by a script does not hold back painting: drawing before the stylesheet is in
  // would show the views unstyled for a frame or more. The first drawing waits for its load
  // event, always a later task (a stylesheet that fails to load does not stop the application);
  // the state, whose stored norms take the longest to read, is built meanwhile.
  const Poignee lien = dom.creer_element("link");
  dom.definir_attribut(lien, "rel", "stylesheet");
  dom.definir_attribut(lien, "href", VIDU_FEUILLE);
  dom.inserer_enfant(dom.tete(), lien, vidu::vue::AUCUN_NOEUD);

  static vidu::app::Application application(plateforme);
  dom.relier([montage, lien](Poignee cible, std::string_view, const std::string&) {
    if (cible == lien) dessiner(dom, application, montage);
  });
  dom.ecouter(lien, "load");
  dom.ecouter(lien, "error");
  return 0;
}
