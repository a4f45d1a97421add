// Entry point of the page: builds the application from local storage and, once the stylesheet
// linked by the boot script is in, draws it into #main. Everything then runs from the page's
// events.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "main/application.h"
#include "vue/rendu.h"
#include "web/dom_web.h"
#include "web/plateforme_web.h"

// For the cold-start benchmark: when the logic starts, when the state is built, when the
// stylesheet is in, and when the first drawing is complete.
EM_JS(void, js_marquer, (const char* nom), { performance.mark(UTF8ToString(nom)); });

// clang-format off
// The stylesheet link that the boot script put in the head, and whether it has finished loading
// (loaded or failed).
EM_JS(std::uint32_t, js_feuille, (), { return viduNouvelle(viduFeuille); });
EM_JS(int, js_feuille_chargee, (), { return viduFeuilleChargee ? 1 : 0; });
EM_JS(std::uint32_t, js_fenetre, (), { return viduNouvelle(window); });
// clang-format on

namespace {

using vidu::vue::Poignee;

// Draws the application; the `Rendu` then receives every event of the page but one: when
// printing starts (the window's `beforeprint`), the sheet takes the date of that moment and is
// drawn again before the engine lays it out for paper.
void dessiner(vidu::web::DomWeb& dom, vidu::app::Application& application, Poignee montage) {
  js_marquer("vidu-feuille");
  static vidu::vue::Rendu rendu(dom, montage, [&application] { return application.vue(); });
  application.relier_redessin([] { rendu.redessiner(); });
  static const Poignee fenetre = js_fenetre();
  dom.relier([&application](Poignee cible, std::string_view evenement, const std::string& valeur) {
    if (cible == fenetre) {
      application.preparer_impression();
      rendu.redessiner();
      return;
    }
    rendu.recevoir(cible, evenement, valeur);
  });
  dom.ecouter(fenetre, "beforeprint");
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
  // would show the views unstyled for a frame or more. The boot script linked it before the
  // module was even fetched, so it is usually in by now; otherwise the first drawing waits for
  // its load event (a stylesheet that fails to load does not stop the application). The state,
  // whose stored norms take the longest to read, is built first either way.
  static vidu::app::Application application(plateforme);
  js_marquer("vidu-etat");
  if (js_feuille_chargee() != 0) {
    dessiner(dom, application, montage);
    return 0;
  }
  const Poignee lien = js_feuille();
  dom.relier([montage, lien](Poignee cible, std::string_view, const std::string&) {
    if (cible == lien) dessiner(dom, application, montage);
  });
  dom.ecouter(lien, "load");
  dom.ecouter(lien, "error");
  return 0;
}
