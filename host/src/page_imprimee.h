// The size of one printed page as the page lays it out, which the page needs to cut its sheet
// into pages itself (WebKitGTK repeats no header on a new page).
#pragma once

namespace vidu::hote {

// One printed page's content box in CSS pixels.
struct TaillePage {
  float largeur = 0;
  float hauteur = 0;
};

// The page box that WebKit lays a document out in for printable areas of `largeur_pt` by
// `hauteur_pt` points at the print scale `echelle` (1 for 100 %): the layout is a quarter wider
// than the printable width in points, whole pixels, and a page keeps the area's ratio, whole
// pixels, then grows as the scale shrinks (a page at 50 % holds twice as much). Computed in
// single precision, as WebKit does.
[[nodiscard]] TaillePage taille_page_imprimee(double largeur_pt, double hauteur_pt,
                                              double echelle);

}  // namespace vidu::hote
