/*
 * Prefixes a window launch failure's reason with the sentence main prints to standard error.
 */
#include "fenetre.h"

namespace vidu::hote {

std::string message_d_echec(std::string_view raison) {
  std::string m = "le lancement de la fenêtre VIDU-V a échoué: ";
  m += raison;
  return m;
}

}  // namespace vidu::hote
