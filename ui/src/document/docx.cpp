/*
 * Writes a Document as a .docx package. ecrire_docx builds each XML part as a string and hands the
 * six parts, in a fixed order, to ecrire_zip. The body part sends each block through the
 * ecrire_bloc overloads, which all append WordprocessingML to one shared output string. It ends
 * with a section that points to the header part by the relationship id rId2. The styles part
 * defines the style ids that the blocks name (Heading1..Heading3, Header, TableContents), so the
 * relationship constants, styles() and corps() must stay in step.
 */
#include "document/docx.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "document/xml.h"
#include "document/zip.h"

namespace vidu::document {
namespace {

constexpr std::string_view DECLARATION =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view ESPACE_W =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
constexpr std::string_view ESPACE_R =
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// A4 portrait in twentieths of a point, 2.5 cm margins: the width tables share.
constexpr int LARGEUR_PAGE = 11906;
constexpr int HAUTEUR_PAGE = 16838;
constexpr int MARGE = 1417;
// 11906 − 2 × 1417 = 9072 twentieths of a point of text width, shared evenly by a table's columns.
constexpr int LARGEUR_TEXTE = LARGEUR_PAGE - 2 * MARGE;

// Parts ending in .rels or .xml get a default type, and the three word parts are overridden by
// name; any part that ecrire_docx adds must be covered here.
constexpr std::string_view TYPES =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
    "</Types>";

constexpr std::string_view RELATIONS_PAQUET =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "</Relationships>";

// rId2 is the id that corps() writes in its headerReference; the two must match.
constexpr std::string_view RELATIONS_DOCUMENT =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/styles\" Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/header\" Target=\"header1.xml\"/>"
    "</Relationships>";

// The three heading styles differ only by their level and size (half-points).
void ecrire_style_titre(std::string& s, int niveau, std::string_view taille) {
  // Callers pass only 1, 2 or 3, so '0' + niveau is one digit and the style id comes out as
  // Heading1..Heading3.
  const char chiffre = static_cast<char>('0' + niveau);
  s += "<w:style w:type=\"paragraph\" w:styleId=\"Heading";
  s += chiffre;
  s += "\"><w:name w:val=\"heading ";
  s += chiffre;
  s += "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:uiPriority w:val=\"9\"/>"
       "<w:qFormat/><w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before=\"240\" "
       "w:after=\"120\"/><w:outlineLvl w:val=\"";
  // Outline levels count from 0, so Heading1 gets 0 and Heading3 gets 2.
  s += static_cast<char>('0' + niveau - 1);
  s += "\"/></w:pPr><w:rPr><w:b/><w:bCs/><w:sz w:val=\"";
  s += taille;
  s += "\"/><w:szCs w:val=\"";
  s += taille;
  s += "\"/></w:rPr></w:style>";
}

std::string styles() {
  std::string s(DECLARATION);
  s += "<w:styles ";
  s += ESPACE_W;
  // Default runs are 22 half-points (11 pt) in French, and every paragraph is followed by 120
  // twentieths (6 pt) of space.
  s += "><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>"
       "<w:lang w:val=\"fr-FR\" w:eastAsia=\"fr-FR\"/></w:rPr></w:rPrDefault>"
       "<w:pPrDefault><w:pPr><w:spacing w:after=\"120\"/></w:pPr></w:pPrDefault>"
       "</w:docDefaults>"
       "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
       "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>";
  // Sizes are in half-points: 32, 28 and 24 give 16, 14 and 12 pt.
  ecrire_style_titre(s, 1, "32");
  ecrire_style_titre(s, 2, "28");
  ecrire_style_titre(s, 3, "24");
  // Header and TableContents drop the space after a paragraph, so the page header and the table
  // cells stay tight.
  s += "<w:style w:type=\"paragraph\" w:styleId=\"Header\"><w:name w:val=\"header\"/>"
       "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:style>"
       "<w:style w:type=\"paragraph\" w:styleId=\"TableContents\">"
       "<w:name w:val=\"Table Contents\"/><w:basedOn w:val=\"Normal\"/>"
       "<w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:style>"
       "</w:styles>";
  return s;
}

// A run's text: tab and line feed as their own elements, every space kept.
void ecrire_texte_run(std::string& s, std::string_view texte) {
  // The text is split after escaping, so each piece appended below is already escaped text.
  std::string echappe;
  ecrire_texte_xml(echappe, texte);
  std::size_t debut = 0;
  // The bound `<=` lets empty text and a trailing separator end cleanly. For example, "a\tb" gives
  // w:t "a", then w:tab, then w:t "b", then stop.
  while (debut <= echappe.size()) {
    const std::size_t fin = std::min(echappe.find_first_of("\t\n", debut), echappe.size());
    // An empty piece (text that starts with a separator, or two separators in a row) writes no
    // w:t.
    if (fin > debut) {
      // Without preserve, leading, trailing and doubled spaces would be dropped when the document
      // is read.
      s += "<w:t xml:space=\"preserve\">";
      s.append(echappe, debut, fin - debut);
      s += "</w:t>";
    }
    if (fin == echappe.size()) break;
    s += echappe[fin] == '\t' ? "<w:tab/>" : "<w:br/>";
    debut = fin + 1;
  }
}

void ecrire_run(std::string& s, std::string_view texte, bool gras) {
  // Empty text writes no run at all, so an empty bold segment leaves no trace.
  if (texte.empty()) return;
  // w:bCs makes complex-script text bold as well.
  s += gras ? "<w:r><w:rPr><w:b/><w:bCs/></w:rPr>" : "<w:r>";
  ecrire_texte_run(s, texte);
  s += "</w:r>";
}

// One paragraph of one run, in `style` when not empty.
void ecrire_paragraphe_simple(std::string& s, std::string_view style, std::string_view texte,
                              bool gras) {
  s += "<w:p>";
  // With no pStyle, the paragraph takes the default style, Normal.
  if (!style.empty()) {
    s += "<w:pPr><w:pStyle w:val=\"";
    s += style;
    s += "\"/></w:pPr>";
  }
  ecrire_run(s, texte, gras);
  s += "</w:p>";
}

void ecrire_bloc(std::string& s, const Titre& titre) {
  // The array has no terminator, so `sizeof` gives exactly the 8 characters of the id. The level
  // is clamped, so level 0 becomes Heading1 and level 5 becomes Heading3.
  const char style[] = {'H', 'e', 'a', 'd', 'i', 'n', 'g',
                        static_cast<char>('0' + std::clamp(titre.niveau, 1, 3))};
  ecrire_paragraphe_simple(s, std::string_view(style, sizeof style), titre.texte, false);
}

void ecrire_bloc(std::string& s, const Paragraphe& paragraphe) {
  // A paragraph whose segments are all empty still writes a w:p, which shows as an empty line.
  s += "<w:p>";
  for (const Segment& segment : paragraphe.segments) ecrire_run(s, segment.texte, segment.gras);
  s += "</w:p>";
}

void ecrire_ligne(std::string& s, const std::vector<std::string>& cellules, std::size_t colonnes,
                  std::string_view largeur, bool entete) {
  // cantSplit keeps each row on one page; tblHeader on the first row repeats it on each page.
  s += entete ? "<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>"
              : "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
  for (std::size_t c = 0; c < colonnes; ++c) {
    s += "<w:tc><w:tcPr><w:tcW w:w=\"";
    s += largeur;
    s += "\" w:type=\"dxa\"/></w:tcPr>";
    // Missing cells are written empty, so every row has `colonnes` cells; header cells are bold.
    ecrire_paragraphe_simple(s, "TableContents", c < cellules.size() ? cellules[c] : "", entete);
    s += "</w:tc>";
  }
  s += "</w:tr>";
}

void ecrire_bloc(std::string& s, const Tableau& tableau) {
  const std::size_t colonnes = nombre_colonnes(tableau);
  // A table with no cell writes no w:tbl, and this check also keeps the division below from being
  // by zero.
  if (colonnes == 0) return;
  // Integer division: 3 columns get 3024 each, and 5 columns get 1814 each, which leaves 2
  // twentieths unused.
  const std::string largeur = std::to_string(LARGEUR_TEXTE / static_cast<int>(colonnes));
  s += "<w:tbl><w:tblPr><w:tblW w:w=\"";
  s += std::to_string(LARGEUR_TEXTE);
  s += "\" w:type=\"dxa\"/><w:tblBorders>";
  for (std::string_view bord : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    s += "<w:";
    s += bord;
    s += " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
  }
  // The fixed layout keeps the grid widths whatever the content; the cell margins are 85
  // twentieths on each side.
  s += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/><w:tblCellMar>"
       "<w:left w:w=\"85\" w:type=\"dxa\"/><w:right w:w=\"85\" w:type=\"dxa\"/>"
       "</w:tblCellMar></w:tblPr><w:tblGrid>";
  for (std::size_t c = 0; c < colonnes; ++c) {
    s += "<w:gridCol w:w=\"";
    s += largeur;
    s += "\"/>";
  }
  s += "</w:tblGrid>";
  ecrire_ligne(s, tableau.entete, colonnes, largeur, true);
  for (const auto& ligne : tableau.lignes) ecrire_ligne(s, ligne, colonnes, largeur, false);
  s += "</w:tbl>";
}

std::string corps(const Document& document) {
  std::string s(DECLARATION);
  s += "<w:document ";
  s += ESPACE_W;
  s += ' ';
  s += ESPACE_R;
  s += "><w:body>";
  const std::vector<Bloc>& blocs = document.blocs;
  for (std::size_t i = 0; i < blocs.size(); ++i) {
    // std::visit calls the ecrire_bloc overload that matches the block's type.
    std::visit([&s](const auto& b) { ecrire_bloc(s, b); }, blocs[i]);
    // Two tables in a row would merge into one, and a body must not end with a table: an empty
    // paragraph after a table in those two places only.
    const bool tableau = std::holds_alternative<Tableau>(blocs[i]);
    if (tableau && (i + 1 == blocs.size() || std::holds_alternative<Tableau>(blocs[i + 1]))) {
      s += "<w:p/>";
    }
  }
  // The section properties must close the body; they set A4 portrait with equal margins and place
  // the header and footer 709 twentieths from the edge.
  s += "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/><w:pgSz w:w=\"";
  s += std::to_string(LARGEUR_PAGE);
  s += "\" w:h=\"";
  s += std::to_string(HAUTEUR_PAGE);
  s += "\" w:orient=\"portrait\"/><w:pgMar w:top=\"";
  s += std::to_string(MARGE);
  s += "\" w:right=\"";
  s += std::to_string(MARGE);
  s += "\" w:bottom=\"";
  s += std::to_string(MARGE);
  s += "\" w:left=\"";
  s += std::to_string(MARGE);
  s += "\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
  return s;
}

std::string entete(const Document& document) {
  std::string s(DECLARATION);
  s += "<w:hdr ";
  s += ESPACE_W;
  s += '>';
  // An empty page header still gives the header part one paragraph, with no run.
  ecrire_paragraphe_simple(s, "Header", document.enTetePage, false);
  s += "</w:hdr>";
  return s;
}

std::string avec_declaration(std::string_view xml) {
  std::string s(DECLARATION);
  s += xml;
  return s;
}

}  // namespace

std::string ecrire_docx(const Document& document) {
  const std::string types = avec_declaration(TYPES);
  const std::string relations = avec_declaration(RELATIONS_PAQUET);
  const std::string relations_document = avec_declaration(RELATIONS_DOCUMENT);
  const std::string texte = corps(document);
  const std::string feuille = styles();
  const std::string haut = entete(document);
  // The test expects this exact order, starting with [Content_Types].xml.
  const EntreeZip entrees[] = {
      {"[Content_Types].xml", types},
      {"_rels/.rels", relations},
      {"word/document.xml", texte},
      {"word/styles.xml", feuille},
      {"word/header1.xml", haut},
      {"word/_rels/document.xml.rels", relations_document},
  };
  return ecrire_zip(entrees);
}

}  // namespace vidu::document
