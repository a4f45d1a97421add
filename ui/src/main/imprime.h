// What the printed sheet needs from the views besides what the screen shows.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "vue/noeud.h"

namespace vidu::app {

// A heading and the start of what it introduces, in one block of class "tenir-ensemble" that a
// printed page never cuts: a heading never ends a page.
[[nodiscard]] inline vue::Noeud tenir_ensemble(std::vector<vue::Noeud> noeuds) {
  return vue::el("div", std::move(noeuds)).classe("tenir-ensemble");
}

// A long text cut where its first line ends (at the first line feed, or at the last space
// before `LONGUEUR_DEBUT` bytes), so that its first line can be held with the label or heading
// above it; the character at the cut (line feed or space) belongs to neither part. A text
// without such a place stays whole in `debut`.
struct TexteCoupe {
  std::string_view debut;
  std::string_view suite;
};
inline constexpr std::size_t LONGUEUR_DEBUT = 400;
[[nodiscard]] inline TexteCoupe couper_premiere_ligne(std::string_view texte) {
  std::size_t coupure = texte.find('\n');
  if (coupure == std::string_view::npos || coupure > LONGUEUR_DEBUT) {
    if (texte.size() <= LONGUEUR_DEBUT) return {texte, {}};
    coupure = texte.rfind(' ', LONGUEUR_DEBUT);
    if (coupure == std::string_view::npos) return {texte, {}};
  }
  return {texte.substr(0, coupure), texte.substr(coupure + 1)};
}

}  // namespace vidu::app
