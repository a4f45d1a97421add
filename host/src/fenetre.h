// The desktop shell seen by the rest of the host: one window, one web view, the embedded page.
// One backend per platform implements `lancer_fenetre` (GTK 3 + WebKitGTK on Linux).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "commun/resultat.h"
#include "page_embarquee.h"
#include "reglages_fenetre.h"

namespace vidu::hote {

// Opens the window, serves `page` in it and runs until the window is closed (close button,
// window manager, SIGTERM or SIGINT). Returns the reason when the window could not be made or
// the page could not run.
[[nodiscard]] Resultat<std::monostate, std::string> lancer_fenetre(const ReglagesFenetre& reglages,
                                                                  const PageEmbarquee& page);

// The sentence printed on the standard error stream when the window could not be launched.
[[nodiscard]] std::string message_d_echec(std::string_view raison);

}  // namespace vidu::hote
