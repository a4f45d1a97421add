// The size of one printed page as the page lays it out, which the page needs to cut its sheet
// into pages itself (WebKitGTK repeats no header on a new page).
#pragma once

namespace vidu::hote {

// One printed page's content box in CSS pixels.
struct TaillePage {
  float largeur = 0;
  float hauteur = 0;
};

// The page box that WebKit lays a document out in for a printable area of `largeur_pt` by
// `hauteur_pt` points: a quarter wider than the printable width in points, whole pixels, and
// the area's ratio, whole pixels; computed in single precision, as WebKit does. The print scale
// plays no part: WebKit lays the pages out, forced breaks included, at 100 %, and only then
// slices them at the scaled height.
[[nodiscard]] TaillePage taille_page_imprimee(double largeur_pt, double hauteur_pt);

}  // namespace vidu::hote
