#include "document/xml.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "commun/texte.h"

namespace vidu::document {
namespace {

using namespace std::string_view_literals;

std::string echappe(std::string_view texte) {
  std::string sortie;
  ecrire_texte_xml(sortie, texte);
  return sortie;
}

TEST(EcrireTexteXml, ChaqueCaractereSpecial) {
  const std::string_view F = "\xEF\xBF\xBD";  // U+FFFD
  const struct {
    std::string_view texte;
    std::string attendu;
  } cas[] = {
      {"", ""},
      {"Léa Dupont", "Léa Dupont"},
      {"&", "&amp;"},
      {"<", "&lt;"},
      {">", "&gt;"},
      {"\"", "&quot;"},
      {"'", "&apos;"},
      {"a<b>&c\"d'e", "a&lt;b&gt;&amp;c&quot;d&apos;e"},
      {"&amp;", "&amp;amp;"},
      {"]]>", "]]&gt;"},
      // Tab and line feed are XML characters; every other C0 control is not.
      {"a\tb\nc", "a\tb\nc"},
      {"a\rb", "ab"},
      {"a\0b"sv, "ab"},
      {"\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F", ""},
      {"\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", ""},
      {"x\x1B[0my", "x[0my"},
      // DEL and the C1 controls are XML 1.0 characters: kept.
      {"\x7F", "\x7F"},
      {"\xC2\x80\xC2\x9F", "\xC2\x80\xC2\x9F"},
      // The two noncharacters XML forbids go; the neighbours and U+FFFD itself stay.
      {"a\xEF\xBF\xBE" "b\xEF\xBF\xBF" "c", "abc"},
      {"\xEF\xBF\xBD\xEF\xBF\xBC", "\xEF\xBF\xBD\xEF\xBF\xBC"},
      {"\xF0\x9F\xBF\xBE\xF4\x8F\xBF\xBF", "\xF0\x9F\xBF\xBE\xF4\x8F\xBF\xBF"},
      // Emoji (with a joiner and a variation selector) and right-to-left text, unchanged.
      {"👩‍👧 ❤️ 🧠", "👩‍👧 ❤️ 🧠"},
      {"مرحبا بالعالم \xE2\x80\x8F עברית", "مرحبا بالعالم \xE2\x80\x8F עברית"},
      {"« Compréhension Verbale » — 95 %", "« Compréhension Verbale » — 95 %"},
      // Ill-formed UTF-8: one U+FFFD per stray byte or per cut-short sequence.
      {"\x80", std::string(F)},
      {"a\xBF" "b", "a" + std::string(F) + "b"},
      {"\xC0\xAF", std::string(F) + std::string(F)},
      {"\xC3", std::string(F)},
      {"\xC3<", std::string(F) + "&lt;"},
      {"\xE0\x80\xAF", std::string(F) + std::string(F) + std::string(F)},
      {"\xED\xA0\x80", std::string(F) + std::string(F) + std::string(F)},
      {"\xE2\x82", std::string(F)},
      {"\xE2\x82" "A", std::string(F) + "A"},
      {"\xF0\x9F\x98", std::string(F)},
      {"\xF0\x9F\x98\xE2\x82\xAC", std::string(F) + "€"},
      {"\xF4\x90\x80\x80", std::string(F) + std::string(F) + std::string(F) + std::string(F)},
      {"\xF5\x80", std::string(F) + std::string(F)},
      {"\xFE\xFF", std::string(F) + std::string(F)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.texte)));
    EXPECT_EQ(echappe(c.texte), c.attendu);
  }
}

// Whatever byte comes, the result is well-formed UTF-8 holding no forbidden control and no
// markup character unescaped, and a plain printable byte is itself.
TEST(EcrireTexteXml, ChaqueOctetSeulDonneDuXmlValide) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string texte(1, static_cast<char>(b));
    const std::string sortie = echappe(texte);
    EXPECT_TRUE(utf8_valide(sortie));
    for (char c : sortie) {
      const auto u = static_cast<unsigned char>(c);
      EXPECT_TRUE(u >= 0x20 || u == '\t' || u == '\n');
      EXPECT_TRUE(c != '<' && c != '>' && c != '"' && c != '\'');
    }
    if (b >= 0x20 && b < 0x7F && std::string_view("&<>\"'").find(static_cast<char>(b)) ==
                                     std::string_view::npos) {
      EXPECT_EQ(sortie, texte);
    }
  }
}

// Appending keeps what the output already holds.
TEST(EcrireTexteXml, AjouteALaSuite) {
  std::string sortie = "<text:p>";
  ecrire_texte_xml(sortie, "a & b");
  EXPECT_EQ(sortie, "<text:p>a &amp; b");
}

}  // namespace
}  // namespace vidu::document
