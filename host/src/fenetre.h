// The desktop shell seen by the rest of the host: one window, one web view, the embedded page.
// One backend per platform implements `lancer_fenetre` (GTK 3 + WebKitGTK on Linux).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "commun/resultat.h"
#include "page_embarquee.h"
#include "reglages_fenetre.h"

namespace vidu::hote {

// What a test build may do to the web view, as a user would: act in the page (click, read)
// and print. Absent from the shipped program; the page still has no way to call the host.
class Pilote {
 public:
  virtual ~Pilote() = default;
  // Runs `corps`, the body of an async JavaScript function, in the page; `fin` receives its
  // result as text, or the error.
  virtual void executer(std::string corps,
                        std::function<void(Resultat<std::string, std::string>)> fin) = 0;
  // Prints the page into the PDF file `chemin` without a dialog; `fin` receives the error, if any.
  virtual void imprimer(std::string chemin,
                        std::function<void(std::optional<std::string> erreur)> fin) = 0;
};

// Observation points for the host's own tests, absent from the shipped program: they only
// report what the web view shows, and give the page no way to call the host.
struct Sonde {
  std::string_view page;                                   // replaces the first page when set
  std::function<void(std::string_view titre)> titre_change;  // the document's title changed
  // Called once the web view exists; the `Pilote` lasts until `lancer_fenetre` returns.
  std::function<void(Pilote&)> vue_creee;
};

// Opens the window, serves `page` in it and runs until the window is closed (close button,
// window manager, SIGTERM or SIGINT). Returns the reason when the window could not be made or
// the page could not run.
[[nodiscard]] Resultat<std::monostate, std::string> lancer_fenetre(
    const ReglagesFenetre& reglages, const PageEmbarquee& page, const Sonde* sonde = nullptr);

// The sentence printed on the standard error stream when the window could not be launched.
[[nodiscard]] std::string message_d_echec(std::string_view raison);

}  // namespace vidu::hote
