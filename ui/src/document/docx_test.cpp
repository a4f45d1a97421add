/*
 * Checks the .docx writer by reading its output back with libzip and pugixml instead of the
 * writer's own zip code. Each sample document must give the same bytes on two runs and hold the
 * six parts in order, each stored uncompressed, in valid UTF-8 and well-formed. A lone paragraph's
 * runs must read back with their text, tabs, line breaks and bold.
 */
#include "document/docx.h"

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

// parse_ws_pcdata keeps text nodes made only of white space, so a w:t holding only spaces is read
// back.
constexpr unsigned LECTURE = pugi::parse_default | pugi::parse_ws_pcdata;

TEST(EcrireDocx, PartiesStockeesBienFormeesEtStables) {
  const std::vector<std::string> attendus = {
      "[Content_Types].xml", "_rels/.rels",      "word/document.xml",
      "word/styles.xml",     "word/header1.xml", "word/_rels/document.xml.rels"};
  for (const essai::DocumentExemple& exemple : essai::documents_exemples()) {
    SCOPED_TRACE(exemple.nom);
    const std::string docx = ecrire_docx(exemple.document);
    // A second write must give the same bytes as the first.
    EXPECT_EQ(ecrire_docx(exemple.document), docx);
    const auto lues = essai::lire_zip(docx);
    ASSERT_TRUE(lues.has_value());
    std::vector<std::string> noms;
    for (const essai::EntreeLue& e : *lues) {
      SCOPED_TRACE(e.nom);
      noms.push_back(e.nom);
      // ZIP_CM_STORE: every part is stored, not compressed.
      EXPECT_EQ(e.methode, ZIP_CM_STORE);
      EXPECT_TRUE(utf8_valide(e.contenu));
      pugi::xml_document xml;
      const pugi::xml_parse_result r = xml.load_buffer(e.contenu.data(), e.contenu.size(), LECTURE);
      EXPECT_TRUE(r) << r.description() << " at " << r.offset;
    }
    EXPECT_EQ(noms, attendus);
  }
}

// The first paragraph's runs as a reader sees them: w:t texts, w:tab as a tab, w:br as a line
// feed, bold runs between asterisks.
std::string premier_paragraphe(const std::string& docx) {
  const auto lues = essai::lire_zip(docx);
  if (!lues) return "(archive illisible)";
  pugi::xml_document xml;
  // Entry 2 is word/document.xml, in the order the first test checks.
  if (!xml.load_string((*lues)[2].contenu.c_str(), LECTURE)) return "(XML mal formé)";
  std::string texte;
  // Only the runs of the first body paragraph are read; the documents built below hold just one.
  for (pugi::xml_node r : xml.select_node("//w:body/w:p").node().children("w:r")) {
    const bool gras = r.child("w:rPr").child("w:b");
    if (gras) texte += '*';
    for (pugi::xml_node n : r.children()) {
      const std::string_view nom = n.name();
      if (nom == "w:t") texte += n.text().get();
      if (nom == "w:tab") texte += '\t';
      if (nom == "w:br") texte += '\n';
    }
    if (gras) texte += '*';
  }
  return texte;
}

TEST(EcrireDocx, TexteDesRuns) {
  // Each case gives a lone paragraph's segments and the text expected back. XML special characters
  // survive escaping and spaces are kept. Other control characters vanish, an empty bold run
  // leaves no asterisks, and an invalid byte becomes U+FFFD.
  const struct {
    std::vector<Segment> segments;
    std::string attendu;
  } cas[] = {
      {{{"a & b <c> \"d\" 'e'"}}, "a & b <c> \"d\" 'e'"},
      {{{"  deux  espaces  "}}, "  deux  espaces  "},
      {{{"a\tb\nc\t\t"}}, "a\tb\nc\t\t"},
      {{{"a\x01" "b\rc\x1F"}}, "abc"},
      {{{"gras ", true}, {" normal", false}}, "*gras * normal"},
      {{{"", true}, {"x", false}}, "x"},
      {{{"é 👩‍👧 مرحبا שלום"}}, "é 👩‍👧 مرحبا שלום"},
      {{{"\xFF"}}, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::PrintToString(c.attendu));
    // The page header is left empty, so only the body paragraph matters.
    EXPECT_EQ(premier_paragraphe(ecrire_docx(Document{"", {Paragraphe{c.segments}}})), c.attendu);
  }
}

}  // namespace
}  // namespace vidu::document
