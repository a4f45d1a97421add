// The root of the page: owns the application state, draws the main view, and holds the handlers
// that replace the state's members.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dossier/dossier.h"
#include "main/etat.h"
#include "plateforme/plateforme.h"
#include "vue/noeud.h"

namespace vidu::app {

class Application {
 public:
  // Builds the state in start-up order: first tab, no message, the stored norms through
  // `lire_normes`, the stored case file through `lire_dossier`, then age, band and scores.
  // Refusals found at start are dropped silently.
  explicit Application(plateforme::Plateforme& plateforme);

  // Handlers capture `this`: the application stays where it was built.
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The main view: header, norms banner, tab bar, message area, card with the active tab only.
  // The stylesheet link in the document's head is the page entry point's business.
  [[nodiscard]] vue::Noeud vue();

  [[nodiscard]] const EtatApplication& etat() const { return etat_; }

  // Operations behind the handlers (also what the views' closures call).
  void choisir_onglet(Onglet onglet);
  void fermer_message();
  void importer_normes(const std::string& texte);
  void retirer_normes();
  // Every edit of the case file: copy, change, store the copy's text, replace.
  void modifier_dossier(dossier::Dossier copie);

 private:
  plateforme::Plateforme& plateforme_;
  EtatApplication etat_;
};

}  // namespace vidu::app
