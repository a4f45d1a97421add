// The GTK backend's entry behind `lancer_fenetre`, with the one seam a test build of the host
// uses to watch and drive the web view; the shipped program passes nothing through it.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <variant>

#include "commun/resultat.h"
#include "fenetre.h"

namespace vidu::hote {

// Called once with the web view, after the window's own commands are installed and before the
// first page loads. The web view lives until the window is closed.
using Equipement = std::function<void(WebKitWebView* vue)>;

// `lancer_fenetre`, with `equiper` (when not empty) given the web view.
[[nodiscard]] Resultat<std::monostate, std::string> lancer_fenetre_gtk(
    const ReglagesFenetre& reglages, const PageEmbarquee& page, const Equipement& equiper);

}  // namespace vidu::hote
