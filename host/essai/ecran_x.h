// Test helper: what an X client sees of the host's windows, and what a window manager would do.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vidu::essai {

struct Dimensions {
  int largeur = 0;
  int hauteur = 0;
  bool operator==(const Dimensions&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Dimensions& t) {
  return o << t.largeur << " × " << t.hauteur;
}
inline std::ostream& operator<<(std::ostream& o, const std::optional<Dimensions>& t) {
  return t ? o << *t : o << "aucune";
}

struct Pixel {
  unsigned char r, v, b;
};

class EcranX {
 public:
  EcranX();  // opens $DISPLAY; `ouvert()` says whether it worked
  EcranX(const EcranX&) = delete;
  EcranX& operator=(const EcranX&) = delete;
  ~EcranX();
  [[nodiscard]] bool ouvert() const { return d_ != nullptr; }

  // The mapped top-level windows of process `pid`, menus and tooltips aside.
  std::vector<Window> fenetres_visibles(int pid);
  std::string titre(Window w);
  Dimensions taille(Window w);
  // The minimum size the window asks of the window manager (WM_NORMAL_HINTS), if any.
  std::optional<Dimensions> taille_minimale(Window w);
  void redimensionner(Window w, Dimensions t);
  // What a window manager sends when the user clicks the close button.
  void demander_fermeture(Window w);
  // The window's pixels, row by row; empty when it cannot be read. With `hauteur_max`, only
  // the top rows, up to that many (`t` then gives the rows read).
  std::vector<Pixel> capture(Window w, Dimensions& t, int hauteur_max = 0);

  // A user's keyboard and mouse (XTest). The keyboard goes to `w` from now on.
  void donner_focus(Window w);
  // Presses then releases keys named as X keysyms, joined by "+": "Control_L+p", "Escape".
  void touches(const std::string& combinaison);
  // Types printable ASCII text.
  void taper(const std::string& texte);
  // Clicks `bouton` (1 left, 3 right) at (x, y) inside `w`.
  void cliquer(Window w, int x, int y, unsigned bouton);

 private:
  Display* d_ = nullptr;
};

// Writes pixels as a PNG file; false on failure.
bool ecrire_png(const std::vector<Pixel>& pixels, Dimensions t, const std::string& chemin);

}  // namespace vidu::essai
