// The embedded test page: lookup by path, faithful decompression, policy with the script hash.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>

#include "page_embarquee.h"
#include "recherche_fichier.h"

namespace vidu::hote {
namespace {

// Reads the gzip through a GIO converter stream in 4096-byte chunks until a read returns 0 at the
// end or -1 on error. The error is dropped, so a corrupt stream yields only the bytes decoded so
// far, and the comparison with the source then fails.
std::string decompresser(std::string_view gzip) {
  GZlibDecompressor* d = g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP);
  // With no destroy function the memory stream only borrows the view's bytes; this is sound
  // because all three objects are released before returning.
  GInputStream* brut = g_memory_input_stream_new_from_data(gzip.data(),
                                                           static_cast<gssize>(gzip.size()),
                                                           nullptr);
  GInputStream* flux = g_converter_input_stream_new(brut, G_CONVERTER(d));
  std::string r;
  char tampon[4096];
  gssize n;
  while ((n = g_input_stream_read(flux, tampon, sizeof tampon, nullptr, nullptr)) > 0) {
    r.append(tampon, static_cast<std::size_t>(n));
  }
  g_object_unref(flux);
  g_object_unref(brut);
  g_object_unref(d);
  return r;
}

// VIDU_PAGE_ESSAI is joined directly to a path that starts with "/". An unreadable file gives
// "<illisible>", which fails the later comparisons instead of stopping the test.
std::string lire_source(const std::string& relatif) {
  gchar* octets = nullptr;
  gsize taille = 0;
  const std::string chemin = std::string(VIDU_PAGE_ESSAI) + relatif;
  if (!g_file_get_contents(chemin.c_str(), &octets, &taille, nullptr)) return "<illisible>";
  std::string r(octets, taille);
  g_free(octets);
  return r;
}

// Lookup is exact and case-sensitive: only "" and "/" map to the index. A relative path, a
// trailing slash, a folder or ".." finds nothing.
TEST(PageEmbarquee, ChaqueCheminDonneSonFichierOuRien) {
  const struct {
    const char* chemin;
    const char* trouve;  // nullptr: no file
  } cas[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/assets/essai-5f3a9c.js", "/assets/essai-5f3a9c.js"},
      {"/assets/absent.js", nullptr},
      {"/assets/", nullptr},
      {"/assets", nullptr},
      {"index.html", nullptr},
      {"/INDEX.HTML", nullptr},
      {"/index.html/", nullptr},
      {"/../index.html", nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.chemin);
    const FichierEmbarque* f = trouver_fichier(page_embarquee(), c.chemin);
    if (c.trouve == nullptr) {
      EXPECT_EQ(f, nullptr);
    } else {
      // ASSERT ends the test when nothing is found, so f is never dereferenced as null.
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->chemin, c.trouve);
    }
  }
}

TEST(PageEmbarquee, LesFichiersSontLesSourcesCompresseesAvecLeurType) {
  const struct {
    const char* chemin;
    const char* type;
  } cas[] = {
      {"/index.html", "text/html"},
      {"/assets/essai-5f3a9c.js", "text/javascript"},
  };
  // Checking the count first means these cases cover every embedded file.
  ASSERT_EQ(page_embarquee().fichiers.size(), std::size(cas));
  for (const auto& c : cas) {
    SCOPED_TRACE(c.chemin);
    const FichierEmbarque* f = trouver_fichier(page_embarquee(), c.chemin);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type_contenu, c.type);
    const std::string source = lire_source(c.chemin);
    // A gzip smaller than its source shows the bytes are compressed, and taille must be the
    // uncompressed size.
    EXPECT_LT(f->gzip.size(), source.size());
    EXPECT_EQ(decompresser(f->gzip), source);
    EXPECT_EQ(f->taille, source.size());
  }
}

// The whole policy is compared as one string, so a change to any directive fails here, not only a
// change to the hash.
TEST(PageEmbarquee, LaPolitiqueNommeLEmpreinteDuScript) {
  // SHA-256 of page_essai/assets/essai-5f3a9c.js in Base64, computed apart from the build;
  // to be updated whenever that file changes.
  EXPECT_EQ(page_embarquee().politique,
            "default-src 'self'; style-src 'self' 'unsafe-inline'; script-src 'self' "
            "'wasm-unsafe-eval' 'sha256-/xii1njI0aRowoDXYZ+sNboTU8cAnyRnyWVSALt18IY='");
}

}  // namespace
}  // namespace vidu::hote
