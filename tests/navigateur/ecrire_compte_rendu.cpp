// Writes the report's file as the page makes it, natively, from a stored case file and norms:
// what a browser test compares the engine's download with, byte for byte.
//   ecrire_compte_rendu <dossier.json> <normes.json> <AAAA-MM-JJ> <odt|docx> <sortie>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "document/docx.h"
#include "document/odt.h"
#include "dossier/lecture.h"
#include "main/compte_rendu.h"
#include "main/etat.h"
#include "normes/lecture.h"

namespace {

std::string lire(const char* chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream texte;
  texte << f.rdbuf();
  return texte.str();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vidu;
  if (argc != 6) {
    std::fprintf(stderr, "usage : ecrire_compte_rendu <dossier.json> <normes.json> <date> <odt|docx> <sortie>\n");
    return 2;
  }
  auto dossier = dossier::lire_dossier(lire(argv[1]));
  auto normes = normes::lire_normes(lire(argv[2]));
  if (!dossier || !normes) {
    std::fprintf(stderr, "dossier ou normes refusés\n");
    return 1;
  }
  const dossier::Dossier& d = dossier->dossier;
  const app::Derives derives = app::deriver(d, &*normes);
  const document::Document doc =
      app::document_compte_rendu(app::rediger_compte_rendu(d, derives, argv[3]), d.compteRendu);
  const std::string format = argv[4];
  const std::string octets = format == "odt" ? document::ecrire_odt(doc) : document::ecrire_docx(doc);
  std::ofstream sortie(argv[5], std::ios::binary | std::ios::trunc);
  sortie << octets;
  return sortie ? 0 : 1;
}
