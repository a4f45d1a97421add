#include "nom_fichier.h"

#include "commun/nom_de_fichier.h"

namespace vidu::hote {

std::string nom_fichier_impression(std::string_view titre) {
  return nom_de_fichier(titre, "VIDU-V");
}

}  // namespace vidu::hote
