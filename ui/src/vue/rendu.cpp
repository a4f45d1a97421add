#include "vue/rendu.h"

#include <algorithm>
#include <utility>

namespace vidu::vue {

namespace {

template <class V>
const V* chercher(const std::vector<std::pair<std::string, V>>& liste, std::string_view nom) {
  for (const auto& [n, v] : liste) {
    if (n == nom) return &v;
  }
  return nullptr;
}

}  // namespace

Rendu::Rendu(Dom& dom, Poignee montage, std::function<Noeud()> vue)
    : dom_(dom), vue_(std::move(vue)) {
  racine_.poignee = montage;
  dom_.relier([this](Poignee cible, std::string_view evenement, const std::string& valeur) {
    recevoir(cible, evenement, valeur);
  });
  redessiner();
}

Rendu::~Rendu() { dom_.relier({}); }

void Rendu::recevoir(Poignee cible, std::string_view evenement, const std::string& valeur) {
  // A handler or a patch may make the browser fire another event (a blur, a change): it runs
  // after the current one, against the tree that will then be drawn, and waits with a copy of
  // its value. An event that arrives while nothing runs is handled at once, its value not copied
  // (a chosen file's whole text).
  if (occupe_) {
    en_attente_.push_back(Evenement{cible, std::string(evenement), valeur});
    return;
  }
  occupe_ = true;
  traiter(cible, evenement, valeur);
  while (!en_attente_.empty()) {
    const Evenement e = std::move(en_attente_.front());
    en_attente_.pop_front();
    traiter(e.cible, e.nom, e.valeur);
  }
  occupe_ = false;
}

void Rendu::redessiner() {
  if (occupe_) return;  // the event being handled redraws when its handler returns
  occupe_ = true;
  dessiner();
  occupe_ = false;
}

void Rendu::dessiner() {
  a_focaliser_ = AUCUN_NOEUD;
  a_ouvrir_.clear();
  mettre_a_jour(racine_, vue_());
  // After the whole patch: the element must be in the document to open, or to take the focus
  // (which may be inside a dialog just opened).
  for (const Poignee p : a_ouvrir_) dom_.ouvrir_modale(p);
  if (a_focaliser_ != AUCUN_NOEUD) dom_.focaliser(a_focaliser_);
}

void Rendu::traiter(Poignee cible, std::string_view evenement, const std::string& valeur) {
  const Gestionnaire* g = trouver(racine_, cible, evenement);
  if (g == nullptr) return;
  // A copy: the handler must outlive the redrawing that replaces the tree holding it.
  Gestionnaire gestionnaire = *g;
  gestionnaire(valeur);
  // The value an input or change event carries is what its field now holds.
  const bool porte_la_valeur = evenement == "input" || evenement == "change";
  saisie_ = porte_la_valeur ? Saisie{cible, &valeur} : Saisie{};
  dessiner();
  saisie_ = {};
}

const Gestionnaire* Rendu::trouver(const Monte& m, Poignee cible, std::string_view evenement) {
  if (m.poignee == cible) return chercher(m.evenements, evenement);
  for (const Monte& enfant : m.enfants) {
    if (const Gestionnaire* g = trouver(enfant, cible, evenement)) return g;
  }
  return nullptr;
}

bool Rendu::meme_genre(const Monte& m, const Noeud& n) {
  return m.balise == n.balise && m.cle == n.cle;
}

Rendu::Monte Rendu::creer(Noeud&& n) {
  Monte m;
  m.balise = std::move(n.balise);
  m.cle = std::move(n.cle);
  if (m.balise.empty()) {
    m.texte = std::move(n.texte);
    m.poignee = dom_.creer_texte(m.texte);
    return m;
  }
  m.poignee = dom_.creer_element(m.balise);
  if (n.focus) a_focaliser_ = m.poignee;
  // Only when created: a dialog kept from one drawing to the next is already open.
  if (n.en_modale) a_ouvrir_.push_back(m.poignee);
  for (const auto& [nom, valeur] : n.attributs) dom_.definir_attribut(m.poignee, nom, valeur);
  m.attributs = std::move(n.attributs);
  m.enfants.reserve(n.enfants.size());
  for (Noeud& enfant : n.enfants) {
    m.enfants.push_back(creer(std::move(enfant)));
    dom_.inserer_enfant(m.poignee, m.enfants.back().poignee, AUCUN_NOEUD);
  }
  // After the children, so that a value can select one of them.
  for (const auto& [nom, valeur] : n.proprietes) dom_.definir_propriete(m.poignee, nom, valeur);
  m.proprietes = std::move(n.proprietes);
  appliquer_evenements(m, n);
  return m;
}

void Rendu::mettre_a_jour(Monte& m, Noeud&& n) {
  if (m.balise.empty() && n.balise.empty() && m.poignee != racine_.poignee) {
    if (m.texte != n.texte) {
      dom_.definir_texte(m.poignee, n.texte);
      m.texte = std::move(n.texte);
    }
    return;
  }
  if (n.focus) a_focaliser_ = m.poignee;
  appliquer_attributs(m, n);
  mettre_a_jour_enfants(m, std::move(n.enfants));
  // Only a property whose drawn value changed is written: the DOM keeps what the user typed
  // when a handler ignored the edit, and the caret stays where it is. Nor is the value the field
  // has just reported written back to it when the handler accepted it (a large paste would cross
  // into the page again, to be compared there with itself).
  for (auto& [nom, valeur] : n.proprietes) {
    const std::string* avant = chercher(m.proprietes, nom);
    if (avant != nullptr && *avant == valeur) continue;
    if (m.poignee == saisie_.cible && nom == "value" && *saisie_.valeur == valeur) continue;
    dom_.definir_propriete(m.poignee, nom, valeur);
  }
  m.proprietes = std::move(n.proprietes);
  appliquer_evenements(m, n);
}

void Rendu::appliquer_attributs(Monte& m, Noeud& n) {
  for (const auto& [nom, valeur] : n.attributs) {
    const std::string* avant = chercher(m.attributs, nom);
    if (avant == nullptr || *avant != valeur) dom_.definir_attribut(m.poignee, nom, valeur);
  }
  for (const auto& [nom, valeur] : m.attributs) {
    if (chercher(n.attributs, nom) == nullptr) dom_.retirer_attribut(m.poignee, nom);
  }
  m.attributs = std::move(n.attributs);
}

void Rendu::appliquer_evenements(Monte& m, Noeud& n) {
  // The DOM listens once per event name; only the C++ handlers change from one drawing to the next.
  for (std::size_t i = 0; i < n.evenements.size(); ++i) {
    const std::string& nom = n.evenements[i].first;
    bool deja_vu = false;
    for (std::size_t j = 0; j < i; ++j) deja_vu = deja_vu || n.evenements[j].first == nom;
    if (!deja_vu && chercher(m.evenements, nom) == nullptr) dom_.ecouter(m.poignee, nom);
  }
  for (std::size_t i = 0; i < m.evenements.size(); ++i) {
    const std::string& nom = m.evenements[i].first;
    bool deja_vu = false;
    for (std::size_t j = 0; j < i; ++j) deja_vu = deja_vu || m.evenements[j].first == nom;
    if (!deja_vu && chercher(n.evenements, nom) == nullptr) dom_.ne_plus_ecouter(m.poignee, nom);
  }
  m.evenements = std::move(n.evenements);
}

void Rendu::liberer(const Monte& m) {
  for (const Monte& enfant : m.enfants) liberer(enfant);
  dom_.liberer(m.poignee);
}

void Rendu::mettre_a_jour_enfants(Monte& parent, std::vector<Noeud>&& nouveaux) {
  std::vector<Monte>& anciens = parent.enfants;
  // Common head and tail first, so that a part appearing or vanishing in the middle (the message
  // area) is inserted or removed alone instead of shifting every sibling after it.
  std::size_t debut = 0;
  while (debut < anciens.size() && debut < nouveaux.size() &&
         meme_genre(anciens[debut], nouveaux[debut])) {
    ++debut;
  }
  std::size_t fin_a = anciens.size();
  std::size_t fin_n = nouveaux.size();
  while (fin_a > debut && fin_n > debut && meme_genre(anciens[fin_a - 1], nouveaux[fin_n - 1])) {
    --fin_a;
    --fin_n;
  }

  std::vector<Monte> resultat;
  resultat.reserve(nouveaux.size());
  for (std::size_t i = 0; i < debut; ++i) {
    mettre_a_jour(anciens[i], std::move(nouveaux[i]));
    resultat.push_back(std::move(anciens[i]));
  }
  const std::size_t communs = std::min(fin_a - debut, fin_n - debut);
  for (std::size_t k = 0; k < communs; ++k) {
    Monte& ancien = anciens[debut + k];
    Noeud& nouveau = nouveaux[debut + k];
    if (meme_genre(ancien, nouveau)) {
      mettre_a_jour(ancien, std::move(nouveau));
      resultat.push_back(std::move(ancien));
    } else {
      Monte m = creer(std::move(nouveau));
      dom_.remplacer_enfant(parent.poignee, m.poignee, ancien.poignee);
      liberer(ancien);
      resultat.push_back(std::move(m));
    }
  }
  for (std::size_t i = debut + communs; i < fin_a; ++i) {
    dom_.retirer_enfant(parent.poignee, anciens[i].poignee);
    liberer(anciens[i]);
  }
  const Poignee suivant = fin_a < anciens.size() ? anciens[fin_a].poignee : AUCUN_NOEUD;
  for (std::size_t i = debut + communs; i < fin_n; ++i) {
    Monte m = creer(std::move(nouveaux[i]));
    dom_.inserer_enfant(parent.poignee, m.poignee, suivant);
    resultat.push_back(std::move(m));
  }
  for (std::size_t i = fin_a; i < anciens.size(); ++i) {
    mettre_a_jour(anciens[i], std::move(nouveaux[fin_n + (i - fin_a)]));
    resultat.push_back(std::move(anciens[i]));
  }
  anciens = std::move(resultat);
}

}  // namespace vidu::vue
