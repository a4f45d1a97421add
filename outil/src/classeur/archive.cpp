/*
 * Wraps libzip for workbook archives held wholly in memory. ArchiveLue::ouvrir opens a read-only
 * archive over the caller's bytes and checks its entry count; each lire call then inflates one
 * entry in 64 KiB chunks, bounding that part and, through octets_lus_, the total over all calls on
 * the same object. ecrire_archive adds entries in the given order to a growable memory source,
 * fixing compression and timestamp, closes the archive, then reads the finished bytes back out of
 * that source. Failures come back as ErreurClasseur values built from Refus codes.
 */
#include "classeur/archive.h"

#include <zip.h>

#include "classeur/classeur_limites.h"
#include "classeur/erreurs.h"

namespace vidu::outil {
namespace {

// 1980-01-01 00:00 in MS-DOS form: the earliest date a zip entry can hold, whatever the time zone.
constexpr zip_uint16_t DOS_HEURE = 0;
// Year since 1980 sits in bits 9 to 15 (0), month in bits 5 to 8 (1), day in bits 0 to 4 (1): 0 |
// 32 | 1 = 33.
constexpr zip_uint16_t DOS_DATE = (0 << 9) | (1 << 5) | 1;

ErreurClasseur illisible(const std::string& nom, const char* detail) {
  return erreur_classeur(Refus::PartieIllisible, {.partie = nom, .detail = detail});
}

}  // namespace

// zip_discard closes without writing anything back, which is all a read-only archive needs.
void ArchiveLue::Fermer::operator()(zip* archive) const { zip_discard(archive); }

Resultat<ArchiveLue, ErreurClasseur> ArchiveLue::ouvrir(std::string_view octets) {
  // libzip reads nothing as an archive without entries.
  if (octets.empty()) return echec(erreur_classeur(Refus::FichierVide));
  zip_error_t erreur;
  zip_error_init(&erreur);
  // A freep of 0 means libzip never frees the caller's bytes.
  zip_source_t* source = zip_source_buffer_create(octets.data(), octets.size(), 0, &erreur);
  if (source == nullptr) {
    zip_error_fini(&erreur);
    return echec(erreur_classeur(Refus::MemoireInsuffisante));
  }
  // ZIP_CHECKCONS asks libzip to check the archive's structure further while opening, so damage is
  // caught here rather than later.
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &erreur);
  if (archive == nullptr) {
    const int code = zip_error_code_zip(&erreur);
    zip_error_fini(&erreur);
    // A failed zip_open_from_source leaves the source with the caller, so it is freed here.
    zip_source_free(source);
    // An archive cut short still begins with an entry's header, but has lost its directory.
    if (code == ZIP_ER_NOZIP && !octets.starts_with("PK\x03\x04")) {
      return echec(erreur_classeur(Refus::PasUneArchive));
    }
    // Every other opening failure ends here as a damaged archive.
    return echec(
        erreur_classeur(Refus::ArchiveAbimee, {.detail = "son répertoire central est illisible"}));
  }
  zip_error_fini(&erreur);
  // Wrapped before the count check so that the early return below still discards the archive
  // through Fermer.
  ArchiveLue lue(archive);
  const zip_int64_t n = zip_get_num_entries(archive, 0);
  // The n < 0 test comes first, so a libzip error never reaches the unsigned comparison.
  if (n < 0 || static_cast<zip_uint64_t>(n) > ELEMENTS_ARCHIVE_MAX) {
    return echec(erreur_classeur(Refus::TropDElements));
  }
  return lue;
}

Resultat<std::optional<std::string>, ErreurClasseur> ArchiveLue::lire(const std::string& nom) {
  const zip_int64_t index = zip_name_locate(archive_.get(), nom.c_str(), ZIP_FL_NOCASE);
  // A missing entry is a success carrying no value, not an error.
  if (index < 0) return std::optional<std::string>{};
  const auto i = static_cast<zip_uint64_t>(index);
  zip_stat_t etat;
  zip_stat_init(&etat);
  // The size the zip declares only allows an early refusal; when stat fails or gives no size, the
  // counting loop below still applies.
  if (zip_stat_index(archive_.get(), i, 0, &etat) == 0 && (etat.valid & ZIP_STAT_SIZE) != 0 &&
      etat.size > TAILLE_PARTIE_MAX) {
    return echec(erreur_classeur(Refus::PartieTropGrande, {.partie = nom}));
  }
  zip_file_t* fichier = zip_fopen_index(archive_.get(), i, 0);
  if (fichier == nullptr)
    return echec(illisible(nom, "chiffrée ou compressée d'une façon inconnue"));
  // The bytes actually inflated are what count: a zip bomb states a small size.
  std::string contenu;
  char tampon[1 << 16];
  for (;;) {
    const zip_int64_t lus = zip_fread(fichier, tampon, sizeof tampon);
    if (lus < 0) {
      zip_fclose(fichier);
      return echec(illisible(nom, "données abîmées"));
    }
    if (lus == 0) break;
    const auto taille = static_cast<std::size_t>(lus);
    // Checked before appending, so contenu never passes TAILLE_PARTIE_MAX: with 16 MiB already
    // read, any further non-empty chunk is refused.
    if (contenu.size() + taille > TAILLE_PARTIE_MAX) {
      zip_fclose(fichier);
      return echec(erreur_classeur(Refus::PartieTropGrande, {.partie = nom}));
    }
    // Kept in the object, so the total bound covers every part read through this archive,
    // including parts refused later.
    octets_lus_ += taille;
    if (octets_lus_ > TAILLE_PARTIES_MAX) {
      zip_fclose(fichier);
      return echec(erreur_classeur(Refus::PartiesTropGrandes));
    }
    contenu.append(tampon, taille);
  }
  // A non-zero return from zip_fclose is also taken as damage, even after every byte has come out.
  if (zip_fclose(fichier) != 0) return echec(illisible(nom, "données abîmées"));
  return std::optional<std::string>{std::move(contenu)};
}

Resultat<std::string, ErreurClasseur> ecrire_archive(const std::vector<ElementArchive>& elements) {
  const auto impossible = [](const char* detail) {
    return echec(erreur_classeur(Refus::EcritureImpossible, {.detail = detail}));
  };
  zip_error_t erreur;
  zip_error_init(&erreur);
  // An empty buffer source that zip_close later fills with the whole archive.
  zip_source_t* tampon = zip_source_buffer_create(nullptr, 0, 0, &erreur);
  if (tampon == nullptr) {
    zip_error_fini(&erreur);
    return impossible("mémoire insuffisante");
  }
  zip_t* archive = zip_open_from_source(tampon, ZIP_TRUNCATE, &erreur);
  zip_error_fini(&erreur);
  if (archive == nullptr) {
    zip_source_free(tampon);
    return impossible("archive zip impossible à créer");
  }
  // Kept past zip_close, which writes the archive into it.
  zip_source_keep(tampon);
  for (const ElementArchive& e : elements) {
    // With a freep of 0 the source refers to e.contenu, which is read at zip_close; the caller's
    // elements stay alive until then.
    zip_source_t* source = zip_source_buffer(archive, e.contenu.data(), e.contenu.size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(archive, e.nom.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A source that zip_file_add did not take is still the caller's to free.
      if (source != nullptr) zip_source_free(source);
      // zip_source_keep made the discard leave tampon alive, hence the explicit free after it.
      zip_discard(archive);
      zip_source_free(tampon);
      return impossible("élément d'archive impossible à ajouter");
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // Level 9 applies to deflate only; a stored entry, such as the ods type entry, takes none.
    zip_set_file_compression(archive, i, e.compresse ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                             e.compresse ? 9 : 0);
    // With every timestamp fixed, the same elements give the same bytes, which the round-trip test
    // checks.
    zip_file_set_dostime(archive, i, DOS_HEURE, DOS_DATE, 0);
  }
  // After a failed zip_close the archive is still open, so it is discarded here.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    zip_source_free(tampon);
    return impossible("archive zip impossible à fermer");
  }
  std::string octets;
  zip_stat_t etat;
  zip_stat_init(&etat);
  // The source must be opened for reading; stat then gives the size zip_close wrote.
  if (zip_source_open(tampon) != 0) {
    zip_source_free(tampon);
    return impossible("archive zip illisible");
  }
  if (zip_source_stat(tampon, &etat) == 0 && (etat.valid & ZIP_STAT_SIZE) != 0) {
    octets.resize(etat.size);
    const zip_int64_t lus = zip_source_read(tampon, octets.data(), etat.size);
    // A failed or short read leaves octets empty, which is refused below.
    if (lus < 0 || static_cast<zip_uint64_t>(lus) != etat.size) octets.clear();
  }
  zip_source_close(tampon);
  zip_source_free(tampon);
  if (octets.empty()) return impossible("archive zip illisible");
  return octets;
}

}  // namespace vidu::outil
