// graines_classeur DIR: writes a few workbooks (both formats) and the XML parts they hold, as
// seeds of the workbook reader's fuzz target.
#include <cstdio>
#include <fstream>
#include <string>

#include "classeur/archive.h"
#include "classeur/classeur.h"

using namespace vidu::outil;

namespace {

// The sample covers a titled sheet, an empty row, text with doubled spaces, a newline, a tab and
// XML special characters, a column width, a number cell, a styled input cell, an empty cell, and a
// hidden sheet whose name has an accented letter.
Classeur exemple() {
  Classeur c;
  c.feuilles.push_back({.nom = "Lisez-moi",
                        .lignes = {{{.texte = "Titre", .style = Style::Titre}},
                                   {},
                                   {{.texte = " a  b\nc\td"}, {.texte = "<&>"}}},
                        .largeurs = {3}});
  c.feuilles.push_back({.nom = "A1 6.0-6.3",
                        .lignes = {{{.texte = "Note", .style = Style::Entete}},
                                   {{.texte = "1", .sorte = Sorte::Nombre}, {.texte = "12-14"}},
                                   {{}, {.texte = "—", .style = Style::Saisie}}}});
  c.feuilles.push_back({.nom = "Édition", .masquee = true, .lignes = {{{.texte = "x"}}}});
  return c;
}

// The stream is a temporary, flushed and closed at the end of the statement; a failure to open is
// not reported.
void ecrire(const std::string& chemin, const std::string& octets) {
  std::ofstream(chemin, std::ios::binary) << octets;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : graines_classeur DOSSIER\n");
    return 2;
  }
  const std::string dossier = argv[1];
  // The results are dereferenced directly, so both writers must accept the sample.
  const std::string ods = *ecrire_classeur(exemple(), Format::Ods);
  const std::string xlsx = *ecrire_classeur(exemple(), Format::Xlsx);
  ecrire(dossier + "/classeur.ods", ods);
  ecrire(dossier + "/classeur.xlsx", xlsx);
  // The XML parts are taken back out of the written archives, giving seeds for the fuzz target's
  // inputs that it wraps in an archive itself.
  auto archive_ods = ArchiveLue::ouvrir(ods);
  ecrire(dossier + "/content.xml", **archive_ods->lire("content.xml"));
  auto archive_xlsx = ArchiveLue::ouvrir(xlsx);
  ecrire(dossier + "/sheet2.xml", **archive_xlsx->lire("xl/worksheets/sheet2.xml"));
  return 0;
}
