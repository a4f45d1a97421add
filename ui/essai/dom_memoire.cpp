/*
 * Keeps every node in a map from handle to Element. Each Element holds its tag (empty for a text
 * node), its attributes in the order first set, its properties, the events it listens to, its
 * parent and its ordered children. Handles come from a counter that starts at 1 and only grows.
 * Mutating methods resolve nodes through the non-const trouver, which counts unknown handles, and
 * then bump one Compteurs field, so tests can measure what a redraw touched; queries use the const
 * lookup and count nothing. Searches walk the tree depth-first in document order, and declencher
 * reproduces browser focus, value update and bubbling before calling the single linked receiver.
 */
#include "essai/dom_memoire.h"

#include <algorithm>
#include <utility>

#include "vue/noeud.h"

namespace vidu::essai {

using vue::EVENEMENT_FICHIER;

namespace {

// Splits on single spaces, skipping runs of them, and compares whole tokens only. For example,
// "bouton  principal" holds "principal" but not "princip". Only the space character separates
// tokens, not tabs.
bool a_la_classe(std::string_view liste, std::string_view classe) {
  std::size_t i = 0;
  while (i < liste.size()) {
    while (i < liste.size() && liste[i] == ' ') ++i;
    std::size_t fin = liste.find(' ', i);
    if (fin == std::string_view::npos) fin = liste.size();
    if (fin > i && liste.substr(i, fin - i) == classe) return true;
    i = fin;
  }
  return false;
}

// Escapes &, < and > everywhere, and " only inside attribute values, which ecrire_html wraps in
// double quotes. Every other byte, apostrophes included, is copied as is.
void echapper(std::string_view texte, bool attribut, std::string& sortie) {
  for (char c : texte) {
    switch (c) {
      case '&': sortie += "&amp;"; break;
      case '<': sortie += "&lt;"; break;
      case '>': sortie += "&gt;"; break;
      case '"':
        if (attribut) {
          sortie += "&quot;";
          break;
        }
        [[fallthrough]];
      default: sortie += c;
    }
  }
}

}  // namespace

// The skeleton is built through the public methods, so html gets handle 1, head 2, body 3 and the
// mount 4.
DomMemoire::DomMemoire() {
  html_ = creer_element("html");
  const Poignee head = creer_element("head");
  body_ = creer_element("body");
  main_ = creer_element("div");
  definir_attribut(main_, "id", "main");
  inserer_enfant(html_, head, AUCUN_NOEUD);
  inserer_enfant(html_, body_, AUCUN_NOEUD);
  inserer_enfant(body_, main_, AUCUN_NOEUD);
  // Clears the creations, attribute and move counts the skeleton just made, so tests start from
  // zero.
  compteurs_ = {};
}

// Every mutating method resolves its nodes here, so a handle that was never created or was freed
// shows up in poignees_inconnues. The const overload below counts nothing, so read-only queries
// never register faults.
DomMemoire::Element* DomMemoire::trouver(Poignee p) {
  auto it = noeuds_.find(p);
  if (it == noeuds_.end()) {
    ++compteurs_.poignees_inconnues;
    return nullptr;
  }
  return &it->second;
}

const DomMemoire::Element* DomMemoire::trouver(Poignee p) const {
  auto it = noeuds_.find(p);
  return it == noeuds_.end() ? nullptr : &it->second;
}

// Handles are never reused, so a freed handle stays unknown instead of naming a later node.
Poignee DomMemoire::ajouter(Element e) {
  ++compteurs_.creations;
  const Poignee p = suivante_++;
  noeuds_.emplace(p, std::move(e));
  return p;
}

Poignee DomMemoire::creer_element(std::string_view balise) {
  Element e;
  e.balise = std::string(balise);
  return ajouter(std::move(e));
}

Poignee DomMemoire::creer_texte(std::string_view texte) {
  Element e;
  e.texte = std::string(texte);
  return ajouter(std::move(e));
}

// Replacing in place keeps an attribute's first position, which html() and attributs() show. The
// counter rises even when the value is unchanged.
void DomMemoire::definir_attribut(Poignee noeud, std::string_view nom, std::string_view valeur) {
  Element* e = trouver(noeud);
  if (e == nullptr) return;
  ++compteurs_.attributs;
  for (auto& [n, v] : e->attributs) {
    if (n == nom) {
      v = std::string(valeur);
      return;
    }
  }
  e->attributs.emplace_back(std::string(nom), std::string(valeur));
}

// Counts the call even when no attribute of that name exists.
void DomMemoire::retirer_attribut(Poignee noeud, std::string_view nom) {
  Element* e = trouver(noeud);
  if (e == nullptr) return;
  ++compteurs_.attributs;
  std::erase_if(e->attributs, [&](const auto& a) { return a.first == nom; });
}

void DomMemoire::definir_propriete(Poignee noeud, std::string_view nom, std::string_view valeur) {
  Element* e = trouver(noeud);
  if (e == nullptr) return;
  ++compteurs_.proprietes;
  e->proprietes.insert_or_assign(std::string(nom), std::string(valeur));
}

void DomMemoire::definir_texte(Poignee noeud, std::string_view texte) {
  Element* e = trouver(noeud);
  if (e == nullptr) return;
  ++compteurs_.textes;
  e->texte = std::string(texte);
}

// Clears the parent link even when the old parent no longer resolves.
void DomMemoire::detacher(Poignee enfant) {
  Element* e = trouver(enfant);
  if (e == nullptr || e->parent == AUCUN_NOEUD) return;
  if (Element* p = trouver(e->parent)) std::erase(p->enfants, enfant);
  e->parent = AUCUN_NOEUD;
}

// Detaching first means a move within the same parent computes the position without the child. For
// example, children a,b,c with a inserted before c become b,a,c. An `avant` absent from the list
// makes find return end, so the child is appended and a fault is counted; AUCUN_NOEUD appends
// without one.
void DomMemoire::inserer_enfant(Poignee parent, Poignee enfant, Poignee avant) {
  Element* p = trouver(parent);
  if (p == nullptr || trouver(enfant) == nullptr) return;
  ++compteurs_.mouvements;
  detacher(enfant);
  auto position = std::find(p->enfants.begin(), p->enfants.end(), avant);
  if (avant != AUCUN_NOEUD && position == p->enfants.end()) ++compteurs_.poignees_inconnues;
  p->enfants.insert(position, enfant);
  // `at` cannot throw here, since the child was found above.
  noeuds_.at(enfant).parent = parent;
}

// Only a real child is detached; otherwise the call counts a move and a fault and changes nothing.
// The node stays in the map until liberer.
void DomMemoire::retirer_enfant(Poignee parent, Poignee enfant) {
  Element* e = trouver(enfant);
  if (e == nullptr || trouver(parent) == nullptr) return;
  ++compteurs_.mouvements;
  if (e->parent != parent) {
    ++compteurs_.poignees_inconnues;
    return;
  }
  detacher(enfant);
}

// `nouveau` is detached first, so it may come from anywhere, this parent included. It then takes
// `ancien`'s slot, and `ancien` stays alive without a parent.
void DomMemoire::remplacer_enfant(Poignee parent, Poignee nouveau, Poignee ancien) {
  Element* p = trouver(parent);
  Element* a = trouver(ancien);
  if (p == nullptr || a == nullptr || trouver(nouveau) == nullptr) return;
  ++compteurs_.mouvements;
  if (a->parent != parent) {
    ++compteurs_.poignees_inconnues;
    return;
  }
  detacher(nouveau);
  auto position = std::find(p->enfants.begin(), p->enfants.end(), ancien);
  *position = nouveau;
  a->parent = AUCUN_NOEUD;
  noeuds_.at(nouveau).parent = parent;
}

// The set makes repeated listening idempotent, though each call is still counted.
void DomMemoire::ecouter(Poignee noeud, std::string_view evenement) {
  Element* e = trouver(noeud);
  if (e == nullptr) return;
  ++compteurs_.ecoutes;
  e->ecoutes.insert(std::string(evenement));
}

void DomMemoire::ne_plus_ecouter(Poignee noeud, std::string_view evenement) {
  Element* e = trouver(noeud);
  if (e == nullptr) return;
  ++compteurs_.ecoutes;
  auto it = e->ecoutes.find(evenement);
  if (it != e->ecoutes.end()) e->ecoutes.erase(it);
}

void DomMemoire::focaliser(Poignee noeud) {
  // The browser ignores focus() on an element out of the document.
  if (dans_document(noeud)) focus_ = noeud;
}

void DomMemoire::ouvrir_modale(Poignee noeud) {
  // The browser refuses a second modal dialog, or one out of the document: `modale` then names
  // none, which the tests see.
  if (!dans_document(noeud) || balise(noeud) != "dialog" || modale() != AUCUN_NOEUD) {
    modale_ = AUCUN_NOEUD;
    return;
  }
  modale_ = noeud;
  // The focus moves into the dialog as it opens: to its `autofocus` element, if any.
  std::vector<Poignee> dedans;
  parcourir(
      noeud,
      [](Poignee, const Element& e) {
        return std::any_of(e.attributs.begin(), e.attributs.end(),
                           [](const auto& a) { return a.first == "autofocus"; });
      },
      dedans);
  if (!dedans.empty()) focaliser(dedans.front());
}

// Removing the open dialog from the tree makes this return AUCUN_NOEUD without clearing modale_.
Poignee DomMemoire::modale() const { return dans_document(modale_) ? modale_ : AUCUN_NOEUD; }

// Climbs parent links. A detached or freed ancestor ends the climb at AUCUN_NOEUD, giving false;
// html itself counts as in the document.
bool DomMemoire::dans_document(Poignee noeud) const {
  Poignee p = noeud;
  while (p != AUCUN_NOEUD && p != html_) p = parent(p);
  return p == html_ && noeud != AUCUN_NOEUD;
}

// focus_ is kept after its node leaves the tree, so reattaching that node makes it active again.
Poignee DomMemoire::actif() const { return dans_document(focus_) ? focus_ : body_; }

// Erases only this node's entry. Traversals skip handles that no longer resolve, and texte() gives
// "" for them.
void DomMemoire::liberer(Poignee noeud) {
  Element* e = trouver(noeud);
  if (e == nullptr) return;
  noeuds_.erase(noeud);
}

void DomMemoire::relier(Recepteur recepteur) { recepteur_ = std::move(recepteur); }

// Preorder: a kept element comes before its descendants. `depuis` itself is never tested, text
// nodes are never kept, and unresolved children are skipped.
template <class Predicat>
void DomMemoire::parcourir(Poignee depuis, const Predicat& garder,
                           std::vector<Poignee>& sortie) const {
  const Element* e = trouver(depuis);
  if (e == nullptr) return;
  for (Poignee enfant : e->enfants) {
    const Element* c = trouver(enfant);
    if (c == nullptr) continue;
    if (!c->balise.empty() && garder(enfant, *c)) sortie.push_back(enfant);
    parcourir(enfant, garder, sortie);
  }
}

// Defaults to html, so head and body are searched too.
std::vector<Poignee> DomMemoire::par_balise(std::string_view balise_cherchee,
                                            Poignee depuis) const {
  std::vector<Poignee> sortie;
  parcourir(depuis == AUCUN_NOEUD ? html_ : depuis,
            [&](Poignee, const Element& e) { return e.balise == balise_cherchee; }, sortie);
  return sortie;
}

std::vector<Poignee> DomMemoire::par_classe(std::string_view classe, Poignee depuis) const {
  std::vector<Poignee> sortie;
  parcourir(depuis == AUCUN_NOEUD ? html_ : depuis,
            [&](Poignee, const Element& e) {
              for (const auto& [n, v] : e.attributs) {
                if (n == "class") return a_la_classe(v, classe);
              }
              return false;
            },
            sortie);
  return sortie;
}

// In the tests, both div#main and the label have text "Importer". The div is dropped because its
// child label has that text; the label is kept because its children are a text node and an input
// whose text is "".
std::vector<Poignee> DomMemoire::par_texte(std::string_view cherche, Poignee depuis) const {
  std::vector<Poignee> sortie;
  parcourir(depuis == AUCUN_NOEUD ? html_ : depuis,
            [&](Poignee p, const Element& e) {
              if (texte(p) != cherche) return false;
              // The innermost element with that text: none of its child elements has it too.
              return std::none_of(e.enfants.begin(), e.enfants.end(), [&](Poignee c) {
                const Element* ce = trouver(c);
                return ce != nullptr && !ce->balise.empty() && texte(c) == cherche;
              });
            },
            sortie);
  return sortie;
}

bool DomMemoire::existe(Poignee noeud) const { return trouver(noeud) != nullptr; }

std::string DomMemoire::balise(Poignee noeud) const {
  const Element* e = trouver(noeud);
  return e == nullptr ? std::string() : e->balise;
}

Poignee DomMemoire::parent(Poignee noeud) const {
  const Element* e = trouver(noeud);
  return e == nullptr ? AUCUN_NOEUD : e->parent;
}

std::vector<Poignee> DomMemoire::enfants(Poignee noeud) const {
  const Element* e = trouver(noeud);
  return e == nullptr ? std::vector<Poignee>() : e->enfants;
}

// Text nodes return their own data; elements concatenate their descendants depth-first.
std::string DomMemoire::texte(Poignee noeud) const {
  const Element* e = trouver(noeud);
  if (e == nullptr) return {};
  if (e->balise.empty()) return e->texte;
  std::string sortie;
  for (Poignee enfant : e->enfants) sortie += texte(enfant);
  return sortie;
}

std::optional<std::string> DomMemoire::attribut(Poignee noeud, std::string_view nom) const {
  const Element* e = trouver(noeud);
  if (e == nullptr) return std::nullopt;
  for (const auto& [n, v] : e->attributs) {
    if (n == nom) return v;
  }
  return std::nullopt;
}

// Always searches from html, so detached subtrees are never matched.
std::vector<Poignee> DomMemoire::par_id(std::string_view id) const {
  std::vector<Poignee> sortie;
  parcourir(html_,
            [&](Poignee, const Element& e) {
              for (const auto& [n, v] : e.attributs) {
                if (n == "id") return v == id;
              }
              return false;
            },
            sortie);
  return sortie;
}

// Tokens are split on single spaces and empty ones are skipped, so "a  b" names two ids. An empty
// or all-space attribute gives "" rather than nullopt.
std::optional<std::string> DomMemoire::texte_reference(Poignee noeud, std::string_view nom) const {
  const std::optional<std::string> liste = attribut(noeud, nom);
  if (!liste) return std::nullopt;
  std::string sortie;
  std::size_t debut = 0;
  while (debut < liste->size()) {
    std::size_t fin = liste->find(' ', debut);
    if (fin == std::string::npos) fin = liste->size();
    if (fin > debut) {
      const std::vector<Poignee> cibles = par_id(std::string_view(*liste).substr(debut, fin - debut));
      if (cibles.size() != 1) return std::nullopt;
      if (!sortie.empty()) sortie += ' ';
      const std::optional<std::string> etiquette = attribut(cibles[0], "aria-label");
      sortie += etiquette ? *etiquette : texte(cibles[0]);
    }
    debut = fin + 1;
  }
  return sortie;
}

std::vector<std::pair<std::string, std::string>> DomMemoire::attributs(Poignee noeud) const {
  const Element* e = trouver(noeud);
  return e == nullptr ? std::vector<std::pair<std::string, std::string>>() : e->attributs;
}

// Properties change only through definir_propriete or an "input"/"change" event in declencher.
std::string DomMemoire::propriete(Poignee noeud, std::string_view nom) const {
  const Element* e = trouver(noeud);
  if (e == nullptr) return {};
  auto it = e->proprietes.find(nom);
  return it == e->proprietes.end() ? std::string() : it->second;
}

bool DomMemoire::ecoute(Poignee noeud, std::string_view evenement) const {
  const Element* e = trouver(noeud);
  return e != nullptr && e->ecoutes.find(evenement) != e->ecoutes.end();
}

// Every element gets a closing tag, void ones included, as in the test's "<input></input>".
// Properties and listeners are not written.
void DomMemoire::ecrire_html(Poignee p, std::string& sortie) const {
  const Element* e = trouver(p);
  if (e == nullptr) return;
  if (e->balise.empty()) {
    echapper(e->texte, false, sortie);
    return;
  }
  sortie += '<';
  sortie += e->balise;
  for (const auto& [n, v] : e->attributs) {
    sortie += ' ';
    sortie += n;
    sortie += "=\"";
    echapper(v, true, sortie);
    sortie += '"';
  }
  sortie += '>';
  for (Poignee enfant : e->enfants) ecrire_html(enfant, sortie);
  sortie += "</";
  sortie += e->balise;
  sortie += '>';
}

std::string DomMemoire::html(Poignee noeud) const {
  std::string sortie;
  ecrire_html(noeud, sortie);
  return sortie;
}

bool DomMemoire::declencher(Poignee noeud, std::string_view evenement, const std::string& valeur) {
  if (trouver(noeud) == nullptr) return false;
  const std::string b = balise(noeud);
  // Focus moves before the value is set and before any listener runs.
  if (b == "button" || b == "input" || b == "textarea") focaliser(noeud);
  if (evenement == "input" || evenement == "change") {
    noeuds_.at(noeud).proprietes.insert_or_assign("value", valeur);
  }
  // The propagation path is fixed before any listener runs, as in the browser.
  std::vector<Poignee> chemin;
  // With the file event the loop stops after the target, so only the target can receive it.
  for (Poignee p = noeud; p != AUCUN_NOEUD; p = parent(p)) {
    chemin.push_back(p);
    if (evenement == EVENEMENT_FICHIER) break;
  }
  // Stays true when a node listens even if no receiver is linked.
  bool recu = false;
  for (Poignee p : chemin) {
    if (!ecoute(p, evenement)) continue;
    recu = true;
    // A copy: the receiver may replace itself while it runs.
    const Recepteur recepteur = recepteur_;
    if (recepteur) {
      // Each listener reads its own value property. In the tests, the label gets "" while the
      // input gets "abc". A click always carries "", and the file event carries the file's text.
      const std::string v = evenement == "click" ? std::string() : propriete(p, "value");
      recepteur(p, evenement, evenement == EVENEMENT_FICHIER ? valeur : v);
    }
  }
  return recu;
}

}  // namespace vidu::essai
