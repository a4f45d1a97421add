// Test build of the host: the same window code showing a page (the small test page or the real
// one), which reports what it sees through its document title. Each title is printed on a line
// of its own; the tests read them. Commands read from standard input, one a line, act on the
// page as a user would:
//   script <body of an async JavaScript function>  → "script: <result>" or "script-erreur: <why>"
//   imprimer <PDF file path>                        → "imprimé: ok" or "imprimé: <why>"
//   imprimer-sur <paper> <PDF file path>            the same on that paper ("iso_a4"…)
// Usage: vidu-v-essai [first page path, query allowed]
#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "essai/sonde.h"

namespace {

using vidu::essai::Pilote;

void ecrire_ligne(const std::string& ligne) {
  std::printf("%s\n", ligne.c_str());
  std::fflush(stdout);
}

void executer_commande(Pilote& pilote, const std::string& ligne) {
  const auto espace = ligne.find(' ');
  const std::string verbe = ligne.substr(0, espace);
  const std::string reste = espace == std::string::npos ? "" : ligne.substr(espace + 1);
  if (verbe == "script") {
    pilote.executer(reste, [](vidu::Resultat<std::string, std::string> r) {
      ecrire_ligne(r ? "script: " + *r : "script-erreur: " + r.erreur());
    });
  } else if (verbe == "imprimer" || verbe == "imprimer-sur") {
    std::string papier, chemin = reste;
    if (verbe == "imprimer-sur") {
      const auto e = reste.find(' ');
      papier = reste.substr(0, e);
      chemin = e == std::string::npos ? "" : reste.substr(e + 1);
    }
    pilote.imprimer(chemin, papier, [](std::optional<std::string> erreur) {
      ecrire_ligne("imprimé: " + erreur.value_or("ok"));
    });
  } else {
    ecrire_ligne("commande inconnue: " + verbe);
  }
}

struct Commandes {
  Pilote* pilote = nullptr;
  std::string tampon;
};

gboolean sur_entree(gint fd, GIOCondition, gpointer donnees) {
  auto& c = *static_cast<Commandes*>(donnees);
  char bloc[4096];
  const ssize_t n = read(fd, bloc, sizeof bloc);
  if (n <= 0) return G_SOURCE_REMOVE;
  c.tampon.append(bloc, static_cast<std::size_t>(n));
  for (std::size_t nl; (nl = c.tampon.find('\n')) != std::string::npos;) {
    const std::string ligne = c.tampon.substr(0, nl);
    c.tampon.erase(0, nl + 1);
    executer_commande(*c.pilote, ligne);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vidu::hote;
  using namespace vidu::essai;
  const std::string page = argc > 1 ? argv[1] : "";
  Commandes commandes;
  Sonde sonde;
  sonde.page = page;
  sonde.titre_change = [](std::string_view titre) {
    ecrire_ligne("titre: " + std::string(titre));
  };
  sonde.vue_creee = [&commandes](Pilote& pilote) {
    commandes.pilote = &pilote;
    g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), sur_entree,
                  &commandes);
  };
  const auto fin = lancer_fenetre_sondee(FENETRE_PRINCIPALE, page_embarquee(), sonde);
  if (!fin) {
    std::fprintf(stderr, "%s\n", message_d_echec(fin.erreur()).c_str());
    return 1;
  }
  return 0;
}
