/*
 * Parses one JSON value and requires that only whitespace follow it; otherwise it returns the
 * reader's description of the fault, with its position.
 */
#include "json/analyse.h"

#include "json/lecteur.h"

namespace vidu::json {

Resultat<Valeur, std::string> analyser(std::string_view texte) {
  Lecteur lecteur(texte);
  Valeur valeur;
  if (!lecteur.lire_valeur(valeur) || !lecteur.fin_du_texte()) {
    return echec(decrire(texte, lecteur.erreur()));
  }
  return valeur;
}

}  // namespace vidu::json
