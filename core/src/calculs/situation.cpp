/*
 * Places the global level in the norms. situation takes the QIT, or failing it the rounded MNI,
 * adds the extremes and the dispersion flag from the analysis, and sets a position.
 * texte_situation turns that Situation into a French paragraph, adding optional reservation and
 * dispersion sentences. avertissement_heterogeneite works on its own, from the spread of the
 * computed primary index scores.
 */
#include "calculs/situation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "commun/arrondi.h"

namespace vidu::calculs {

using vocabulaire::ECART_DISPERSION;
using vocabulaire::ECART_HETEROGENE;
using vocabulaire::NORMES_BAS;
using vocabulaire::NORMES_HAUT;
using vocabulaire::Position;

namespace {

std::string_view phrase_position(Position p) {
  switch (p) {
    case Position::Dessous: return "situe l'enfant en dessous des normes de sa tranche d'âge";
    case Position::Dans: return "situe l'enfant dans les normes de sa tranche d'âge";
    case Position::Dessus: return "situe l'enfant au-dessus des normes de sa tranche d'âge";
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

// True when the interval runs across the lower bound of the norms (84/85) or their upper
// bound (115/116).
bool chevauche_une_borne(const normes::Intervalle& ic) {
  // 80–93 crosses the lower bound and 110–116 the upper one; 116–125 lies wholly above the upper
  // bound and crosses neither.
  return (ic[0] < NORMES_BAS && ic[1] >= NORMES_BAS) ||
         (ic[0] <= NORMES_HAUT && ic[1] > NORMES_HAUT);
}

// Rounded MNI as a score; the MNI lies between two index scores, so it fits.
int32_t score_entier(double mni) { return static_cast<int32_t>(arrondir(mni)); }

}  // namespace

std::optional<Situation> situation(const std::optional<ResultatQit>& qit,
                                   const std::optional<AnalyseMni>& analyse) {
  if (!qit && !analyse) return std::nullopt;
  Situation s;
  if (qit) {
    s.surQit = true;
    s.score = qit->ligne.indice;
    s.ic95 = qit->ligne.ic95;
  } else {
    // Reached only when an analysis exists, by the check above; the tests expect halves to round
    // away from zero, so 97.5 gives 98 and 84.5 gives 85.
    s.score = score_entier(analyse->mni);
  }
  if (analyse && !analyse->comparaisons.empty()) {
    // The extremes come from the compared index scores, not from the QIT; only `note` is compared,
    // so the order of the comparisons does not matter.
    const auto [bas, haut] = std::minmax_element(
        analyse->comparaisons.begin(), analyse->comparaisons.end(),
        [](const Comparaison& a, const Comparaison& b) { return a.note < b.note; });
    s.extremes = Extremes{bas->note, haut->note};
    s.disperse = analyse->disperse;
  }
  // Taken from the rounded score: the tests expect 84 below the norms, 85 and 115 within them, and
  // 116 above.
  s.position = vocabulaire::position(s.score);
  return s;
}

std::string texte_situation(const Situation& s) {
  std::string texte = s.surQit ? "Le QIT s'établit à "
                               : "En l'absence de QIT, la moyenne des notes d'indice s'établit à ";
  texte += std::to_string(s.score);
  texte += " (";
  texte += vocabulaire::libelle(vocabulaire::classification(s.score));
  texte += "), ce qui ";
  texte += phrase_position(s.position);
  texte += ".";
  // Only a QIT carries an interval, so the MNI text never gets this reservation.
  if (s.surQit && s.ic95 && chevauche_une_borne(*s.ic95)) {
    texte += " L'intervalle de confiance à 95 % chevauche la borne : le constat demande à être "
             "nuancé.";
  }
  if (s.disperse && s.extremes) {
    texte += " Le profil est dispersé (indices de ";
    texte += std::to_string(s.extremes->min);
    texte += " à ";
    texte += std::to_string(s.extremes->max);
    texte += ") : le score global ne résume pas le fonctionnement, l'analyse indice par indice "
             "prime.";
  }
  return texte;
}

std::optional<std::string> avertissement_heterogeneite(const ResultatsPrimaires& primaires) {
  std::optional<int32_t> min;
  std::optional<int32_t> max;
  int nombre = 0;
  for (const auto& r : primaires) {
    if (!r) continue;
    ++nombre;
    const int32_t note = r->ligne.indice;
    min = min ? std::min(*min, note) : note;
    max = max ? std::max(*max, note) : note;
  }
  if (nombre < 2) return std::nullopt;
  // Widened so that the subtraction cannot overflow for extreme int32 scores.
  const int64_t d = static_cast<int64_t>(*max) - *min;
  // The larger limit is tested first; the tests expect 23 points to give this text, 15 to 22
  // points the next one, and 14 points none.
  if (d > ECART_DISPERSION) {
    return "Écart de " + std::to_string(d) +
           " points entre les indices : le QIT n'est pas interprétable comme une mesure unitaire "
           "du fonctionnement cognitif.";
  }
  if (d >= ECART_HETEROGENE) {
    return "Hétérogénéité significative (" + std::to_string(d) +
           " points) : privilégier l'analyse indice par indice plutôt que le score global.";
  }
  return std::nullopt;
}

}  // namespace vidu::calculs
