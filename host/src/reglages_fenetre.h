// The settings of the one window the application creates.
#pragma once

#include <string_view>

namespace vidu::hote {

struct Taille {
  int largeur;
  int hauteur;
};

struct Couleur {
  double rouge;
  double vert;
  double bleu;
};

struct ReglagesFenetre {
  std::string_view libelle;  // the window's name among the application's windows
  std::string_view titre;
  Taille taille_initiale;  // inner size, logical pixels
  Taille taille_minimale;
  Couleur fond;            // shown before the page paints, opaque
  std::string_view page;   // path of the first page among the embedded files
};

inline constexpr ReglagesFenetre FENETRE_PRINCIPALE = {
    .libelle = "main",
    .titre = "VIDU-V",
    .taille_initiale = {1280, 900},
    .taille_minimale = {900, 600},
    .fond = {0xf0 / 255.0, 0xf9 / 255.0, 0xff / 255.0},  // #f0f9ff
    .page = "/index.html",
};

}  // namespace vidu::hote
