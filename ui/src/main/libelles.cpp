/*
 * Turns the core's index vocabulary and texts into view wording; texte_insecable walks each "95 %"
 * in turn, emitting the text before it as a plain node and the match as an "insecable" span.
 */
#include "main/libelles.h"

namespace vidu::app {

using vocabulaire::Indice;

std::string libelle_indice(Indice indice) {
  std::string texte(code(indice));
  texte += " \u2014 ";
  texte += nom(indice);
  if (!table(indice).empty()) {
    texte += " (";
    texte += table(indice);
    texte += ")";
  }
  return texte;
}

std::vector<vue::Noeud> texte_insecable(std::string_view texte) {
  constexpr std::string_view POURCENT = "95 %";
  constexpr std::string_view IC = "IC ";
  std::vector<vue::Noeud> noeuds;
  std::size_t debut = 0;
  for (std::size_t i = texte.find(POURCENT); i != std::string_view::npos;
       i = texte.find(POURCENT, i + POURCENT.size())) {
    // "IC " is taken only from text after the previous match, so "95 %95 %" gives two spans; in
    // "IC 95 %", i is 3 and the span starts at 0.
    const std::size_t unite =
        i >= debut + IC.size() && texte.substr(i - IC.size(), IC.size()) == IC ? i - IC.size() : i;
    if (unite > debut) noeuds.push_back(vue::txt(std::string(texte.substr(debut, unite - debut))));
    noeuds.push_back(
        vue::el("span")
            .classe("insecable")
            .enfant(vue::txt(std::string(texte.substr(unite, i + POURCENT.size() - unite)))));
    debut = i + POURCENT.size();
  }
  // An empty text, or one with no match, still yields one plain node.
  if (debut < texte.size() || noeuds.empty())
    noeuds.push_back(vue::txt(std::string(texte.substr(debut))));
  return noeuds;
}

}  // namespace vidu::app
