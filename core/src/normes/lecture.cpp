/*
 * Accepts or refuses a norms text through four gates taken in order: decoding, format name,
 * version ceiling and integrity checks, stopping at the first refusal. message_refus turns that
 * refusal into the French sentence shown to the user.
 */
#include "normes/lecture.h"

#include <utility>

#include "commun/selon.h"
#include "normes/controles.h"
#include "normes/decodeur.h"

namespace vidu::normes {

Resultat<Normes, ErreurNormes> lire_normes(std::string_view texte) {
  auto lu = decoder_normes(texte);
  // A decoding failure keeps the decoder's own description, and nothing else in the text is looked
  // at.
  if (!lu) return echec(ErreurNormes{JsonInvalide{std::move(lu).erreur()}});
  Normes normes = std::move(lu).valeur();
  // The comparison is exact, so a different case or a trailing space is refused.
  if (normes.format != FORMAT_NORMES) {
    return echec(ErreurNormes{FormatInattendu{std::move(normes.format)}});
  }
  // This is only an upper bound, so version 0 passes on to the checks.
  if (normes.version > VERSION_NORMES_MAX) {
    return echec(ErreurNormes{VersionTropRecente{normes.version}});
  }
  // The checks run only on norms that passed both gates, so a wrong format or version hides any
  // table faults.
  auto messages = controler_normes(normes);
  if (!messages.empty()) return echec(ErreurNormes{ControlesEchoues{std::move(messages)}});
  return normes;
}

std::string message_refus(const ErreurNormes& e) {
  return std::visit(Selon{
                        [](const JsonInvalide& j) {
                          return "Ce fichier n'est pas du JSON valide (" + j.description + ").";
                        },
                        [](const FormatInattendu& f) {
                          return "Ce fichier annonce le format « " + f.format + " », pas « " +
                                 std::string(FORMAT_NORMES) + " ».";
                        },
                        [](const VersionTropRecente& v) {
                          return "Normes en version " + std::to_string(v.version) +
                                 ", alors que cette application lit jusqu'à la version " +
                                 std::to_string(VERSION_NORMES_MAX) + ".";
                        },
                        [](const ControlesEchoues& c) {
                          std::string texte =
                              "Ces normes ne passent pas les contrôles d'intégrité : ";
                          // The separator goes between messages only, so a single message stands
                          // alone and the text ends with the last one.
                          for (std::size_t i = 0; i < c.messages.size(); ++i) {
                            if (i > 0) texte += " · ";
                            texte += c.messages[i];
                          }
                          return texte;
                        },
                    },
                    e);
}

}  // namespace vidu::normes
