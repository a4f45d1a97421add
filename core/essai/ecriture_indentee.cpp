/*
 * Writes a JSON value into one growing string by recursion, each nested level indented two spaces
 * further; the public entry starts at level zero and returns the text. Scalars go inline, while
 * arrays and objects put one element or member per line, with object members sorted by key.
 */
#include "essai/ecriture_indentee.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "json/ecrivain.h"

namespace vidu::essai {

namespace {

using json::Valeur;

void ecrire(std::string& sortie, const Valeur& v, std::size_t niveau) {
  const std::string marge(2 * niveau, ' ');
  const std::string dedans(2 * (niveau + 1), ' ');
  if (v.est_nul()) {
    sortie += "null";
  } else if (const bool* b = std::get_if<bool>(&v.v)) {
    sortie += *b ? "true" : "false";
  } else if (const json::Nombre* n = std::get_if<json::Nombre>(&v.v)) {
    sortie += n->texte;
  } else if (const std::string* s = std::get_if<std::string>(&v.v)) {
    json::ecrire_chaine(sortie, *s);
  } else if (const Valeur::Tableau* t = std::get_if<Valeur::Tableau>(&v.v)) {
    if (t->empty()) {
      sortie += "[]";
      return;
    }
    sortie += "[\n";
    for (std::size_t i = 0; i < t->size(); ++i) {
      sortie += dedans;
      ecrire(sortie, (*t)[i], niveau + 1);
      sortie += i + 1 < t->size() ? ",\n" : "\n";
    }
    // The closing bracket uses the parent's margin, while elements used one level more: at level 1
    // elements get 4 spaces and ']' gets 2.
    sortie += marge + "]";
  } else {
    const Valeur::Objet& objet = std::get<Valeur::Objet>(v.v);
    if (objet.empty()) {
      sortie += "{}";
      return;
    }
    // Sorting pointers leaves the object itself untouched, and stable_sort keeps repeated keys in
    // their stored order.
    std::vector<const json::Membre*> ordre;
    for (const json::Membre& m : objet) ordre.push_back(&m);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [](const json::Membre* x, const json::Membre* y) { return x->cle < y->cle; });
    sortie += "{\n";
    for (std::size_t i = 0; i < ordre.size(); ++i) {
      sortie += dedans;
      json::ecrire_chaine(sortie, ordre[i]->cle);
      sortie += ": ";
      ecrire(sortie, ordre[i]->valeur, niveau + 1);
      sortie += i + 1 < ordre.size() ? ",\n" : "\n";
    }
    sortie += marge + "}";
  }
}

}  // namespace

std::string ecrire_indente(const Valeur& v) {
  std::string sortie;
  ecrire(sortie, v, 0);
  return sortie;
}

}  // namespace vidu::essai
