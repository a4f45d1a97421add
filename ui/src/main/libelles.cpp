#include "main/libelles.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vidu::app {

using vocabulaire::Indice;

std::string ecrire_ecart(double ecart) {
  // Tenths as an integer: the value is already rounded, this only removes the binary noise.
  const double dixiemes = std::round(ecart * 10.0);
  if (!std::isfinite(dixiemes) || std::fabs(dixiemes) > 1e15) return std::string(ABSENT);
  const auto n = static_cast<int64_t>(dixiemes);
  if (n == 0) return "0,0";
  const int64_t absolu = n < 0 ? -n : n;
  std::string texte = n < 0 ? "-" : "+";
  texte += std::to_string(absolu / 10);
  texte += ",";
  texte += std::to_string(absolu % 10);
  return texte;
}

std::string ecrire_intervalle(const normes::Intervalle& intervalle) {
  return std::to_string(intervalle[0]) + "\u2013" + std::to_string(intervalle[1]);
}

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

std::string_view libelle_significativite(vocabulaire::Significativite s) {
  static constexpr std::array<std::string_view, 5> TEXTES = {"non", "p<.15", "p<.10", "p<.05",
                                                             "p<.01"};
  return TEXTES[static_cast<std::size_t>(s)];
}

std::vector<vue::Noeud> texte_insecable(std::string_view texte) {
  constexpr std::string_view POURCENT = "95 %";
  constexpr std::string_view IC = "IC ";
  std::vector<vue::Noeud> noeuds;
  std::size_t debut = 0;
  for (std::size_t i = texte.find(POURCENT); i != std::string_view::npos;
       i = texte.find(POURCENT, i + POURCENT.size())) {
    const std::size_t unite =
        i >= debut + IC.size() && texte.substr(i - IC.size(), IC.size()) == IC ? i - IC.size() : i;
    if (unite > debut) noeuds.push_back(vue::txt(std::string(texte.substr(debut, unite - debut))));
    noeuds.push_back(
        vue::el("span")
            .classe("insecable")
            .enfant(vue::txt(std::string(texte.substr(unite, i + POURCENT.size() - unite)))));
    debut = i + POURCENT.size();
  }
  if (debut < texte.size() || noeuds.empty())
    noeuds.push_back(vue::txt(std::string(texte.substr(debut))));
  return noeuds;
}

}  // namespace vidu::app
