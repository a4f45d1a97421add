// The root of the page: owns the application state, draws the main view, and holds the
// operations that the views' handlers call to replace the state's members.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "main/actions.h"
#include "main/etat.h"
#include "plateforme/plateforme.h"
#include "vue/noeud.h"

namespace vidu::app {

class Application final : public Actions {
 public:
  // Builds the state in start-up order: first tab, no message, the stored norms through
  // `lire_normes`, the stored case file through `lire_dossier`, then age, band and scores.
  // Refusals and warnings found at start are dropped silently; nothing is written back.
  explicit Application(plateforme::Plateforme& plateforme);

  // Handlers hold a pointer to the application: it stays where it was built.
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The main view: header, norms banner, tab bar, message area, card with the active tab only.
  // The stylesheet link in the document's head is the page entry point's business.
  // After a successful import, a removal or the closing of the message, this drawing moves the
  // keyboard focus to the control that took the place of the one used (`Focus`).
  [[nodiscard]] vue::Noeud vue();

  [[nodiscard]] const EtatApplication& etat() const { return etat_; }

  void choisir_onglet(Onglet onglet) override;
  void fermer_message() override;
  // Accepted: stores the text unchanged, loads the norms, says so (or says that this computer
  // refused to keep them). Refused: the refusal's sentence and, for failed checks, their list.
  void importer_normes(const std::string& texte) override;
  // Removes the stored norms; the message is left as it is.
  void retirer_normes() override;
  // Applies the edit (`dossier::editer`) to a copy of the case file, stores the copy's text,
  // then replaces the case file; an ignored edit changes and stores nothing. The first refused
  // write of a series says that the typing will be lost; the next stored write ends the series
  // and withdraws that warning if it is still shown.
  void modifier_dossier(const dossier::Edition& edition) override;

 private:
  void remplacer_normes(std::shared_ptr<const normes::Normes> normes);
  void signaler_enregistrement(bool enregistre);
  // Shows `message` in place of any other, as a new one.
  void montrer(Message message);

  plateforme::Plateforme& plateforme_;
  EtatApplication etat_;
  // The last write of the case file was refused: the warning has been given for this series.
  bool dossier_non_enregistre_ = false;
  // Where the next drawing moves the keyboard focus, if anywhere.
  std::optional<Focus> focus_;
};

}  // namespace vidu::app
