/*
 * Runs the GTK window with the probe attached. A page set in `sonde` overrides the settings' first
 * page. Once the view exists, title changes are relayed, and a `Pilote` is created and handed to
 * `vue_creee`.
 */
#include "essai/sonde.h"

#include <memory>

#include "essai/pilote_gtk.h"
#include "gtk/fenetre_gtk.h"

namespace vidu::essai {

using namespace hote;  // the GTK backend the probe is attached to
namespace {

void sur_titre(WebKitWebView* vue, GParamSpec*, gpointer sonde) {
  const char* titre = webkit_web_view_get_title(vue);
  // A null title is reported as an empty one.
  static_cast<const Sonde*>(sonde)->titre_change(titre != nullptr ? titre : "");
}

}  // namespace

Resultat<std::monostate, std::string> lancer_fenetre_sondee(const ReglagesFenetre& reglages,
                                                            const PageEmbarquee& page,
                                                            const Sonde& sonde) {
  ReglagesFenetre r = reglages;
  if (!sonde.page.empty()) r.page = sonde.page;
  // Declared outside the callback, so the `Pilote` lives until `lancer_fenetre_gtk` returns.
  std::unique_ptr<Pilote> pilote;
  return lancer_fenetre_gtk(r, page, [&sonde, &pilote](WebKitWebView* vue) {
    if (sonde.titre_change) {
      g_signal_connect(vue, "notify::title", G_CALLBACK(sur_titre),
                       const_cast<Sonde*>(&sonde));
    }
    if (sonde.vue_creee) {
      pilote = nouveau_pilote(vue);
      sonde.vue_creee(*pilote);
    }
  });
}

}  // namespace vidu::essai
