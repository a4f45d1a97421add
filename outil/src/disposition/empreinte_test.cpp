#include "disposition/empreinte.h"

#include <gtest/gtest.h>

#include "disposition/texte_importe.h"

namespace vidu::outil {
namespace {

TEST(Empreinte, VecteursDeReference) {
  EXPECT_EQ(empreinte_sha256(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(lignes_empreinte("abc"),
            "Empreinte SHA-256 : "
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"
            "Empreinte courte : ba7816bf8f01cfea\n");
}

// The file reader's decoding: a byte order mark dropped, each ill-formed part replaced by one
// U+FFFD per maximal subpart.
TEST(TexteImporte, CommeLeLecteurDeFichiersDuNavigateur) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string octets;
    std::string texte;
  } cas[] = {
      {"{\"a\": \"é\"}", "{\"a\": \"é\"}"},
      {"\xEF\xBB\xBF{}", "{}"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}", "\xEF\xBB\xBF{}"},  // only the first mark goes
      {"a\x80z", "a" + r + "z"},
      {"\xC3", r},
      {"\xC3(", r + "("},
      {"\xE2\x82", r},
      {"\xE2\x82(", r + "("},
      {"\xED\xA0\x80", r + r + r},  // a surrogate
      {"\xC0\xAF", r + r},          // an overlong form
      {"\xF4\x90\x80\x80", r + r + r + r},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xFF", r},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::PrintToString(c.octets));
    EXPECT_EQ(texte_importe(c.octets), c.texte);
  }
}

}  // namespace
}  // namespace vidu::outil
