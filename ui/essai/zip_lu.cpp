/*
 * Reads an in-memory zip archive back into its entries with libzip. lire_zip opens the bytes with
 * consistency checks and passes each index to lire_entree, which reads the whole entry and then
 * tries one byte more so that libzip runs its end-of-data check. Any failure gives no result,
 * never a partial list.
 */
#include "essai/zip_lu.h"

#include <zip.h>

namespace vidu::essai {
namespace {

bool lire_entree(zip_t* z, zip_uint64_t i, EntreeLue& e) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, i, 0, &st) != 0) return false;
  e = {st.name, std::string(st.size, '\0'), st.comp_method, st.crc};
  zip_file_t* f = zip_fopen_index(z, i, 0);
  if (!f) return false;
  const bool entier = zip_fread(f, e.contenu.data(), e.contenu.size()) ==
                      static_cast<zip_int64_t>(e.contenu.size());
  // A CRC that does not match shows when the end is reached.
  char reste = 0;
  // Only a read that returns 0 here counts as reaching the end; any other result makes the entry
  // fail.
  const bool fin = zip_fread(f, &reste, 1) == 0;
  zip_fclose(f);
  return entier && fin;
}

}  // namespace

std::optional<std::vector<EntreeLue>> lire_zip(const std::string& archive) {
  zip_error_t erreur;
  zip_error_init(&erreur);
  // With flag 0, libzip does not free `archive`'s bytes; they stay owned by the caller.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &erreur);
  zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &erreur) : nullptr;
  zip_error_fini(&erreur);
  if (!z) {
    // Only when opening fails is the source still ours to free; once opened, zip_close releases
    // it.
    if (source) zip_source_free(source);
    return std::nullopt;
  }
  std::vector<EntreeLue> lues;
  bool ok = true;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; ok && i < n; ++i) {
    lues.emplace_back();
    ok = lire_entree(z, static_cast<zip_uint64_t>(i), lues.back());
  }
  zip_close(z);
  if (!ok) return std::nullopt;
  return lues;
}

}  // namespace vidu::essai
