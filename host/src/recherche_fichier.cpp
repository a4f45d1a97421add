/*
 * Finds the embedded file for a request path by a linear scan of the table, the empty or root path
 * meaning /index.html.
 */
#include "recherche_fichier.h"

namespace vidu::hote {

const FichierEmbarque* trouver_fichier(const PageEmbarquee& page, std::string_view chemin) {
  if (chemin.empty() || chemin == "/") chemin = "/index.html";
  for (const FichierEmbarque& f : page.fichiers) {
    if (f.chemin == chemin) return &f;
  }
  return nullptr;
}

}  // namespace vidu::hote
