/*
 * Derives a print file's proposed name from the page title, and steps it past names already taken
 * on disk.
 */
#include "nom_fichier.h"

#include "commun/nom_de_fichier.h"

namespace vidu::hote {

std::string nom_fichier_impression(std::string_view titre) {
  return nom_de_fichier(titre, "VIDU-V");
}

std::string nom_sans_remplacer(std::string_view nom, std::string_view extension,
                               const std::function<bool(const std::string&)>& existe) {
  const std::string base(nom);
  if (!existe(base + std::string(extension))) return base;
  // Suffixes 2 to 1000 give 999 tries; with "bilan" and ".pdf", if "bilan.pdf" and "bilan (2).pdf"
  // exist, "bilan (3)" comes back.
  for (int n = 2; n <= 1000; ++n) {
    std::string autre = base + " (" + std::to_string(n) + ")";
    if (!existe(autre + std::string(extension))) return autre;
  }
  return base;
}

}  // namespace vidu::hote
