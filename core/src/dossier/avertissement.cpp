/*
 * Turns each warning into the French sentence the user reads. std::visit with a Selon of one
 * lambda per alternative picks the wording. prefixe builds the member's path and bareme builds the
 * end of the range sentence.
 */
#include "dossier/avertissement.h"

#include "commun/selon.h"

namespace vidu::dossier {

namespace {

// For example, "notesBrutes" and "CU" give "notesBrutes.CU".
std::string prefixe(std::string_view liste, std::string_view cle) {
  std::string t(liste);
  t += '.';
  t += cle;
  return t;
}

// "1 à 19)."
std::string bareme(int32_t min, int32_t max) {
  // The closing parenthesis ends the one opened in formuler's hors barème text.
  return std::to_string(min) + " à " + std::to_string(max) + ").";
}

}  // namespace

std::string formuler(const Avertissement& a) {
  return std::visit(
      Selon{
          [](const DateMalFormee& d) {
            return "patient." + std::string(d.champ) +
                   " ignoré : date attendue au format AAAA-MM-JJ.";
          },
          [](const SexeInattendu&) {
            return std::string("patient.sexe ignoré : « M » ou « F » attendu.");
          },
          [](const SubtestInconnu& s) {
            // The only warning without a final full stop.
            return "Subtest inconnu ignoré : " + prefixe(s.liste, s.cle);
          },
          [](const EntierAttendu& e) {
            // The text received is repeated unchanged between French quotation marks.
            return prefixe(e.liste, e.cle) + " ignoré : nombre entier attendu, reçu « " + e.texte +
                   " ».";
          },
          [](const HorsBareme& h) {
            // Standard scores use the fixed NOTE_STANDARD range. Raw scores run from BRUTE_MIN to
            // that subtest's own highest raw score, taken from brute_max.
            const std::string raison =
                h.standard ? "note standard hors barème (" + bareme(vocabulaire::NOTE_STANDARD_MIN,
                                                                    vocabulaire::NOTE_STANDARD_MAX)
                           : "note brute hors barème (" +
                                 bareme(vocabulaire::BRUTE_MIN, vocabulaire::brute_max(h.subtest));
            return prefixe(h.liste, h.cle) + " ignoré : " + raison;
          },
      },
      a);
}

}  // namespace vidu::dossier
