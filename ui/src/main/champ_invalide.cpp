#include "main/champ_invalide.h"

#include <utility>

namespace vidu::app {

vue::Noeud marquer_invalide(vue::Noeud champ, std::string id) {
  return std::move(champ).attr("aria-invalid", "true").attr("aria-describedby", std::move(id));
}

vue::Noeud description_attendue(std::string id, std::string texte) {
  return vue::el("span")
      .attr("id", std::move(id))
      .attr("hidden", "")
      .enfant(vue::txt(std::move(texte)));
}

}  // namespace vidu::app
