#include "main/champ_fichier.h"

#include <utility>

namespace vidu::app {

vue::Noeud ChampFichier(std::string libelle, vue::Gestionnaire onfichier) {
  return vue::el("label")
      .classe("bouton")
      .enfant(vue::txt(std::move(libelle)))
      .enfant(vue::el("input")
                  .attr("type", "file")
                  .attr("accept", "application/json,.json")
                  .sur(std::string(vue::EVENEMENT_FICHIER), std::move(onfichier)));
}

}  // namespace vidu::app
