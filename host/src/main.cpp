// VIDU-V: the desktop window that shows the embedded page.
#include <cstdio>

#include "fenetre.h"

int main() {
  using namespace vidu::hote;
  const auto fin = lancer_fenetre(FENETRE_PRINCIPALE, page_embarquee());
  if (!fin) {
    std::fprintf(stderr, "%s\n", message_d_echec(fin.erreur()).c_str());
    return 1;
  }
  return 0;
}
