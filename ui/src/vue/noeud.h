// Virtual nodes: what a view function returns, diffed against the previous tree and patched
// onto a `Dom`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vidu::vue {

// Receives the event target's current `value` ("input", "change"), "" for "click", or the
// whole text of the chosen file for EVENEMENT_FICHIER.
using Gestionnaire = std::function<void(const std::string&)>;

// Pseudo-event of a file input: fired with the first chosen file read as UTF-8 text; never
// fired when the choice is cancelled or the file cannot be read.
inline constexpr std::string_view EVENEMENT_FICHIER = "fichier";

struct Noeud {
  std::string balise;  // empty for a text node
  std::string texte;   // text nodes only; always reaches the page as text, never as HTML
  std::vector<std::pair<std::string, std::string>> attributs;   // "class", "type", "rows"…
  std::vector<std::pair<std::string, std::string>> proprietes;  // live properties: "value"
  std::vector<std::pair<std::string, Gestionnaire>> evenements;
  std::vector<Noeud> enfants;
  // Identity among siblings: a drawn node is reused for a new one only when tags and keys match.
  // Give the root of each tab view its own key, so that switching tabs never reuses a field of
  // the previous tab (and the text typed in it).
  std::string cle;
  // The keyboard focus moves to this element once it is drawn. Set it for one drawing only,
  // after an action that took away the focused control: every drawing that sets it moves the
  // focus again.
  bool focus = false;
  // A `dialog` opened modal once drawn (the rest of the page out of reach until it goes): the
  // element is removed from the tree to close it.
  bool en_modale = false;

  // Chaining on temporaries: el("p").classe("vide").enfant(txt("…")).
  Noeud classe(std::string c) && { return std::move(*this).attr("class", std::move(c)); }
  Noeud attr(std::string nom, std::string valeur) && {
    attributs.emplace_back(std::move(nom), std::move(valeur));
    return std::move(*this);
  }
  Noeud prop(std::string nom, std::string valeur) && {
    proprietes.emplace_back(std::move(nom), std::move(valeur));
    return std::move(*this);
  }
  Noeud sur(std::string evenement, Gestionnaire g) && {
    evenements.emplace_back(std::move(evenement), std::move(g));
    return std::move(*this);
  }
  Noeud avec_cle(std::string c) && {
    cle = std::move(c);
    return std::move(*this);
  }
  Noeud focalise(bool oui = true) && {
    focus = oui;
    return std::move(*this);
  }
  Noeud modale() && {
    en_modale = true;
    return std::move(*this);
  }
  Noeud enfant(Noeud n) && {
    enfants.push_back(std::move(n));
    return std::move(*this);
  }
};

// An element with its children.
[[nodiscard]] inline Noeud el(std::string balise, std::vector<Noeud> enfants = {}) {
  Noeud n;
  n.balise = std::move(balise);
  n.enfants = std::move(enfants);
  return n;
}

// A text node.
[[nodiscard]] inline Noeud txt(std::string texte) {
  Noeud n;
  n.texte = std::move(texte);
  return n;
}

}  // namespace vidu::vue
