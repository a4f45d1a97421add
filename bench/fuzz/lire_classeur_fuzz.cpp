// Fuzz target: any bytes given to `lire_classeur`, as either format, are refused with a sentence
// or read into a workbook that, once written, reads back with the same cells. The bytes also go
// in as content.xml of an .ods and as the sheet of an .xlsx, so that the XML readers are reached
// past the zip layer (whose checksums a mutation would break).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "classeur/archive.h"
#include "classeur/classeur.h"

namespace {

using namespace vidu::outil;

void exiger(bool condition) {
  if (!condition) __builtin_trap();
}

// Cells as they read: rows and sheets end at their last content (merged ranges may empty cells).
Classeur elague(Classeur c) {
  for (Feuille& f : c.feuilles) {
    for (auto& ligne : f.lignes) {
      while (!ligne.empty() && ligne.back().texte.empty()) ligne.pop_back();
    }
    while (!f.lignes.empty() && f.lignes.back().empty()) f.lignes.pop_back();
  }
  return c;
}

// A number's or a date's text may change through .xlsx (its value is stored, then shown
// shortest or in the writer's date format); the rest must not.
bool memes_cellules(const Classeur& a, const Classeur& b, Format format) {
  if (a.feuilles.size() != b.feuilles.size()) return false;
  for (std::size_t i = 0; i < a.feuilles.size(); ++i) {
    const Feuille& fa = a.feuilles[i];
    const Feuille& fb = b.feuilles[i];
    if (fa.nom != fb.nom || fa.masquee != fb.masquee || fa.lignes.size() != fb.lignes.size()) {
      return false;
    }
    for (std::size_t l = 0; l < fa.lignes.size(); ++l) {
      if (fa.lignes[l].size() != fb.lignes[l].size()) return false;
      for (std::size_t c = 0; c < fa.lignes[l].size(); ++c) {
        const Cellule& ca = fa.lignes[l][c];
        const Cellule& cb = fb.lignes[l][c];
        if (format == Format::Xlsx && ca.sorte != Sorte::Texte) continue;
        if (ca.texte != cb.texte) return false;
      }
    }
  }
  return true;
}

void lire(std::string_view octets, Format format) {
  const auto lu = lire_classeur(octets, format);
  if (!lu) {
    exiger(!lu.erreur().message.empty());
    return;
  }
  const Classeur classeur = elague(*lu);
  // Names or texts that a file may hold but a spreadsheet may not (a control character) are
  // refused on writing; anything else comes back.
  const auto ecrit = ecrire_classeur(classeur, format);
  if (!ecrit) return;
  const auto relu = lire_classeur(*ecrit, format);
  exiger(relu.ok());
  exiger(memes_cellules(classeur, elague(*relu), format));
}

std::string ods(std::string_view contenu) {
  return *ecrire_archive(
      {{.nom = "mimetype", .contenu = "x", .compresse = false},
       {.nom = "content.xml", .contenu = std::string(contenu), .compresse = false}});
}

std::string xlsx(std::string_view feuille) {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  return *ecrire_archive({
      {.nom = "_rels/.rels",
       .contenu = "<Relationships><Relationship Id=\"a\" Type=\"" + rel +
                  "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>",
       .compresse = false},
      {.nom = "xl/workbook.xml",
       .contenu =
           "<workbook xmlns:r=\"r\"><sheets><sheet name=\"F\" r:id=\"a\"/></sheets></workbook>",
       .compresse = false},
      {.nom = "xl/_rels/workbook.xml.rels",
       .contenu = "<Relationships><Relationship Id=\"a\" Type=\"" + rel +
                  "worksheet\" Target=\"f.xml\"/><Relationship Id=\"b\" Type=\"" + rel +
                  "sharedStrings\" Target=\"s.xml\"/></Relationships>",
       .compresse = false},
      {.nom = "xl/s.xml",
       .contenu = "<sst><si><t>a</t></si><si><r><t> b</t></r></si></sst>",
       .compresse = false},
      {.nom = "xl/f.xml", .contenu = std::string(feuille), .compresse = false},
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
  lire(octets, Format::Ods);
  lire(octets, Format::Xlsx);
  if (octets.starts_with("PK")) return 0;
  lire(ods(octets), Format::Ods);
  lire(xlsx(octets), Format::Xlsx);
  return 0;
}
