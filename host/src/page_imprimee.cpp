#include "page_imprimee.h"

#include <cmath>

namespace vidu::hote {

TaillePage taille_page_imprimee(double largeur_pt, double hauteur_pt) {
  // WebKit lays out pages a little wider than the printable area, as other browsers do.
  constexpr float ELARGISSEMENT = 1.25F;
  const auto largeur = static_cast<float>(largeur_pt);
  const auto hauteur = static_cast<float>(hauteur_pt);
  if (!(largeur > 0) || !(hauteur > 0)) return {};
  const float rapport = hauteur / largeur;
  const float mise_en_page = std::floor(largeur * ELARGISSEMENT);
  return {mise_en_page, std::floor(mise_en_page * rapport)};
}

}  // namespace vidu::hote
