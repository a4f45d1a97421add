/*
 * Turns a workbook into norms text. Reading faults come first, then the faults the checks report,
 * and any fault stops the work before text is written. The canonical text is then parsed again by
 * the norms reader, and a refusal there becomes one fault on the « Classeur » sheet.
 */
#include "disposition/conversion.h"

#include <utility>

#include "disposition/canonique.h"
#include "disposition/lecture.h"
#include "disposition/localisation.h"
#include "normes/controles.h"
#include "normes/lecture.h"

namespace vidu::outil {

Conversion convertir_classeur(const Classeur& classeur) {
  LectureClasseur lu = lire_disposition(classeur);
  Conversion c;
  c.fautes = std::move(lu.fautes);
  const auto controles =
      localiser(lu.normes, normes::defauts_normes(lu.normes), lu.fautives);
  c.fautes.insert(c.fautes.end(), controles.begin(), controles.end());
  if (!c.fautes.empty()) return c;
  std::string texte = ecrire_normes_canoniques(lu.normes);
  // The file is handed out only if the application itself would accept it.
  const auto accepte = normes::lire_normes(texte);
  if (!accepte) {
    c.fautes.push_back({"Classeur", {}, normes::message_refus(accepte.erreur())});
    return c;
  }
  c.texte = std::move(texte);
  return c;
}

}  // namespace vidu::outil
