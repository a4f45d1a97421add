/*
 * Tests ecrire_odt by reading back the archive it returns. The first test checks that each example
 * document gives the same bytes twice, that the mimetype entry comes first, and that the archive
 * holds exactly the four entries in order, all stored, all valid UTF-8 and well-formed XML. The
 * second test reads the first paragraph back the way a strict OpenDocument reader would and
 * compares it with the segments it was written from. To do that, premier_paragraphe unzips the
 * archive, parses content.xml and passes the first text:p to LecteurOdf.
 */
#include "document/odt.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <string>
#include <vector>

#include "commun/texte.h"
#include "essai/documents_exemples.h"
#include "essai/zip_lu.h"

namespace vidu::document {
namespace {

// parse_ws_pcdata keeps character data made only of white space, so a paragraph holding a single
// space still yields a node.
constexpr unsigned LECTURE = pugi::parse_default | pugi::parse_ws_pcdata;

TEST(EcrireOdt, PartiesStockeesBienFormeesEtStables) {
  const std::vector<std::string> attendus = {"mimetype", "META-INF/manifest.xml", "content.xml",
                                             "styles.xml"};
  for (const essai::DocumentExemple& exemple : essai::documents_exemples()) {
    SCOPED_TRACE(exemple.nom);
    const std::string odt = ecrire_odt(exemple.document);
    EXPECT_EQ(ecrire_odt(exemple.document), odt);
    // The type first, stored, without extra field: readable at a fixed offset.
    EXPECT_EQ(odt.substr(30, 47), "mimetypeapplication/vnd.oasis.opendocument.text");
    // 47 is the 8 bytes of the name "mimetype" plus the 39 bytes of the type, read right after the
    // 30-byte local header.
    const auto lues = essai::lire_zip(odt);
    ASSERT_TRUE(lues.has_value());
    std::vector<std::string> noms;
    for (const essai::EntreeLue& e : *lues) {
      SCOPED_TRACE(e.nom);
      noms.push_back(e.nom);
      EXPECT_EQ(e.methode, ZIP_CM_STORE);
      EXPECT_TRUE(utf8_valide(e.contenu));
      if (e.nom == "mimetype") continue;
      pugi::xml_document xml;
      const pugi::xml_parse_result r = xml.load_buffer(e.contenu.data(), e.contenu.size(), LECTURE);
      EXPECT_TRUE(r) << r.description() << " at " << r.offset;
    }
    EXPECT_EQ(noms, attendus);
  }
}

// An OpenDocument reader's text of a paragraph, at its strictest: white space in character data
// collapses to one space, none at the paragraph's start, after another or at its end; text:s,
// text:tab and text:line-break are what they stand for; bold spans between asterisks.
struct LecteurOdf {
  std::string texte;
  // True at the start, so leading white space gives nothing.
  bool espace_repliable = true;  // a literal space here would be dropped

  void lire(pugi::xml_node parent) {
    for (pugi::xml_node n : parent.children()) {
      const std::string_view nom = n.name();
      if (n.type() == pugi::node_pcdata) {
        for (char c : std::string_view(n.value())) {
          if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // A run of white space gives one space, and only after text; for example, "a \t b" as
            // character data reads as "a b".
            if (!espace_repliable) texte += ' ';
            espace_repliable = true;
          } else {
            texte += c;
            espace_repliable = false;
          }
        }
      } else if (nom == "text:s") {
        // text:c defaults to 1, and <text:s text:c="3"/> gives three spaces.
        texte.append(static_cast<std::size_t>(n.attribute("text:c").as_int(1)), ' ');
        espace_repliable = false;
      } else if (nom == "text:tab" || nom == "text:line-break") {
        texte += nom == "text:tab" ? '\t' : '\n';
        espace_repliable = false;
      } else if (nom == "text:span") {
        const bool gras = std::string_view(n.attribute("text:style-name").value()) == "Gras";
        if (gras) texte += '*';
        lire(n);
        if (gras) texte += '*';
      }
    }
  }
};

std::string premier_paragraphe(const std::string& odt) {
  const auto lues = essai::lire_zip(odt);
  if (!lues) return "(archive illisible)";
  pugi::xml_document xml;
  // Entry 2 is content.xml, by the order the first test checks.
  if (!xml.load_string((*lues)[2].contenu.c_str(), LECTURE)) return "(XML mal formé)";
  LecteurOdf lecteur;
  lecteur.lire(xml.select_node("//office:text/text:p").node());
  // A space collapsed at the end is dropped.
  std::string texte = lecteur.texte;
  // Only a space that came from trailing character data is dropped; a text:s at the end leaves
  // espace_repliable false.
  if (lecteur.espace_repliable && !texte.empty() && texte.back() == ' ') {
    const pugi::xml_node dernier = xml.select_node("//office:text/text:p").node().last_child();
    if (dernier.type() == pugi::node_pcdata) texte.pop_back();
  }
  return texte;
}

// The cases cover markup characters, runs of spaces at the edges and in the middle, tabs and line
// feeds, dropped controls, spaces on either side of a bold boundary, and a stray byte that must
// come back as U+FFFD.
TEST(EcrireOdt, TexteDesParagraphesMalgreLeRepliDesEspaces) {
  const struct {
    std::vector<Segment> segments;
    std::string attendu;
  } cas[] = {
      {{{"a & b <c> \"d\" 'e'"}}, "a & b <c> \"d\" 'e'"},
      {{{"  deux  espaces  "}}, "  deux  espaces  "},
      {{{" "}}, " "},
      {{{"a   b"}}, "a   b"},
      {{{"a\tb\nc\t\t"}}, "a\tb\nc\t\t"},
      {{{"a \t b"}}, "a \t b"},
      {{{"a\x01" "b\rc\x1F"}}, "abc"},
      {{{"a \r b"}}, "a  b"},
      {{{"gras ", true}, {" normal", false}}, "*gras * normal"},
      {{{"x ", false}, {" ", true}, {" y", false}}, "x * * y"},
      {{{"", true}, {"x", false}}, "**x"},
      {{{"é 👩‍👧 مرحبا שלום"}}, "é 👩‍👧 مرحبا שלום"},
      {{{"\xFF"}}, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::PrintToString(c.attendu));
    EXPECT_EQ(premier_paragraphe(ecrire_odt(Document{"", {Paragraphe{c.segments}}})), c.attendu);
  }
}

}  // namespace
}  // namespace vidu::document
