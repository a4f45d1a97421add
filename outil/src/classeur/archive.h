// Zip access through libzip: an archive read from bytes in memory within the bounds of
// classeur_limites.h, and an archive written with a fixed order and fixed timestamps.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classeur/classeur.h"
#include "commun/resultat.h"

struct zip;

namespace vidu::outil {

class ArchiveLue {
 public:
  // The archive held in `octets` (which must outlive it); refuses what is not a zip archive, a
  // damaged one, and one of too many entries.
  [[nodiscard]] static Resultat<ArchiveLue, ErreurClasseur> ouvrir(std::string_view octets);

  // The inflated bytes of the entry `nom` (compared without case, as package part names are),
  // none when the archive has no such entry; refuses an entry that inflates past the bounds or
  // cannot be inflated.
  [[nodiscard]] Resultat<std::optional<std::string>, ErreurClasseur> lire(const std::string& nom);

 private:
  struct Fermer {
    void operator()(zip* archive) const;
  };
  explicit ArchiveLue(zip* archive) : archive_(archive) {}

  std::unique_ptr<zip, Fermer> archive_;
  std::size_t octets_lus_ = 0;
};

struct ElementArchive {
  std::string nom;
  std::string contenu;
  bool compresse = true;
};

// The bytes of a zip archive holding `elements` in that order, each dated 1980-01-01 00:00.
[[nodiscard]] Resultat<std::string, ErreurClasseur> ecrire_archive(
    const std::vector<ElementArchive>& elements);

}  // namespace vidu::outil
