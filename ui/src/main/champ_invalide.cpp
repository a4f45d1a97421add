/*
 * Provides helpers that mark a field invalid, add a description id to every typed field of a tree,
 * and build the description element. `decrire_champs` walks the whole tree and appends the id to
 * any existing description rather than replacing it.
 */
#include "main/champ_invalide.h"

#include <algorithm>
#include <utility>

namespace vidu::app {

vue::Noeud marquer_invalide(vue::Noeud champ, std::string id) {
  return std::move(champ).attr("aria-invalid", "true").attr("aria-describedby", std::move(id));
}

void decrire_champs(vue::Noeud& racine, std::string_view id) {
  // Children are handled first, so a whole subtree is covered whatever the root's own tag.
  for (auto& enfant : racine.enfants) decrire_champs(enfant, id);
  if (racine.balise != "input" && racine.balise != "textarea") return;
  // Only fields with an "input" handler count, so read-only inputs and file inputs are left alone.
  const bool saisi = std::any_of(racine.evenements.begin(), racine.evenements.end(),
                                 [](const auto& e) { return e.first == "input"; });
  if (!saisi) return;
  for (auto& [nom, valeur] : racine.attributs) {
    if (nom != "aria-describedby") continue;
    // Space-separated, so an existing description such as "x" becomes "x id"; the loop stops at
    // the first such attribute.
    valeur += ' ';
    valeur += id;
    return;
  }
  racine.attributs.emplace_back("aria-describedby", std::string(id));
}

vue::Noeud description_attendue(std::string id, std::string texte) {
  return vue::el("span")
      .classe("aide-champ")
      .attr("id", std::move(id))
      .enfant(vue::txt(std::move(texte)));
}

}  // namespace vidu::app
