// Writing an OpenDocument spreadsheet: mimetype first and stored, the manifest, the named cell
// styles in styles.xml, the sheets in content.xml.
#include <charconv>
#include <cmath>
#include <map>

#include "classeur/dates.h"
#include "classeur/formats.h"
#include "classeur/xml.h"

namespace vidu::outil {
namespace {

constexpr const char* TYPE_MIME = "application/vnd.oasis.opendocument.spreadsheet";

// Called for both the styles.xml and content.xml roots, so each declares every prefix the element
// names below use.
void espaces_de_noms(pugi::xml_node racine) {
  racine.append_attribute("xmlns:office") = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
  racine.append_attribute("xmlns:style") = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
  racine.append_attribute("xmlns:text") = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
  racine.append_attribute("xmlns:table") = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
  racine.append_attribute("xmlns:fo") =
      "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
  racine.append_attribute("xmlns:number") = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
  racine.append_attribute("office:version") = "1.2";
}

// Lists the package root with the spreadsheet media type and the two XML parts that ecrire_ods
// writes. Only the root entry carries a version.
std::string manifeste() {
  pugi::xml_document d;
  pugi::xml_node m = d.append_child("manifest:manifest");
  m.append_attribute("xmlns:manifest") = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
  m.append_attribute("manifest:version") = "1.2";
  const auto entree = [&](const char* chemin, const char* type) {
    pugi::xml_node e = m.append_child("manifest:file-entry");
    e.append_attribute("manifest:full-path") = chemin;
    if (std::string_view(chemin) == "/") e.append_attribute("manifest:version") = "1.2";
    e.append_attribute("manifest:media-type") = type;
  };
  entree("/", TYPE_MIME);
  entree("content.xml", "text/xml");
  entree("styles.xml", "text/xml");
  return ecrire_xml(d);
}

// Each named cell style inherits from "Default", which styles() appends before any of them.
pugi::xml_node style_cellule(pugi::xml_node styles, const char* nom) {
  pugi::xml_node s = styles.append_child("style:style");
  s.append_attribute("style:name") = nom;
  s.append_attribute("style:family") = "table-cell";
  s.append_attribute("style:parent-style-name") = "Default";
  return s;
}

// Titre: bold and larger; Entete: bold on a grey ground, wrapped; Paragraphe: wrapped; Saisie: shown as text, so that what is
// typed there stays text (the data style holds only the text's content); Date: a date cell's.
std::string styles() {
  pugi::xml_document d;
  pugi::xml_node racine = d.append_child("office:document-styles");
  espaces_de_noms(racine);
  pugi::xml_node styles = racine.append_child("office:styles");
  // A data style holding only text-content shows what is typed as text. Saisie refers to it by the
  // name "Texte".
  pugi::xml_node texte = styles.append_child("number:text-style");
  texte.append_attribute("style:name") = "Texte";
  texte.append_child("number:text-content");
  // Day and month, as « 14/12 ».
  pugi::xml_node jour_mois = styles.append_child("number:date-style");
  jour_mois.append_attribute("style:name") = "JourMois";
  // "long" asks for a two-digit day and month, as in the "dd/mm" code of the .xlsx writer.
  jour_mois.append_child("number:day").append_attribute("number:style") = "long";
  jour_mois.append_child("number:text").text() = "/";
  jour_mois.append_child("number:month").append_attribute("number:style") = "long";
  pugi::xml_node defaut = styles.append_child("style:style");
  defaut.append_attribute("style:name") = "Default";
  defaut.append_attribute("style:family") = "table-cell";
  pugi::xml_node titre = style_cellule(styles, "Titre").append_child("style:text-properties");
  titre.append_attribute("fo:font-size") = "14pt";
  titre.append_attribute("fo:font-weight") = "bold";
  pugi::xml_node entete = style_cellule(styles, "Entete");
  pugi::xml_node fond = entete.append_child("style:table-cell-properties");
  fond.append_attribute("fo:background-color") = "#dddddd";
  fond.append_attribute("fo:wrap-option") = "wrap";
  fond.append_attribute("style:vertical-align") = "top";
  entete.append_child("style:text-properties").append_attribute("fo:font-weight") = "bold";
  style_cellule(styles, "Saisie").append_attribute("style:data-style-name") = "Texte";
  style_cellule(styles, "Date").append_attribute("style:data-style-name") = "JourMois";
  pugi::xml_node paragraphe =
      style_cellule(styles, "Paragraphe").append_child("style:table-cell-properties");
  paragraphe.append_attribute("fo:wrap-option") = "wrap";
  paragraphe.append_attribute("style:vertical-align") = "top";
  return ecrire_xml(d);
}

// Normal maps to no name, so its cells get no table:style-name attribute.
const char* nom_style(Style style) {
  switch (style) {
    case Style::Titre: return "Titre";
    case Style::Entete: return "Entete";
    case Style::Saisie: return "Saisie";
    case Style::Paragraphe: return "Paragraphe";
    case Style::Normal: break;
  }
  return nullptr;
}

// One line of a cell's text as a paragraph: a tab as <text:tab/>, and every space that white-space
// collapsing would lose (at either end, or after another) as <text:s/>.
void ecrire_paragraphe(pugi::xml_node cellule, std::string_view ligne) {
  pugi::xml_node p = cellule.append_child("text:p");
  std::string courant;
  const auto vider = [&] {
    if (!courant.empty()) p.append_child(pugi::node_pcdata).set_value(courant.c_str());
    courant.clear();
  };
  std::size_t i = 0;
  while (i < ligne.size()) {
    if (ligne[i] == '\t') {
      vider();
      p.append_child("text:tab");
      ++i;
      continue;
    }
    if (ligne[i] != ' ') {
      courant += ligne[i++];
      continue;
    }
    // Traced on "a   b": the run of three spaces lies between words, so one plain space stays in
    // the text and the other two become <text:s text:c="2"/>.
    std::size_t fin = i;
    while (fin < ligne.size() && ligne[fin] == ' ') ++fin;
    // Spaces at either end of the line or beside a tab are not between words, so every one of them
    // is written as <text:s/>.
    const bool entre_mots =
        i > 0 && fin < ligne.size() && ligne[i - 1] != '\t' && ligne[fin] != '\t';
    std::size_t a_coder = fin - i;
    if (entre_mots) {
      courant += ' ';
      --a_coder;
    }
    if (a_coder > 0) {
      vider();
      pugi::xml_node s = p.append_child("text:s");
      // text:c is written only for more than one space, one being its default.
      if (a_coder > 1) s.append_attribute("text:c") = static_cast<unsigned long long>(a_coder);
    }
    i = fin;
  }
  vider();
}

// The whole string must parse as a finite double. "1,5" stops at the comma and "inf" is not
// finite, so such cells are written as strings.
bool est_nombre(const std::string& texte) {
  double x = 0;
  const auto [fin, code] = std::from_chars(texte.data(), texte.data() + texte.size(), x);
  return code == std::errc{} && fin == texte.data() + texte.size() && std::isfinite(x);
}

void ecrire_cellule(pugi::xml_node rangee, const Cellule& c) {
  pugi::xml_node cellule = rangee.append_child("table:table-cell");
  // A date cell is written as a date only when its text is not empty and its ISO value parses.
  // Otherwise it keeps its own style and goes through the number or string branches.
  const bool date = c.sorte == Sorte::Date && !c.texte.empty() && serie_de_date(c.valeur);
  if (const char* style = date ? "Date" : nom_style(c.style)) {
    cellule.append_attribute("table:style-name") = style;
  }
  // An empty cell keeps its style but gets no value type and no paragraph.
  if (c.texte.empty()) return;
  if (date) {
    cellule.append_attribute("office:value-type") = "date";
    cellule.append_attribute("office:date-value") = c.valeur.c_str();
  } else if (c.sorte == Sorte::Nombre && est_nombre(c.texte)) {
    cellule.append_attribute("office:value-type") = "float";
    // The value is the cell's text as it stands, in the dot-decimal form that from_chars accepted.
    cellule.append_attribute("office:value") = c.texte.c_str();
  } else {
    cellule.append_attribute("office:value-type") = "string";
  }
  // Each '\n'-separated line becomes its own text:p. A trailing newline adds a final empty
  // paragraph.
  std::size_t debut = 0;
  for (;;) {
    const std::size_t fin = c.texte.find('\n', debut);
    ecrire_paragraphe(cellule, std::string_view(c.texte).substr(debut, fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
}

// Three decimals: 2.5 gives "2.500cm". Widths that are equal at this precision share one column
// style.
std::string largeur_cm(double cm) {
  char tampon[32];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, cm, std::chars_format::fixed, 3);
  return std::string(tampon, r.ptr) + "cm";
}

std::string contenu(const Classeur& classeur) {
  pugi::xml_document d;
  pugi::xml_node racine = d.append_child("office:document-content");
  espaces_de_noms(racine);
  pugi::xml_node automatiques = racine.append_child("office:automatic-styles");
  // One column style per width, named in the order widths first appear.
  std::map<std::string, std::string> styles_colonnes;
  for (const Feuille& f : classeur.feuilles) {
    for (double cm : f.largeurs) {
      const std::string largeur = largeur_cm(cm);
      if (styles_colonnes.contains(largeur)) continue;
      const std::string nom = "co" + std::to_string(styles_colonnes.size() + 1);
      styles_colonnes[largeur] = nom;
      pugi::xml_node s = automatiques.append_child("style:style");
      s.append_attribute("style:name") = nom.c_str();
      s.append_attribute("style:family") = "table-column";
      s.append_child("style:table-column-properties").append_attribute("style:column-width") =
          largeur.c_str();
    }
  }
  // ta1 shows a table and ta2 hides it. Each sheet picks one by masquee.
  for (const char* nom : {"ta1", "ta2"}) {
    pugi::xml_node s = automatiques.append_child("style:style");
    s.append_attribute("style:name") = nom;
    s.append_attribute("style:family") = "table";
    s.append_child("style:table-properties").append_attribute("table:display") =
        std::string_view(nom) == "ta1" ? "true" : "false";
  }
  pugi::xml_node tableur = racine.append_child("office:body").append_child("office:spreadsheet");
  for (const Feuille& f : classeur.feuilles) {
    pugi::xml_node table = tableur.append_child("table:table");
    table.append_attribute("table:name") = f.nom.c_str();
    table.append_attribute("table:style-name") = f.masquee ? "ta2" : "ta1";
    // Looks each width up again by its rounded text, which the first loop has already inserted.
    for (double cm : f.largeurs) {
      table.append_child("table:table-column").append_attribute("table:style-name") =
          styles_colonnes[largeur_cm(cm)].c_str();
    }
    // A sheet with no widths still gets one column, and a sheet with no rows one row with one
    // cell, so every table has at least one column and one row.
    if (f.largeurs.empty()) table.append_child("table:table-column");
    for (const auto& ligne : f.lignes) {
      pugi::xml_node rangee = table.append_child("table:table-row");
      for (const Cellule& c : ligne) ecrire_cellule(rangee, c);
      // An empty row still gets one cell.
      if (ligne.empty()) rangee.append_child("table:table-cell");
    }
    if (f.lignes.empty()) table.append_child("table:table-row").append_child("table:table-cell");
  }
  return ecrire_xml(d);
}

}  // namespace

Resultat<std::string, ErreurClasseur> ecrire_ods(const Classeur& classeur) {
  // content.xml is the only part built from the workbook. The manifest and styles.xml are the same
  // for every workbook.
  return ecrire_archive({
      {.nom = "mimetype", .contenu = TYPE_MIME, .compresse = false},
      {.nom = "META-INF/manifest.xml", .contenu = manifeste()},
      {.nom = "styles.xml", .contenu = styles()},
      {.nom = "content.xml", .contenu = contenu(classeur)},
  });
}

}  // namespace vidu::outil
