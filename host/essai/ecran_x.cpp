/*
 * Drives an X display for tests and benchmarks. It finds a process's top-level windows by their
 * _NET_WM_PID, reads their title, size and minimum size, resizes and focuses them, and asks them
 * to close. It also captures their pixels and sends synthetic keys and clicks through the XTest
 * extension. Every method uses the one connection opened in the constructor from the DISPLAY
 * environment and closed in the destructor. A process-wide error handler turns X errors into quiet
 * request failures.
 */
#include "essai/ecran_x.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <thread>

namespace vidu::essai {

namespace {

// Windows come and go while they are looked at (GTK creates and destroys helper windows): a
// request about a window that has just gone fails, and that failure must not end the test.
int ignorer_erreur(Display*, XErrorEvent*) { return 0; }

}  // namespace

// XOpenDisplay(nullptr) reads DISPLAY; d_ stays null when no display answers, and the error
// handler is installed for the whole process either way.
EcranX::EcranX() : d_(XOpenDisplay(nullptr)) { XSetErrorHandler(ignorer_erreur); }

EcranX::~EcranX() {
  if (d_ != nullptr) XCloseDisplay(d_);
}

std::vector<Window> EcranX::fenetres_visibles(int pid) {
  std::vector<Window> r;
  Window racine = 0, parent = 0;
  Window* enfants = nullptr;
  unsigned n = 0;
  // Only direct children of the root window are examined, so nested windows are never returned.
  if (d_ == nullptr || !XQueryTree(d_, DefaultRootWindow(d_), &racine, &parent, &enfants, &n)) {
    return r;
  }
  const Atom atome_pid = XInternAtom(d_, "_NET_WM_PID", False);
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    // Menus and tooltips (override-redirect) are not windows of their own.
    if (!XGetWindowAttributes(d_, enfants[i], &a) || a.map_state != IsViewable ||
        a.override_redirect) {
      continue;
    }
    Atom type = 0;
    int format = 0;
    unsigned long nombre = 0, restant = 0;
    unsigned char* valeur = nullptr;
    // One 32-bit item is asked for as CARDINAL; Xlib hands format-32 data back as unsigned long,
    // hence the cast below.
    if (XGetWindowProperty(d_, enfants[i], atome_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &nombre, &restant, &valeur) == Success &&
        valeur != nullptr) {
      if (nombre == 1 && static_cast<int>(*reinterpret_cast<unsigned long*>(valeur)) == pid) {
        r.push_back(enfants[i]);
      }
      XFree(valeur);
    }
  }
  // The children list is freed even when no window matched; XFree is only skipped when XQueryTree
  // returned none.
  if (enfants != nullptr) XFree(enfants);
  return r;
}

std::string EcranX::titre(Window w) {
  const Atom nom = XInternAtom(d_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d_, "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long nombre = 0, restant = 0;
  unsigned char* valeur = nullptr;
  std::string r;
  // The length 1024 is counted in 32-bit units, so titles up to 4096 bytes are read; for 8-bit
  // UTF8_STRING data, nombre is the byte count.
  if (XGetWindowProperty(d_, w, nom, 0, 1024, False, utf8, &type, &format, &nombre, &restant,
                         &valeur) == Success &&
      valeur != nullptr) {
    r.assign(reinterpret_cast<char*>(valeur), nombre);
    XFree(valeur);
  }
  return r;
}

Dimensions EcranX::taille(Window w) {
  // XSync first makes the server handle pending requests, such as a resize just sent, before the
  // size is read.
  XSync(d_, False);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d_, w, &a)) return {};
  return {a.width, a.height};
}

std::optional<Dimensions> EcranX::taille_minimale(Window w) {
  XSizeHints indications;
  long fournis = 0;
  // No hints, or hints without PMinSize, both give none.
  if (!XGetWMNormalHints(d_, w, &indications, &fournis) || (indications.flags & PMinSize) == 0) {
    return std::nullopt;
  }
  return Dimensions{indications.min_width, indications.min_height};
}

void EcranX::redimensionner(Window w, Dimensions t) {
  XResizeWindow(d_, w, static_cast<unsigned>(t.largeur), static_cast<unsigned>(t.hauteur));
  XSync(d_, False);
}

// Sends the WM_DELETE_WINDOW protocol message a window manager would send, so the program closes
// through its own handler rather than being destroyed.
void EcranX::demander_fermeture(Window w) {
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d_, w, False, NoEventMask, &e);
  XSync(d_, False);
}

std::vector<Pixel> EcranX::capture(Window w, Dimensions& t, int hauteur_max) {
  t = taille(w);
  // The height is capped, so a caller can read only the top rows, and t reports the size actually
  // captured.
  if (hauteur_max > 0 && t.hauteur > hauteur_max) t.hauteur = hauteur_max;
  std::vector<Pixel> r;
  if (t.largeur <= 0 || t.hauteur <= 0) return r;
  XImage* image = XGetImage(d_, w, 0, 0, static_cast<unsigned>(t.largeur),
                            static_cast<unsigned>(t.hauteur), AllPlanes, ZPixmap);
  if (image == nullptr) return r;
  r.reserve(static_cast<std::size_t>(t.largeur) * static_cast<std::size_t>(t.hauteur));
  // When the image is 32 bits per pixel, little-endian, with 8-bit masks, each pixel sits in
  // memory as blue, green, red, unused and is read directly; any other layout goes through
  // XGetPixel.
  const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                      image->green_mask == 0xff00 && image->blue_mask == 0xff &&
                      image->byte_order == LSBFirst;
  for (int y = 0; y < t.hauteur; ++y) {
    const auto* ligne = reinterpret_cast<const unsigned char*>(image->data) +
                        static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
    for (int x = 0; x < t.largeur; ++x) {
      if (direct) {  // B, G, R, unused
        const unsigned char* p = ligne + 4 * x;
        r.push_back({p[2], p[1], p[0]});
        continue;
      }
      const unsigned long p = XGetPixel(image, x, y);
      r.push_back({static_cast<unsigned char>((p & image->red_mask) >> 16),
                   static_cast<unsigned char>((p & image->green_mask) >> 8),
                   static_cast<unsigned char>(p & image->blue_mask)});
    }
  }
  // The returned pixels are row-major, largeur × hauteur of the capped size; the result is empty
  // when the window has no area or XGetImage fails.
  XDestroyImage(image);
  return r;
}

void EcranX::donner_focus(Window w) {
  XRaiseWindow(d_, w);
  XSetInputFocus(d_, w, RevertToParent, CurrentTime);
  XSync(d_, False);
}

namespace {

// Presses (or releases) the key of `symbole`, with Shift when the symbol is on the shifted level.
void presser(Display* d, KeySym symbole, bool bas) {
  const KeyCode code = XKeysymToKeycode(d, symbole);
  if (code == 0) return;
  // Shift is needed when the symbol is not on level 0 of its key but is on level 1; for a keymap
  // where the a key gives a then A, typing A presses Shift.
  const bool maj = XkbKeycodeToKeysym(d, code, 0, 0) != symbole &&
                   XkbKeycodeToKeysym(d, code, 0, 1) == symbole;
  const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
  // Shift goes down before the key on the press call and comes up after the key on the release
  // call, so it wraps the key.
  if (maj && bas) XTestFakeKeyEvent(d, shift, True, CurrentTime);
  XTestFakeKeyEvent(d, code, bas ? True : False, CurrentTime);
  if (maj && !bas) XTestFakeKeyEvent(d, shift, False, CurrentTime);
  XSync(d, False);
  // GTK reads the events in its own time: without a pause, fast keys can be merged.
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

}  // namespace

void EcranX::touches(const std::string& combinaison) {
  std::vector<KeySym> symboles;
  // Searching for '+' from debut + 1 makes each segment at least one character long, so a '+' just
  // after a separator becomes part of the next name.
  for (std::size_t debut = 0; debut <= combinaison.size();) {
    const auto plus = combinaison.find('+', debut + 1);
    const auto fin = plus == std::string::npos ? combinaison.size() : plus;
    symboles.push_back(XStringToKeysym(combinaison.substr(debut, fin - debut).c_str()));
    debut = fin + 1;
  }
  for (const KeySym s : symboles) presser(d_, s, true);
  // Keys are released in reverse order, so modifiers pressed first stay held until the last key is
  // up.
  for (auto s = symboles.rbegin(); s != symboles.rend(); ++s) presser(d_, *s, false);
}

void EcranX::taper(const std::string& texte) {
  for (const char c : texte) {
    // Printable ASCII keysyms are the characters' own codes.
    const auto symbole = static_cast<KeySym>(static_cast<unsigned char>(c));
    presser(d_, symbole, true);
    presser(d_, symbole, false);
  }
}

void EcranX::cliquer(Window w, int x, int y, unsigned bouton) {
  int rx = 0, ry = 0;
  Window enfant = 0;
  // XTest motion is in screen coordinates, so the window-relative point is translated to the root
  // window first.
  XTranslateCoordinates(d_, w, DefaultRootWindow(d_), x, y, &rx, &ry, &enfant);
  // Screen -1 tells XTest to use the current screen; the pauses give the toolkit time to see the
  // move, then the press, before the release.
  XTestFakeMotionEvent(d_, -1, rx, ry, CurrentTime);
  XSync(d_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(d_, bouton, True, CurrentTime);
  XSync(d_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(d_, bouton, False, CurrentTime);
  XSync(d_, False);
}

bool ecrire_png(const std::vector<Pixel>& pixels, Dimensions t, const std::string& chemin) {
  if (pixels.empty()) return false;
  // The vector's memory is wrapped without copying, as 8-bit RGB rows of largeur × 3 bytes with no
  // alpha; the pixbuf is released after saving, and empty input or a failed save gives false.
  GdkPixbuf* image = gdk_pixbuf_new_from_data(
      reinterpret_cast<const guchar*>(pixels.data()), GDK_COLORSPACE_RGB, FALSE, 8, t.largeur,
      t.hauteur, t.largeur * 3, nullptr, nullptr);
  const bool ok = gdk_pixbuf_save(image, chemin.c_str(), "png", nullptr, nullptr);
  g_object_unref(image);
  return ok;
}

}  // namespace vidu::essai
