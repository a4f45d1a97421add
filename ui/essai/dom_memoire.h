// An in-memory document implementing `Dom`, with what tests need to read it and to act on it as
// a user would. Events fired here reach the `Rendu` through the same receiver as in the page.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vue/dom.h"

namespace vidu::essai {

using vue::Dom;
using vue::AUCUN_NOEUD;
using vue::Poignee;
using vue::Recepteur;

class DomMemoire final : public Dom {
 public:
  // How many operations reached the document, to check that a patch touched only what changed.
  struct Compteurs {
    int creations = 0;          // elements and text nodes
    int attributs = 0;          // attributes set or removed
    int proprietes = 0;         // properties set
    int textes = 0;             // text node data set
    int mouvements = 0;         // children inserted, removed or replaced
    int ecoutes = 0;            // listeners added or removed
    int poignees_inconnues = 0; // operations naming a node that does not exist (a fault)
  };

  // A document `html` > (`head`, `body` > `div id="main"`).
  DomMemoire();

  // --- Dom
  Poignee creer_element(std::string_view balise) override;
  Poignee creer_texte(std::string_view texte) override;
  void definir_attribut(Poignee noeud, std::string_view nom, std::string_view valeur) override;
  void retirer_attribut(Poignee noeud, std::string_view nom) override;
  void definir_propriete(Poignee noeud, std::string_view nom, std::string_view valeur) override;
  void definir_texte(Poignee noeud, std::string_view texte) override;
  void inserer_enfant(Poignee parent, Poignee enfant, Poignee avant) override;
  void retirer_enfant(Poignee parent, Poignee enfant) override;
  void remplacer_enfant(Poignee parent, Poignee nouveau, Poignee ancien) override;
  void ecouter(Poignee noeud, std::string_view evenement) override;
  void ne_plus_ecouter(Poignee noeud, std::string_view evenement) override;
  void focaliser(Poignee noeud) override;
  void ouvrir_modale(Poignee noeud) override;
  void liberer(Poignee noeud) override;
  void relier(Recepteur recepteur) override;

  // --- The document
  [[nodiscard]] Poignee document() const { return html_; }
  [[nodiscard]] Poignee montage() const { return main_; }  // div#main
  [[nodiscard]] Poignee corps() const { return body_; }
  // The element holding the keyboard focus, as the DOM's activeElement: `body` when the focused
  // element has left the document (or nothing took the focus yet).
  [[nodiscard]] Poignee actif() const;
  // The modal dialog open in the document (opened, and not yet removed), or AUCUN_NOEUD.
  [[nodiscard]] Poignee modale() const;
  // Whether `noeud` is in the document (under `html`).
  [[nodiscard]] bool dans_document(Poignee noeud) const;

  // Elements under `depuis` (itself excluded), in document order.
  [[nodiscard]] std::vector<Poignee> par_balise(std::string_view balise,
                                                Poignee depuis = AUCUN_NOEUD) const;
  // Elements whose class list holds `classe` (one class name, as "actif").
  [[nodiscard]] std::vector<Poignee> par_classe(std::string_view classe,
                                                Poignee depuis = AUCUN_NOEUD) const;
  // Elements whose text content is exactly `texte` (the innermost ones: a `button`, not its `nav`).
  [[nodiscard]] std::vector<Poignee> par_texte(std::string_view texte,
                                               Poignee depuis = AUCUN_NOEUD) const;

  [[nodiscard]] bool existe(Poignee noeud) const;
  [[nodiscard]] std::string balise(Poignee noeud) const;  // "" for a text node
  [[nodiscard]] Poignee parent(Poignee noeud) const;
  [[nodiscard]] std::vector<Poignee> enfants(Poignee noeud) const;
  // The concatenated text of every text node under `noeud`, as the DOM's textContent.
  [[nodiscard]] std::string texte(Poignee noeud) const;
  [[nodiscard]] std::optional<std::string> attribut(Poignee noeud, std::string_view nom) const;
  // Names and values in the order they were first set.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> attributs(Poignee noeud) const;
  // The elements of the document whose id is `id`, in document order (one, in a valid page).
  [[nodiscard]] std::vector<Poignee> par_id(std::string_view id) const;
  // The text that the id list in `noeud`'s attribute `nom` (aria-labelledby, aria-describedby)
  // refers to, as an accessible name is computed from it: each referenced element's text, or
  // its aria-label when it has one, joined by spaces. nullopt when an id names no element or
  // several.
  [[nodiscard]] std::optional<std::string> texte_reference(Poignee noeud,
                                                           std::string_view nom) const;
  // A live property, "" when never set (an empty field's `value`).
  [[nodiscard]] std::string propriete(Poignee noeud, std::string_view nom) const;
  [[nodiscard]] bool ecoute(Poignee noeud, std::string_view evenement) const;
  // The subtree as compact HTML (attributes in order, text escaped, no properties), for messages.
  [[nodiscard]] std::string html(Poignee noeud) const;

  // --- Acting as the user
  // Fires `evenement` at `noeud` as the browser would: a button, input or text area first takes
  // the focus, as under the pointer or the keyboard; "input" and "change" then set the
  // `value` property to `valeur`; the event then goes to every listening node from `noeud` up
  // to the document (bubbling), each receiving its own `value`. EVENEMENT_FICHIER ("fichier")
  // stands for a file chosen in the input and read successfully: `valeur` is the file's text,
  // and it does not bubble. Returns false when no node on the way listens.
  bool declencher(Poignee noeud, std::string_view evenement, const std::string& valeur = "");
  // Shorthands: a click; typing the whole `valeur` in a field (one "input" event); a file.
  bool cliquer(Poignee noeud) { return declencher(noeud, "click"); }
  bool saisir(Poignee noeud, const std::string& valeur) { return declencher(noeud, "input", valeur); }
  bool choisir_fichier(Poignee noeud, const std::string& texte) {
    return declencher(noeud, "fichier", texte);
  }

  // Nodes alive (in the document or not yet freed): stable when redrawing leaks nothing.
  [[nodiscard]] std::size_t nombre_de_noeuds() const { return noeuds_.size(); }
  [[nodiscard]] const Compteurs& compteurs() const { return compteurs_; }
  void remettre_compteurs() { compteurs_ = {}; }

 private:
  struct Element {
    std::string balise;  // "" for a text node
    std::string texte;
    std::vector<std::pair<std::string, std::string>> attributs;
    std::map<std::string, std::string, std::less<>> proprietes;
    std::set<std::string, std::less<>> ecoutes;
    Poignee parent = AUCUN_NOEUD;
    std::vector<Poignee> enfants;
  };

  Element* trouver(Poignee p);
  [[nodiscard]] const Element* trouver(Poignee p) const;
  Poignee ajouter(Element e);
  void detacher(Poignee enfant);
  template <class Predicat>
  void parcourir(Poignee depuis, const Predicat& garder, std::vector<Poignee>& sortie) const;
  void ecrire_html(Poignee p, std::string& sortie) const;

  std::unordered_map<Poignee, Element> noeuds_;
  Poignee suivante_ = 1;
  Poignee html_ = AUCUN_NOEUD;
  Poignee body_ = AUCUN_NOEUD;
  Poignee main_ = AUCUN_NOEUD;
  Poignee focus_ = AUCUN_NOEUD;
  Poignee modale_ = AUCUN_NOEUD;
  Recepteur recepteur_;
  Compteurs compteurs_;
};

}  // namespace vidu::essai
