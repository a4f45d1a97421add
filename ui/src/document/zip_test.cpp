#include "document/zip.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "essai/zip_lu.h"

namespace vidu::document {
namespace {

std::uint32_t crc_zlib(const std::string& octets) {
  return static_cast<std::uint32_t>(
      ::crc32(0L, reinterpret_cast<const Bytef*>(octets.data()), static_cast<uInt>(octets.size())));
}

TEST(EcrireZip, RelueParLibzip) {
  std::string tous_les_octets;
  for (int b = 0; b < 256; ++b) tous_les_octets.push_back(static_cast<char>(b));
  std::string grand;
  for (int i = 0; i < 70000; ++i) grand += static_cast<char>('a' + i % 26);
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"mimetype", "application/vnd.oasis.opendocument.text"},
      {"META-INF/manifest.xml", "<manifest/>"},
      {"vide", ""},
      {"octets", tous_les_octets},
      {"[Content_Types].xml", grand},
      {"a/b/c.xml", "<é>\r\n</é>"},
  };
  std::vector<EntreeZip> entrees;
  for (const auto& [nom, contenu] : cas) entrees.push_back({nom, contenu});
  const std::string archive = ecrire_zip(entrees);

  const auto lues = essai::lire_zip(archive);
  ASSERT_TRUE(lues.has_value());
  ASSERT_EQ(lues->size(), cas.size());
  for (std::size_t i = 0; i < cas.size(); ++i) {
    SCOPED_TRACE(cas[i].first);
    EXPECT_EQ((*lues)[i].nom, cas[i].first);
    EXPECT_EQ((*lues)[i].contenu, cas[i].second);
    EXPECT_EQ((*lues)[i].methode, ZIP_CM_STORE);
    EXPECT_EQ((*lues)[i].crc, crc_zlib(cas[i].second));
    EXPECT_EQ(crc32(cas[i].second), crc_zlib(cas[i].second));
  }
  // The first entry's bytes sit right after its 30-byte header and name, which is what a
  // reader of OpenDocument's `mimetype` looks at.
  EXPECT_EQ(archive.substr(30, 8), "mimetype");
  EXPECT_EQ(archive.substr(38, cas[0].second.size()), cas[0].second);
  // The same entries, the same bytes.
  EXPECT_EQ(ecrire_zip(entrees), archive);
}

TEST(EcrireZip, ArchiveVide) {
  const std::string archive = ecrire_zip({});
  EXPECT_EQ(archive.size(), 22u);
  const auto lues = essai::lire_zip(archive);
  ASSERT_TRUE(lues.has_value());
  EXPECT_TRUE(lues->empty());
}

// One changed byte of content is caught through the CRC written for it (which also shows that
// the reader checks it, so that the test above proves the CRCs right).
TEST(EcrireZip, UnContenuAltereEstVuParSonCrc) {
  const std::vector<EntreeZip> entrees = {{"content.xml", "<office:document-content/>"}};
  std::string archive = ecrire_zip(entrees);
  ASSERT_TRUE(essai::lire_zip(archive).has_value());
  archive[30 + 11 + 3] ^= 0x01;
  EXPECT_FALSE(essai::lire_zip(archive).has_value());
}

}  // namespace
}  // namespace vidu::document
