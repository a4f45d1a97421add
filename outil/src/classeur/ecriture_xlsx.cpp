// Writing an Office Open XML workbook: content types, relationships, the workbook, its styles and
// one part per sheet, texts as inline strings.
#include <charconv>
#include <cmath>

#include "classeur/dates.h"
#include "classeur/formats.h"
#include "classeur/xml.h"

namespace vidu::outil {
namespace {

constexpr const char* NS_PRINCIPAL = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* NS_RELATIONS =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* NS_PAQUET = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* TYPE_FEUILLE =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr const char* TYPE_STYLES =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr const char* TYPE_DOCUMENT =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";

// Characters of the default font per centimetre, as spreadsheets size a column.
constexpr double CARACTERES_PAR_CM = 96.0 / 2.54 / 7.0;

// Sheet i is stored as xl/worksheets/sheet(i+1).xml. The same path appears relative to xl/ in the
// workbook relationships, after "/xl/" in the content types and after "xl/" in the archive, so the
// three must agree.
std::string partie_feuille(std::size_t i) {
  return "worksheets/sheet" + std::to_string(i + 1) + ".xml";
}

void relation(pugi::xml_node racine, const std::string& id, const char* type,
              const std::string& cible) {
  pugi::xml_node r = racine.append_child("Relationship");
  r.append_attribute("Id") = id.c_str();
  r.append_attribute("Type") = type;
  r.append_attribute("Target") = cible.c_str();
}

std::string types_de_contenu(const Classeur& classeur) {
  pugi::xml_document d;
  pugi::xml_node t = d.append_child("Types");
  t.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
  // Default entries type every .rels and .xml part. Override entries give the workbook, the styles
  // and each sheet their own types.
  const auto defaut = [&](const char* extension, const char* type) {
    pugi::xml_node n = t.append_child("Default");
    n.append_attribute("Extension") = extension;
    n.append_attribute("ContentType") = type;
  };
  const auto propre = [&](const std::string& partie, const char* type) {
    pugi::xml_node n = t.append_child("Override");
    n.append_attribute("PartName") = partie.c_str();
    n.append_attribute("ContentType") = type;
  };
  defaut("rels", "application/vnd.openxmlformats-package.relationships+xml");
  defaut("xml", "application/xml");
  propre("/xl/workbook.xml",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
  propre("/xl/styles.xml",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
  for (std::size_t i = 0; i < classeur.feuilles.size(); ++i) {
    propre("/xl/" + partie_feuille(i),
           "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
  }
  return ecrire_xml(d);
}

std::string relations_paquet() {
  pugi::xml_document d;
  pugi::xml_node r = d.append_child("Relationships");
  r.append_attribute("xmlns") = NS_PAQUET;
  relation(r, "rId1", TYPE_DOCUMENT, "xl/workbook.xml");
  return ecrire_xml(d);
}

// Sheets take rId1 to rIdN in sheet order and styles take rIdN+1. classeur_xml cites rId(i+1) for
// sheet i, so both must number sheets the same way.
std::string relations_classeur(const Classeur& classeur) {
  pugi::xml_document d;
  pugi::xml_node r = d.append_child("Relationships");
  r.append_attribute("xmlns") = NS_PAQUET;
  for (std::size_t i = 0; i < classeur.feuilles.size(); ++i) {
    relation(r, "rId" + std::to_string(i + 1), TYPE_FEUILLE, partie_feuille(i));
  }
  relation(r, "rId" + std::to_string(classeur.feuilles.size() + 1), TYPE_STYLES, "styles.xml");
  return ecrire_xml(d);
}

std::string classeur_xml(const Classeur& classeur) {
  pugi::xml_document d;
  pugi::xml_node w = d.append_child("workbook");
  w.append_attribute("xmlns") = NS_PRINCIPAL;
  w.append_attribute("xmlns:r") = NS_RELATIONS;
  pugi::xml_node feuilles = w.append_child("sheets");
  for (std::size_t i = 0; i < classeur.feuilles.size(); ++i) {
    pugi::xml_node s = feuilles.append_child("sheet");
    s.append_attribute("name") = classeur.feuilles[i].nom.c_str();
    // sheetId counts from 1 in sheet order. A hidden sheet keeps its place and gains
    // state="hidden".
    s.append_attribute("sheetId") = static_cast<unsigned long long>(i + 1);
    if (classeur.feuilles[i].masquee) s.append_attribute("state") = "hidden";
    s.append_attribute("r:id") = ("rId" + std::to_string(i + 1)).c_str();
  }
  return ecrire_xml(d);
}

// A date's number format, day and month, and the cell format that shows it (after those of
// `Style`).
constexpr int FORMAT_DATE = 164;
constexpr const char* CODE_DATE = "dd/mm";
// Index 5 in cellXfs, right after the five entries indexed by Style. The xfs table below must keep
// the date entry there.
constexpr int XF_DATE = 5;

// The cell formats, in the order of `Style`: Normal, Titre (bold, larger), Entete (bold, grey
// ground, wrapped), Saisie (number format 49, "@": text), Paragraphe (wrapped, from the top);
// then the dates' format.
std::string styles() {
  pugi::xml_document d;
  pugi::xml_node s = d.append_child("styleSheet");
  s.append_attribute("xmlns") = NS_PRINCIPAL;
  pugi::xml_node nombres = s.append_child("numFmts");
  nombres.append_attribute("count") = 1;
  pugi::xml_node date = nombres.append_child("numFmt");
  date.append_attribute("numFmtId") = FORMAT_DATE;
  date.append_attribute("formatCode") = CODE_DATE;
  pugi::xml_node polices = s.append_child("fonts");
  polices.append_attribute("count") = 3;
  const struct {
    bool gras;
    int taille;
  } fontes[] = {{false, 10}, {true, 14}, {true, 10}};
  for (const auto& fonte : fontes) {
    pugi::xml_node f = polices.append_child("font");
    if (fonte.gras) f.append_child("b");
    f.append_child("sz").append_attribute("val") = fonte.taille;
    f.append_child("name").append_attribute("val") = "Liberation Sans";
  }
  // Fills 0 and 1 are the none and gray125 entries that readers expect first, so the solid grey
  // fill used by Entete has id 2.
  pugi::xml_node fonds = s.append_child("fills");
  fonds.append_attribute("count") = 3;
  fonds.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
  fonds.append_child("fill").append_child("patternFill").append_attribute("patternType") =
      "gray125";
  pugi::xml_node gris = fonds.append_child("fill").append_child("patternFill");
  gris.append_attribute("patternType") = "solid";
  gris.append_child("fgColor").append_attribute("rgb") = "FFDDDDDD";
  gris.append_child("bgColor").append_attribute("indexed") = 64;
  pugi::xml_node bordures = s.append_child("borders");
  bordures.append_attribute("count") = 1;
  pugi::xml_node bordure = bordures.append_child("border");
  for (const char* cote : {"left", "right", "top", "bottom", "diagonal"})
    bordure.append_child(cote);
  pugi::xml_node base = s.append_child("cellStyleXfs");
  base.append_attribute("count") = 1;
  pugi::xml_node xf0 = base.append_child("xf");
  for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"}) xf0.append_attribute(a) = 0;
  pugi::xml_node formats = s.append_child("cellXfs");
  // count must equal the six xfs entries. Their order must follow Style's values, because
  // feuille_xml uses static_cast<int>(style) as the index.
  formats.append_attribute("count") = 6;
  const struct {
    int format, police, fond;
    bool renvoi;
  } xfs[] = {{0, 0, 0, false},  {0, 1, 0, false}, {0, 2, 2, true},
             {49, 0, 0, false}, {0, 0, 0, true},  {FORMAT_DATE, 0, 0, false}};
  // The apply flags are written only where an entry departs from id 0. renvoi adds top alignment
  // with text wrapping.
  for (const auto& x : xfs) {
    pugi::xml_node xf = formats.append_child("xf");
    xf.append_attribute("numFmtId") = x.format;
    xf.append_attribute("fontId") = x.police;
    xf.append_attribute("fillId") = x.fond;
    xf.append_attribute("borderId") = 0;
    xf.append_attribute("xfId") = 0;
    if (x.format != 0) xf.append_attribute("applyNumberFormat") = 1;
    if (x.police != 0) xf.append_attribute("applyFont") = 1;
    if (x.fond != 0) xf.append_attribute("applyFill") = 1;
    if (x.renvoi) {
      xf.append_attribute("applyAlignment") = 1;
      pugi::xml_node alignement = xf.append_child("alignment");
      alignement.append_attribute("vertical") = "top";
      alignement.append_attribute("wrapText") = 1;
    }
  }
  pugi::xml_node noms = s.append_child("cellStyles");
  noms.append_attribute("count") = 1;
  pugi::xml_node normal = noms.append_child("cellStyle");
  normal.append_attribute("name") = "Normal";
  normal.append_attribute("xfId") = 0;
  normal.append_attribute("builtinId") = 0;
  return ecrire_xml(d);
}

bool est_nombre(const std::string& texte) {
  double x = 0;
  const auto [fin, code] = std::from_chars(texte.data(), texte.data() + texte.size(), x);
  return code == std::errc{} && fin == texte.data() + texte.size() && std::isfinite(x);
}

std::string largeur(double cm) {
  char tampon[32];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, cm * CARACTERES_PAR_CM,
                               std::chars_format::fixed, 2);
  return std::string(tampon, r.ptr);
}

std::string feuille_xml(const Feuille& f) {
  pugi::xml_document d;
  pugi::xml_node w = d.append_child("worksheet");
  w.append_attribute("xmlns") = NS_PRINCIPAL;
  w.append_attribute("xmlns:r") = NS_RELATIONS;
  if (!f.largeurs.empty()) {
    pugi::xml_node colonnes = w.append_child("cols");
    for (std::size_t i = 0; i < f.largeurs.size(); ++i) {
      pugi::xml_node c = colonnes.append_child("col");
      c.append_attribute("min") = static_cast<unsigned long long>(i + 1);
      c.append_attribute("max") = static_cast<unsigned long long>(i + 1);
      c.append_attribute("width") = largeur(f.largeurs[i]).c_str();
      c.append_attribute("customWidth") = 1;
    }
  }
  pugi::xml_node donnees = w.append_child("sheetData");
  for (std::size_t l = 0; l < f.lignes.size(); ++l) {
    // Empty rows are left out, but the r attribute keeps l + 1, so the rows after them stay in
    // place.
    if (f.lignes[l].empty()) continue;
    pugi::xml_node row = donnees.append_child("row");
    row.append_attribute("r") = static_cast<unsigned long long>(l + 1);
    for (std::size_t c = 0; c < f.lignes[l].size(); ++c) {
      const Cellule& cellule = f.lignes[l][c];
      // A blank cell with a style is still written, as a styled cell with no value. Blank Normal
      // cells are left out.
      if (cellule.texte.empty() && cellule.style == Style::Normal) continue;
      pugi::xml_node x = row.append_child("c");
      x.append_attribute("r") = reference_cellule(l, c).c_str();
      // A date cell whose ISO value parses is written as a number shown with XF_DATE, which
      // replaces its own style. "1900-03-01T12:00:00" becomes v = 61.5.
      const auto serie = cellule.sorte == Sorte::Date && !cellule.texte.empty()
                             ? serie_de_date(cellule.valeur)
                             : std::nullopt;
      if (serie) {
        x.append_attribute("s") = XF_DATE;
      } else if (cellule.style != Style::Normal) {
        x.append_attribute("s") = static_cast<int>(cellule.style);
      }
      if (cellule.texte.empty()) continue;
      if (serie) {
        char tampon[32];
        // The shortest text that reads back as the same double.
        const auto r = std::to_chars(tampon, tampon + sizeof tampon, *serie);
        x.append_child("v").text() = std::string(tampon, r.ptr).c_str();
        continue;
      }
      // With no t attribute the value reads as a number. Text that is not a finite double, such as
      // "1,5", falls through to an inline string.
      if (cellule.sorte == Sorte::Nombre && est_nombre(cellule.texte)) {
        x.append_child("v").text() = cellule.texte.c_str();
        continue;
      }
      x.append_attribute("t") = "inlineStr";
      pugi::xml_node t = x.append_child("is").append_child("t");
      // Keeps leading and trailing spaces in the string.
      t.append_attribute("xml:space") = "preserve";
      t.text() = cellule.texte.c_str();
    }
  }
  return ecrire_xml(d);
}

}  // namespace

Resultat<std::string, ErreurClasseur> ecrire_xlsx(const Classeur& classeur) {
  // The fixed parts come first, then one part per sheet, in the order that the relationship ids
  // and sheetIds use.
  std::vector<ElementArchive> elements = {
      {.nom = "[Content_Types].xml", .contenu = types_de_contenu(classeur)},
      {.nom = "_rels/.rels", .contenu = relations_paquet()},
      {.nom = "xl/workbook.xml", .contenu = classeur_xml(classeur)},
      {.nom = "xl/_rels/workbook.xml.rels", .contenu = relations_classeur(classeur)},
      {.nom = "xl/styles.xml", .contenu = styles()},
  };
  for (std::size_t i = 0; i < classeur.feuilles.size(); ++i) {
    elements.push_back(
        {.nom = "xl/" + partie_feuille(i), .contenu = feuille_xml(classeur.feuilles[i])});
  }
  return ecrire_archive(elements);
}

}  // namespace vidu::outil
