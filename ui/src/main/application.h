// The root of the page: owns the application state, draws the main view, and holds the
// operations that the views' handlers call to replace the state's members.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  // After a new message that follows an action, this drawing moves the keyboard focus to it; one
  // said while the user types leaves the focus in the field. After a removal or the closing of
  // the message, the focus goes to the control that took the place of the one used (`Focus`).
  [[nodiscard]] vue::Noeud vue();

  [[nodiscard]] const EtatApplication& etat() const { return etat_; }

  // What redraws the view when the state changes outside any event of the page: the norms'
  // fingerprint, which arrives in the background. Without it, the next drawing shows the change.
  void relier_redessin(std::function<void()> redessiner) { redessiner_ = std::move(redessiner); }
  // Printing starts: the sheet takes today's date (the day may have changed since the start).
  void preparer_impression();

  void choisir_onglet(Onglet onglet) override;
  void fermer_message() override;
  // Accepted: stores the text unchanged, loads the norms, says so (or says that this computer
  // refused to keep them). Refused: the refusal's sentence and, for failed checks, their list.
  void importer_normes(const std::string& texte) override;
  // Removes the stored norms; the message is left as it is.
  void retirer_normes() override;
  // Applies the edit (`dossier::editer`) to a copy of the case file, stores the copy's text,
  // then replaces the case file; an ignored edit changes and stores nothing. The first refused
  // write of a series says that the typing will be lost, without taking the focus; the next stored
  // write ends the series and withdraws that warning if it is still shown.
  void modifier_dossier(const dossier::Edition& edition) override;
  // Makes the report as a file of `format`, dated today, and offers it to the user to save.
  void exporter_compte_rendu(FormatExport format) override;
  // Opens the dialog that asks before emptying the case file; nothing while it is the empty one.
  void demander_nouveau_dossier() override;
  // Closes it; the focus goes back to « Nouveau dossier ».
  void annuler_nouveau_dossier() override;
  // Makes the next child's case file (`dossier_suivant`) the current one and stores it, opens
  // the first tab with the focus on « Nom », and says « Nouveau dossier. » through the live
  // region; a refused write says so instead, and the new case file holds in memory.
  void confirmer_nouveau_dossier() override;
  void deplacer_focus(Focus focus) override;

 private:
  void remplacer_normes(std::shared_ptr<const normes::Normes> normes);
  // Asks for the fingerprint of the norms text now in force; it is kept when it arrives only if
  // those norms are still in force.
  void demander_empreinte(std::string_view texte);
  void signaler_enregistrement(bool enregistre);
  // Shows `message` in place of any other, as a new one, said to screen readers as `annonce`
  // tells (by default, it takes the focus).
  void montrer(Message message, Annonce annonce = Annonce::Focus);
  // Gives the document the name of the case file's child and of the open tab, when it changed.
  void nommer_document();

  plateforme::Plateforme& plateforme_;
  EtatApplication etat_;
  // The last write of the case file was refused: the warning has been given for this series.
  bool dossier_non_enregistre_ = false;
  // Where the next drawing moves the keyboard focus, if anywhere.
  std::optional<Focus> focus_;
  // Counts the replacements of the norms: a fingerprint asked for under an earlier count is late.
  std::uint32_t numero_normes_ = 0;
  std::function<void()> redessiner_;
  // Expires with the application: a fingerprint arriving after it is dropped.
  std::shared_ptr<const bool> vivante_ = std::make_shared<const bool>(true);
  // The document's name as last given.
  std::string titre_;
};

}  // namespace vidu::app
