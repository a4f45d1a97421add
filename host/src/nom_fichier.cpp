#include "nom_fichier.h"

#include <cstddef>

namespace vidu::hote {

namespace {

constexpr std::size_t LONGUEUR_MAX = 200;
constexpr std::string_view REFUSES = "/\\:*?\"<>|";

bool refuse(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f || REFUSES.find(c) != std::string_view::npos;
}

bool aux_bords(char c) { return c == ' ' || c == '.'; }

}  // namespace

std::string nom_fichier_impression(std::string_view titre) {
  std::string nom;
  for (const char c : titre) nom += refuse(c) ? '-' : c;
  if (nom.size() > LONGUEUR_MAX) {
    std::size_t fin = LONGUEUR_MAX;
    // Back to the first byte of a character: never half of one.
    while (fin > 0 && (static_cast<unsigned char>(nom[fin]) & 0xC0) == 0x80) --fin;
    nom.resize(fin);
  }
  std::size_t debut = 0;
  while (debut < nom.size() && aux_bords(nom[debut])) ++debut;
  std::size_t fin = nom.size();
  while (fin > debut && aux_bords(nom[fin - 1])) --fin;
  nom = nom.substr(debut, fin - debut);
  return nom.empty() ? "VIDU-V" : nom;
}

std::string nom_sans_remplacer(std::string_view nom, std::string_view extension,
                               const std::function<bool(const std::string&)>& existe) {
  const std::string base(nom);
  if (!existe(base + std::string(extension))) return base;
  for (int n = 2; n <= 1000; ++n) {
    std::string autre = base + " (" + std::to_string(n) + ")";
    if (!existe(autre + std::string(extension))) return autre;
  }
  return base;
}

}  // namespace vidu::hote
