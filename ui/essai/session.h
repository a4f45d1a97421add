// Test helper: one run of the application drawn into an in-memory document, over a storage the
// test owns (so that a restart is a new session on the same storage), with the user's gestures.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "essai/dom_memoire.h"
#include "essai/generateur_normes.h"
#include "essai/plateforme_memoire.h"
#include "main/application.h"
#include "vocabulaire/subtests.h"
#include "vue/rendu.h"

namespace vidu::essai {

using app::Application;
using app::EtatApplication;
using vue::Poignee;

// The complete fictional norms file, as a user would pick it.
inline const std::string NORMES = generer_normes_completes();
// The message area after an accepted import, mark included.
inline const std::string CHARGEES =
    "✓ Normes chargées. Elles restent sur ce poste, l'import ne sera pas à refaire.";

class Session {
 public:
  explicit Session(PlateformeMemoire& stockage);

  DomMemoire dom;
  std::unique_ptr<Application> application;
  std::unique_ptr<vue::Rendu> rendu;

  [[nodiscard]] const EtatApplication& etat() const { return application->etat(); }

  // The only element of class `classe`; fails the test when there is not exactly one.
  [[nodiscard]] Poignee unique(std::string_view classe) const;
  [[nodiscard]] std::vector<Poignee> tous(std::string_view classe) const;
  [[nodiscard]] std::string texte(Poignee p) const { return dom.texte(p); }
  [[nodiscard]] Poignee carte() const { return unique("carte"); }
  // Tag names of the card's children, in order, with their class when they have one: "p.vide".
  // The blocks that hold a heading with what it introduces on paper ("tenir-ensemble") are
  // listed as their children; `ensembles_carte` lists them.
  [[nodiscard]] std::vector<std::string> plan_carte() const;
  // For each such block of the card, in order, the plan of its children.
  [[nodiscard]] std::vector<std::vector<std::string>> ensembles_carte() const;

  void cliquer(std::string_view texte_du_bouton);
  void onglet(std::string_view libelle) { cliquer(libelle); }
  void importer(const std::string& texte);  // a file chosen in the banner's import field

  // The identity field (input or text area) under the label `libelle`.
  [[nodiscard]] Poignee champ(std::string_view libelle) const;
  void saisir(std::string_view libelle, const std::string& valeur);
  // Typing `valeur` one character at a time, as the browser reports each prefix.
  void taper(Poignee champ, std::string_view valeur);

  // The score-entry row of `s`: its raw field, its retained score cell, its direct field.
  [[nodiscard]] Poignee brute(vocabulaire::Subtest s) const;
  [[nodiscard]] std::string retenue(vocabulaire::Subtest s) const;
  [[nodiscard]] Poignee standard(vocabulaire::Subtest s) const;

  // The text of every body cell of a table, row by row.
  [[nodiscard]] std::vector<std::vector<std::string>> lignes(Poignee table) const;
  // The message area's sentence and list, or empty texts when there is none.
  [[nodiscard]] std::string message() const;
  [[nodiscard]] std::vector<std::string> details() const;

 private:
  [[nodiscard]] std::vector<Poignee> cellules_notes(vocabulaire::Subtest s) const;
};

}  // namespace vidu::essai
