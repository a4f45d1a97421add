/*
 * Reads and writes whole files through POSIX calls, and turns each errno into a French phrase
 * through raison. lire_fichier opens the path, refuses a directory, and appends 64 KiB reads until
 * read returns zero, retrying on EINTR. ecrire_fichier first writes into a hidden sibling made by
 * mkstemp, then syncs it. It then either renames that file over the target, or, without remplacer,
 * hard-links it so that a name already taken is refused. The temporary name is unlinked on every
 * path except a successful rename.
 */
#include "commandes/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace vidu::outil {

namespace {

// Only the listed codes get a fixed phrase; any other code falls to the default, which shows its
// number in parentheses.
std::string raison(int e) {
  switch (e) {
    case ENOENT: return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM: return "accès refusé";
    case EISDIR: return "c'est un dossier";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENOSPC: return "plus de place sur le disque";
    case EROFS: return "support en lecture seule";
    case EEXIST: return "le fichier existe déjà";
    case ENAMETOOLONG: return "nom trop long";
    default: return "erreur du système (" + std::to_string(e) + ")";
  }
}

// "out/n.json" gives "out", "n.json" gives "." and "/n.json" gives "/", so the temporary file
// always lands in the target's own folder and rename or link stays on one file system.
std::string dossier_de(const std::string& chemin) {
  const auto barre = chemin.rfind('/');
  if (barre == std::string::npos) return ".";
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

// write may accept fewer bytes than asked, hence the loop; a zero return counts as failure so the
// loop cannot spin forever.
bool tout_ecrire(int fd, const std::string& octets) {
  std::size_t fait = 0;
  while (fait < octets.size()) {
    const ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fait += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Resultat<std::string, std::string> lire_fichier(const std::string& chemin) {
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return echec(raison(errno));
  struct stat s {};
  // When fstat fails, s stays zeroed, S_ISDIR is false and fstat's errno is reported; errno is
  // read before close can overwrite it.
  if (::fstat(fd, &s) != 0 || S_ISDIR(s.st_mode)) {
    const int e = S_ISDIR(s.st_mode) ? EISDIR : errno;
    ::close(fd);
    return echec(raison(e));
  }
  std::string octets;
  std::vector<char> tampon(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd, tampon.data(), tampon.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      return echec(raison(e));
    }
    if (n == 0) break;
    octets.append(tampon.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  return octets;
}

bool existe(const std::string& chemin) {
  struct stat s {};
  return ::lstat(chemin.c_str(), &s) == 0;
}

std::optional<std::string> ecrire_fichier(const std::string& chemin, const std::string& octets,
                                          bool remplacer) {
  const auto barre = chemin.rfind('/');
  const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  // For "out/n.json" the template is "out/.n.json.XXXXXX"; mkstemp rewrites the six X in place, so
  // modele then names the created file.
  std::string modele = dossier_de(chemin) + "/." + nom + ".XXXXXX";
  const int fd = ::mkstemp(modele.data());
  if (fd < 0) return raison(errno);
  // A temporary file is private; the norms file gets the usual rights of a new file.
  const mode_t masque = ::umask(0);
  ::umask(masque);
  const bool ecrit = ::fchmod(fd, 0666 & ~masque) == 0 && tout_ecrire(fd, octets) &&
                     ::fsync(fd) == 0;
  // Saved before close; if writing succeeded but close failed, close's own errno is reported
  // instead.
  const int e = errno;
  if (::close(fd) != 0 || !ecrit) {
    ::unlink(modele.c_str());
    return raison(ecrit ? errno : e);
  }
  if (remplacer) {
    if (::rename(modele.c_str(), chemin.c_str()) != 0) {
      const int r = errno;
      ::unlink(modele.c_str());
      return raison(r);
    }
    return std::nullopt;
  }
  // A link fails when the name is taken, even if another program took it meanwhile.
  if (::link(modele.c_str(), chemin.c_str()) != 0) {
    const int r = errno;
    // Any link failure while the name is taken is reported as an existing file.
    if (r == EEXIST || existe(chemin)) {
      ::unlink(modele.c_str());
      return raison(EEXIST);
    }
    // A file system without hard links: the name was free a moment ago.
    if (::rename(modele.c_str(), chemin.c_str()) != 0) {
      const int r2 = errno;
      ::unlink(modele.c_str());
      return raison(r2);
    }
    return std::nullopt;
  }
  ::unlink(modele.c_str());
  return std::nullopt;
}

}  // namespace vidu::outil
