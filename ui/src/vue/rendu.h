// Draws a view function into a `Dom` and keeps it up to date: after each event, the view is
// rebuilt and only the differences with the previous tree reach the DOM.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vue/dom.h"
#include "vue/noeud.h"

namespace vidu::vue {

class Rendu {
 public:
  // Draws the first tree at once. The root returned by `vue` describes the mount element itself:
  // its children, attributes, properties and handlers are applied to `montage`, whose tag is
  // kept as it is. Attributes of `montage` the view never set (its id) are left alone.
  Rendu(Dom& dom, Poignee montage, std::function<Noeud()> vue);
  ~Rendu();
  Rendu(const Rendu&) = delete;
  Rendu& operator=(const Rendu&) = delete;

  // An event of `cible`: calls the handler the current tree holds for it, if any, then rebuilds
  // the view and patches the DOM. Events arriving while a handler or a patch runs wait their
  // turn. An event of a node no longer drawn is ignored.
  void recevoir(Poignee cible, std::string_view evenement, const std::string& valeur);

  // Rebuilds the view and patches the DOM, for a state changed outside any event (a background
  // task's result). While an event is handled, does nothing: that event redraws after its
  // handler.
  void redessiner();

 private:
  // A drawn node: the virtual node as last applied (children aside) and its handle.
  struct Monte {
    Poignee poignee = AUCUN_NOEUD;
    std::string balise;
    std::string cle;
    std::string texte;
    std::vector<std::pair<std::string, std::string>> attributs;
    std::vector<std::pair<std::string, std::string>> proprietes;
    std::vector<std::pair<std::string, Gestionnaire>> evenements;
    std::vector<Monte> enfants;
  };
  struct Evenement {
    Poignee cible;
    std::string nom;
    std::string valeur;
  };

  [[nodiscard]] Monte creer(Noeud&& n);
  void mettre_a_jour(Monte& ancien, Noeud&& n);
  void mettre_a_jour_enfants(Monte& parent, std::vector<Noeud>&& nouveaux);
  void appliquer_attributs(Monte& m, Noeud& n);
  void appliquer_evenements(Monte& m, Noeud& n);
  void liberer(const Monte& m);
  [[nodiscard]] static bool meme_genre(const Monte& m, const Noeud& n);
  [[nodiscard]] static const Gestionnaire* trouver(const Monte& m, Poignee cible,
                                                   std::string_view evenement);
  void traiter(Poignee cible, std::string_view evenement, const std::string& valeur);
  // Patches the DOM with the view's new tree, then moves the focus where that tree asks.
  void dessiner();

  Dom& dom_;
  std::function<Noeud()> vue_;
  Monte racine_;
  bool occupe_ = false;
  std::deque<Evenement> en_attente_;
  // While the tree is patched after an event that reported a field's value: that field and the
  // value it holds.
  struct Saisie {
    Poignee cible = AUCUN_NOEUD;
    const std::string* valeur = nullptr;
  };
  Saisie saisie_;
  // The element of the tree being drawn that asks for the focus, if any.
  Poignee a_focaliser_ = AUCUN_NOEUD;
  // The dialogs of this drawing to open modal, once in the document.
  std::vector<Poignee> a_ouvrir_;
};

}  // namespace vidu::vue
