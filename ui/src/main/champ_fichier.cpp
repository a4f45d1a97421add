/*
 * Builds a file picker as a button-styled label wrapping a JSON file input. The label's text is
 * also the input's accessible name, and the handler is registered under `vue::EVENEMENT_FICHIER`
 * only.
 */
#include "main/champ_fichier.h"

#include <utility>

namespace vidu::app {

vue::Noeud ChampFichier(std::string libelle, vue::Gestionnaire onfichier, bool focalise) {
  vue::Noeud champ = vue::el("input")
                         .attr("type", "file")
                         .attr("accept", "application/json,.json")
                         .attr("aria-label", libelle)
                         .sur(std::string(vue::EVENEMENT_FICHIER), std::move(onfichier))
                         .focalise(focalise);
  return vue::el("label")
      .classe("bouton")
      .enfant(vue::txt(std::move(libelle)))
      .enfant(std::move(champ));
}

}  // namespace vidu::app
