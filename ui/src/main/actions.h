// What the views may do to the application state: the only way in for their handlers.
#pragma once

#include <string>

#include "dossier/edition.h"
#include "main/etat.h"

namespace vidu::app {

// Handlers capture a pointer to this and call it at event time, so that they always work on the
// current state, never on the one they were drawn with.
// The two file formats the report is exported in.
enum class FormatExport { Odt, Docx };

class Actions {
 public:
  virtual void choisir_onglet(Onglet onglet) = 0;
  virtual void fermer_message() = 0;
  virtual void importer_normes(const std::string& texte) = 0;
  virtual void retirer_normes() = 0;
  virtual void modifier_dossier(const dossier::Edition& edition) = 0;
  virtual void exporter_compte_rendu(FormatExport format) = 0;
  // « Nouveau dossier »: the dialog opens; cancelled, or confirmed (the next child's case file).
  virtual void demander_nouveau_dossier() = 0;
  virtual void annuler_nouveau_dossier() = 0;
  virtual void confirmer_nouveau_dossier() = 0;
  // The focus goes to `focus` (the dialog keeps it inside itself).
  virtual void deplacer_focus(Focus focus) = 0;

 protected:
  ~Actions() = default;
};

}  // namespace vidu::app
