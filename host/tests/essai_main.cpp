// Test build of the host: the same window code showing the small test page, which reports what
// it sees through its document title. Each title is printed on a line of its own; the tests
// read them. Usage: vidu-v-essai [first page path, query allowed]
#include <cstdio>
#include <string>

#include "fenetre.h"

int main(int argc, char** argv) {
  using namespace vidu::hote;
  const std::string page = argc > 1 ? argv[1] : "";
  Sonde sonde;
  sonde.page = page;
  sonde.titre_change = [](std::string_view titre) {
    std::printf("titre: %.*s\n", static_cast<int>(titre.size()), titre.data());
    std::fflush(stdout);
  };
  const auto fin = lancer_fenetre(FENETRE_PRINCIPALE, page_embarquee(), &sonde);
  if (!fin) {
    std::fprintf(stderr, "%s\n", message_d_echec(fin.erreur()).c_str());
    return 1;
  }
  return 0;
}
