// The few DOM operations the view layer needs, on nodes named by small integer handles: the page
// binds them to the browser's DOM (ui/src/web), tests to `DomMemoire`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vidu::vue {

// Handle of one DOM node. Handles are never reused within one `Dom`; 0 names no node.
using Poignee = std::uint32_t;
inline constexpr Poignee AUCUN_NOEUD = 0;

// Where a `Dom` delivers the events of the nodes it listens to: the target's handle, the event's
// name ("click", "input", "change" or EVENEMENT_FICHIER) and its value (see `Gestionnaire`).
using Recepteur =
    std::function<void(Poignee cible, std::string_view evenement, const std::string& valeur)>;

class Dom {
 public:
  virtual ~Dom() = default;

  // A new element or text node, not yet in the document.
  virtual Poignee creer_element(std::string_view balise) = 0;
  virtual Poignee creer_texte(std::string_view texte) = 0;

  virtual void definir_attribut(Poignee noeud, std::string_view nom, std::string_view valeur) = 0;
  virtual void retirer_attribut(Poignee noeud, std::string_view nom) = 0;
  // A live property such as `value`, which the user's typing changes without touching attributes.
  virtual void definir_propriete(Poignee noeud, std::string_view nom, std::string_view valeur) = 0;
  // The data of a text node.
  virtual void definir_texte(Poignee noeud, std::string_view texte) = 0;

  // Inserts `enfant` into `parent` before `avant`, or at the end when `avant` is AUCUN_NOEUD.
  virtual void inserer_enfant(Poignee parent, Poignee enfant, Poignee avant) = 0;
  virtual void retirer_enfant(Poignee parent, Poignee enfant) = 0;
  virtual void remplacer_enfant(Poignee parent, Poignee nouveau, Poignee ancien) = 0;

  // Starts or stops delivering `evenement` of `noeud` to the receiver. For EVENEMENT_FICHIER the
  // binding listens to the file input's change, reads the first chosen file as UTF-8 text and
  // delivers that text; then it empties the input so that choosing the same file fires again.
  virtual void ecouter(Poignee noeud, std::string_view evenement) = 0;
  virtual void ne_plus_ecouter(Poignee noeud, std::string_view evenement) = 0;

  // Moves the keyboard focus to `noeud`, an element in the document.
  virtual void focaliser(Poignee noeud) = 0;
  // Opens `noeud`, a `dialog` in the document, as a modal dialog: the rest of the document is
  // out of reach until it is closed or removed. Escape fires its "cancel" event.
  virtual void ouvrir_modale(Poignee noeud) = 0;

  // Forgets a node already out of the document: its handle is never used again.
  virtual void liberer(Poignee noeud) = 0;

  // The one receiver of every event (a `Rendu`); an empty function disconnects it.
  virtual void relier(Recepteur recepteur) = 0;
};

}  // namespace vidu::vue
