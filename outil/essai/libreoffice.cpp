/*
 * Builds one shell command that runs soffice headless over every given file, and reports success
 * from the command's exit status.
 */
#include "essai/libreoffice.h"

#include <cstdlib>

namespace vidu::essai {

bool convertir_avec_libreoffice(const std::filesystem::path& profil, const std::string& format,
                                const std::filesystem::path& sortie,
                                const std::vector<std::filesystem::path>& fichiers) {
  std::string commande =
      "timeout 300 soffice --headless --norestore -env:UserInstallation=file://" +
      profil.string() + " --convert-to " + format + " --outdir '" + sortie.string() + "'";
  for (const std::filesystem::path& f : fichiers) commande += " '" + f.string() + "'";
  // soffice's output is discarded; only the exit status counts.
  commande += " >/dev/null 2>&1";
  // timeout exits non-zero when time runs out, so a hung soffice also gives false.
  return std::system(commande.c_str()) == 0;
}

}  // namespace vidu::essai
