// Test builds of the host: the window of `lancer_fenetre` with observation points and a
// `Pilote`, linked only into the test programs (vidu_hote_essai). They report what the web view
// shows and act in it as a user would; the page still has no way to call the host.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "commun/resultat.h"
#include "fenetre.h"

namespace vidu::essai {

using hote::PageEmbarquee;
using hote::ReglagesFenetre;

// What a test build may do to the web view: act in the page (click, read) and print.
class Pilote {
 public:
  virtual ~Pilote() = default;
  // Runs `corps`, the body of an async JavaScript function, in the page; `fin` receives its
  // result as text, or the error.
  virtual void executer(std::string corps,
                        std::function<void(Resultat<std::string, std::string>)> fin) = 0;
  // Prints the page into the PDF file `chemin` without a dialog, in portrait on the paper named
  // `papier` ("iso_a4", "na_letter") with its default margins, or GTK's default page when empty;
  // `fin` receives the error, if any.
  virtual void imprimer(std::string chemin, std::string papier,
                        std::function<void(std::optional<std::string> erreur)> fin) = 0;
};

struct Sonde {
  std::string_view page;                                   // replaces the first page when set
  std::function<void(std::string_view titre)> titre_change;  // the document's title changed
  // Called once the web view exists; the `Pilote` lasts until `lancer_fenetre_sondee` returns.
  std::function<void(Pilote&)> vue_creee;
};

// `lancer_fenetre` watched and driven through `sonde`.
[[nodiscard]] Resultat<std::monostate, std::string> lancer_fenetre_sondee(
    const ReglagesFenetre& reglages, const PageEmbarquee& page, const Sonde& sonde);

}  // namespace vidu::essai
