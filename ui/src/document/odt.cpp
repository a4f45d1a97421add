/*
 * Writes a Document as an OpenDocument text package. ecrire_odt builds the manifest, content.xml
 * and styles.xml and hands them to ecrire_zip after the mimetype entry. contenu() sends each block
 * through the ecrire_bloc overloads, which share one output string and a counter that gives each
 * table its own name. styles.xml holds the named styles the blocks use, the A4 page layout and the
 * page header. A reader collapses white space, so all text goes through ecrire_texte, which writes
 * as elements the spaces, tabs and line feeds that collapsing would lose.
 */
#include "document/odt.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "document/xml.h"
#include "document/zip.h"

namespace vidu::document {
namespace {

// The format expects this entry first in the package, and ecrire_odt lists it first.
constexpr std::string_view TYPE_MIME = "application/vnd.oasis.opendocument.text";
constexpr std::string_view DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view ESPACES =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "office:version=\"1.2\"";

// The manifest lists the package's media type and both XML parts; any part added to ecrire_odt
// must be listed here too.
constexpr std::string_view MANIFESTE =
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>";

// The heading styles keep with the next paragraph; bold comes from the common parent.
constexpr std::string_view STYLES_COMMUNS =
    "<office:styles>"
    "<style:default-style style:family=\"paragraph\"><style:text-properties fo:font-size=\"11pt\" "
    "fo:language=\"fr\" fo:country=\"FR\"/></style:default-style>"
    "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>"
    "<style:style style:name=\"Text_20_body\" style:display-name=\"Text body\" "
    "style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:class=\"text\">"
    "<style:paragraph-properties fo:margin-top=\"0cm\" fo:margin-bottom=\"0.21cm\"/></style:style>"
    "<style:style style:name=\"Heading\" style:family=\"paragraph\" "
    "style:parent-style-name=\"Standard\" style:next-style-name=\"Text_20_body\" "
    "style:class=\"text\"><style:paragraph-properties fo:margin-top=\"0.42cm\" "
    "fo:margin-bottom=\"0.21cm\" fo:keep-with-next=\"always\"/><style:text-properties "
    "fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"/>"
    "</style:style>"
    "<style:style style:name=\"Header\" style:family=\"paragraph\" "
    "style:parent-style-name=\"Standard\" style:class=\"extra\"/>"
    "<style:style style:name=\"Table_20_Contents\" style:display-name=\"Table Contents\" "
    "style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:class=\"extra\"/>"
    "<style:style style:name=\"Table_20_Heading\" style:display-name=\"Table Heading\" "
    "style:family=\"paragraph\" style:parent-style-name=\"Table_20_Contents\" "
    "style:class=\"extra\"><style:text-properties fo:font-weight=\"bold\" "
    "style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"/></style:style>";

// A4 portrait, 2 cm margins: 17 cm of text width, which the tables take whole.
constexpr std::string_view PAGE =
    "<office:automatic-styles><style:page-layout style:name=\"A4\">"
    "<style:page-layout-properties fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" "
    "style:print-orientation=\"portrait\" fo:margin-top=\"1.5cm\" fo:margin-bottom=\"2cm\" "
    "fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/><style:header-style>"
    "<style:header-footer-properties fo:min-height=\"0cm\" fo:margin-bottom=\"0.5cm\"/>"
    "</style:header-style></style:page-layout></office:automatic-styles>";

// These are the names that the block writers use (Tableau, Ligne, Cellule, Gras). keep-together
// stops a row from splitting across pages, and 17 cm is PAGE's text width.
constexpr std::string_view STYLES_AUTOMATIQUES =
    "<office:automatic-styles>"
    "<style:style style:name=\"Tableau\" style:family=\"table\"><style:table-properties "
    "style:width=\"17cm\" table:align=\"margins\"/></style:style>"
    "<style:style style:name=\"Ligne\" style:family=\"table-row\">"
    "<style:table-row-properties fo:keep-together=\"always\"/></style:style>"
    "<style:style style:name=\"Cellule\" style:family=\"table-cell\">"
    "<style:table-cell-properties fo:padding=\"0.1cm\" fo:border=\"0.5pt solid #000000\"/>"
    "</style:style>"
    "<style:style style:name=\"Gras\" style:family=\"text\"><style:text-properties "
    "fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"/>"
    "</style:style>"
    "</office:automatic-styles>";

// `n` spaces that white-space collapsing must keep.
void ecrire_espaces(std::string& s, std::size_t n) {
  if (n == 0) return;
  // One space writes <text:s/>, and three spaces write <text:s text:c="3"/>.
  s += n == 1 ? "<text:s/>" : "<text:s text:c=\"" + std::to_string(n) + "\"/>";
}

// A paragraph's text: a reader collapses white space, so tabs, line feeds and every space but
// the first of a run between two other characters are written as elements. Runs at either end
// are all elements, since what stands beyond them is not known here.
void ecrire_texte(std::string& s, std::string_view texte) {
  std::string echappe;
  // Escaping comes first, so every piece appended below is already escaped text.
  ecrire_texte_xml(echappe, texte);
  std::size_t debut = 0;
  // As in the .docx writer, the bound `<=` handles empty text and a trailing separator.
  while (debut <= echappe.size()) {
    const std::size_t fin = std::min(echappe.find_first_of("\t\n", debut), echappe.size());
    const std::string_view morceau(echappe.data() + debut, fin - debut);
    std::size_t i = 0;
    while (i < morceau.size()) {
      const std::size_t espaces = morceau.find(' ', i);
      // With no space left, the rest of the piece is written as it is.
      if (espaces == std::string_view::npos) {
        s += morceau.substr(i);
        break;
      }
      s += morceau.substr(i, espaces - i);
      const std::size_t apres = std::min(morceau.find_first_not_of(' ', espaces), morceau.size());
      const std::size_t n = apres - espaces;
      // A run of spaces at either end of a piece, including one next to a tab or line feed, is
      // written fully as elements. Between characters, "a   b" keeps one literal space and writes
      // <text:s text:c="2"/> for the other two.
      if (espaces == 0 || apres == morceau.size()) {
        ecrire_espaces(s, n);
      } else {
        s += ' ';
        ecrire_espaces(s, n - 1);
      }
      i = apres;
    }
    if (fin == echappe.size()) break;
    // Tab and line feed cannot survive collapsing as characters, so each becomes its own element.
    s += echappe[fin] == '\t' ? "<text:tab/>" : "<text:line-break/>";
    debut = fin + 1;
  }
}

void ecrire_paragraphe_simple(std::string& s, std::string_view style, std::string_view texte) {
  s += "<text:p text:style-name=\"";
  s += style;
  s += "\">";
  ecrire_texte(s, texte);
  s += "</text:p>";
}

// The unused counter lets contenu() call every overload the same way.
void ecrire_bloc(std::string& s, const Titre& titre, int&) {
  // The level is clamped to 1..3, and the same digit names the style and sets the outline level.
  const char niveau = static_cast<char>('0' + std::clamp(titre.niveau, 1, 3));
  s += "<text:h text:style-name=\"Heading_20_";
  s += niveau;
  s += "\" text:outline-level=\"";
  s += niveau;
  s += "\">";
  ecrire_texte(s, titre.texte);
  s += "</text:h>";
}

void ecrire_bloc(std::string& s, const Paragraphe& paragraphe, int&) {
  s += "<text:p text:style-name=\"Text_20_body\">";
  for (const Segment& segment : paragraphe.segments) {
    // Bold uses a span with the automatic style Gras; an empty bold segment writes an empty span.
    if (segment.gras) s += "<text:span text:style-name=\"Gras\">";
    ecrire_texte(s, segment.texte);
    if (segment.gras) s += "</text:span>";
  }
  s += "</text:p>";
}

void ecrire_ligne(std::string& s, const std::vector<std::string>& cellules, std::size_t colonnes,
                  std::string_view style) {
  s += "<table:table-row table:style-name=\"Ligne\">";
  for (std::size_t c = 0; c < colonnes; ++c) {
    s += "<table:table-cell table:style-name=\"Cellule\" office:value-type=\"string\">";
    // Missing cells are written empty, so every row has `colonnes` cells.
    ecrire_paragraphe_simple(s, style, c < cellules.size() ? cellules[c] : "");
    s += "</table:table-cell>";
  }
  s += "</table:table-row>";
}

// `numero` counts the tables, whose names must differ.
void ecrire_bloc(std::string& s, const Tableau& tableau, int& numero) {
  const std::size_t colonnes = nombre_colonnes(tableau);
  // A table with no cell is skipped without using a number, so the table names stay consecutive.
  if (colonnes == 0) return;
  s += "<table:table table:name=\"Tableau";
  // Pre-increment: the first table is named Tableau1.
  s += std::to_string(++numero);
  // A single column element, repeated `colonnes` times; no column is given a width of its own.
  s += "\" table:style-name=\"Tableau\"><table:table-column table:number-columns-repeated=\"";
  s += std::to_string(colonnes);
  // Rows inside table-header-rows are repeated by readers on each page the table spans.
  s += "\"/><table:table-header-rows>";
  ecrire_ligne(s, tableau.entete, colonnes, "Table_20_Heading");
  s += "</table:table-header-rows>";
  for (const auto& ligne : tableau.lignes) ecrire_ligne(s, ligne, colonnes, "Table_20_Contents");
  s += "</table:table>";
}

std::string contenu(const Document& document) {
  std::string s(DECLARATION);
  s += "<office:document-content ";
  s += ESPACES;
  s += '>';
  // The automatic styles must come before the body that refers to them.
  s += STYLES_AUTOMATIQUES;
  s += "<office:body><office:text>";
  // The counter starts again for each document, so table names depend only on its blocks.
  int tableaux = 0;
  for (const Bloc& bloc : document.blocs) {
    std::visit([&](const auto& b) { ecrire_bloc(s, b, tableaux); }, bloc);
  }
  s += "</office:text></office:body></office:document-content>";
  return s;
}

void ecrire_style_titre(std::string& s, char niveau, std::string_view taille) {
  s += "<style:style style:name=\"Heading_20_";
  s += niveau;
  s += "\" style:display-name=\"Heading ";
  s += niveau;
  s += "\" style:family=\"paragraph\" style:parent-style-name=\"Heading\" "
       "style:next-style-name=\"Text_20_body\" style:default-outline-level=\"";
  s += niveau;
  s += "\" style:class=\"text\"><style:paragraph-properties fo:keep-with-next=\"always\"/>"
       "<style:text-properties fo:font-size=\"";
  s += taille;
  s += "\" style:font-size-asian=\"";
  s += taille;
  s += "\" style:font-size-complex=\"";
  s += taille;
  s += "\"/></style:style>";
}

std::string styles(const Document& document) {
  std::string s(DECLARATION);
  s += "<office:document-styles ";
  s += ESPACES;
  s += '>';
  s += STYLES_COMMUNS;
  // Each level's size is set on its own style: 16, 14 and 12 pt. Bold and the margins come from
  // the parent style, Heading.
  ecrire_style_titre(s, '1', "16pt");
  ecrire_style_titre(s, '2', "14pt");
  ecrire_style_titre(s, '3', "12pt");
  s += "</office:styles>";
  // The master page Standard uses the A4 layout from PAGE, and the header it holds is shown on
  // every page.
  s += PAGE;
  s += "<office:master-styles><style:master-page style:name=\"Standard\" "
       "style:page-layout-name=\"A4\"><style:header>";
  // The header text also goes through ecrire_texte, so its spaces and tabs are kept.
  ecrire_paragraphe_simple(s, "Header", document.enTetePage);
  s += "</style:header></style:master-page></office:master-styles></office:document-styles>";
  return s;
}

std::string avec_declaration(std::string_view xml) {
  std::string s(DECLARATION);
  s += xml;
  return s;
}

}  // namespace

std::string ecrire_odt(const Document& document) {
  const std::string manifeste = avec_declaration(MANIFESTE);
  const std::string texte = contenu(document);
  const std::string feuille = styles(document);
  // mimetype is listed first, before the manifest and the two XML parts.
  const EntreeZip entrees[] = {
      {"mimetype", TYPE_MIME},
      {"META-INF/manifest.xml", manifeste},
      {"content.xml", texte},
      {"styles.xml", feuille},
  };
  return ecrire_zip(entrees);
}

}  // namespace vidu::document
