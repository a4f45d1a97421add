/*
 * Checks the situation functions with QIT lines and MNI analyses built by hand. Whole paragraphs
 * are compared word for word, then the Situation fields, then the rounding and position bounds.
 * Last comes the heterogeneity warning at the edges of its two limits.
 */
#include "calculs/situation.h"

#include <gtest/gtest.h>

#include "essai/calculs.h"

namespace vidu::calculs {

using vocabulaire::INDICES_PRIMAIRES;
using vocabulaire::Indice;
using vocabulaire::Position;
using vocabulaire::Significativite;

namespace {

using essai::ligne;
using essai::primaires;

// Only the line matters to the situation; as the Champs test shows, the score and bounds given
// here come back as the Situation's score and ic95.
ResultatQit un_qit(int32_t indice, int32_t bas, int32_t haut) {
  return ResultatQit{ligne(indice, bas, haut), 0, false, std::nullopt};
}

// Gives the notes to the primary indices in INDICES_PRIMAIRES order; differences and levels stay
// zero because situation reads only the notes, the mean and the flag.
AnalyseMni une_analyse(double mni, std::vector<int32_t> notes, bool disperse) {
  AnalyseMni a{{}, mni, disperse};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    a.comparaisons.push_back(Comparaison{INDICES_PRIMAIRES[i], notes[i], 0.0, Significativite::Non});
  }
  return a;
}

// The reservation cases trace through chevauche_une_borne: 80–93 and 110–116 each cross a bound,
// while 116–125 and 60–70 do not. The last case has extremes but its flag is false, so it gets no
// dispersion sentence. {101, 70, 82} shows that the order of the notes does not affect the
// extremes.
TEST(Situation, TextesEntiers) {
  const struct {
    const char* nom;
    std::optional<ResultatQit> qit;
    std::optional<AnalyseMni> analyse;
    std::string texte;
  } cas[] = {
      {"QIT 104", un_qit(104, 97, 111), std::nullopt,
       "Le QIT s'établit à 104 (Moyen), ce qui situe l'enfant dans les normes de sa tranche "
       "d'âge."},
      {"QIT 86, intervalle à cheval", un_qit(86, 80, 93), std::nullopt,
       "Le QIT s'établit à 86 (Moyen inférieur), ce qui situe l'enfant dans les normes de sa "
       "tranche d'âge. L'intervalle de confiance à 95 % chevauche la borne : le constat demande "
       "à être nuancé."},
      {"QIT 112, 110–116", un_qit(112, 110, 116), std::nullopt,
       "Le QIT s'établit à 112 (Moyen supérieur), ce qui situe l'enfant dans les normes de sa "
       "tranche d'âge. L'intervalle de confiance à 95 % chevauche la borne : le constat demande "
       "à être nuancé."},
      {"QIT 120, 116–125", un_qit(120, 116, 125), std::nullopt,
       "Le QIT s'établit à 120 (Supérieur), ce qui situe l'enfant au-dessus des normes de sa "
       "tranche d'âge."},
      {"QIT 65, 60–70", un_qit(65, 60, 70), std::nullopt,
       "Le QIT s'établit à 65 (Très inférieur), ce qui situe l'enfant en dessous des normes de sa "
       "tranche d'âge."},
      {"sans QIT, MNI 97,5", std::nullopt, une_analyse(97.5, {95, 100}, false),
       "En l'absence de QIT, la moyenne des notes d'indice s'établit à 98 (Moyen), ce qui situe "
       "l'enfant dans les normes de sa tranche d'âge."},
      // Without a QIT there is no interval, hence no reservation even near a bound.
      {"sans QIT, MNI 84,5", std::nullopt, une_analyse(84.5, {80, 89}, false),
       "En l'absence de QIT, la moyenne des notes d'indice s'établit à 85 (Moyen inférieur), ce "
       "qui situe l'enfant dans les normes de sa tranche d'âge."},
      {"profil dispersé 78/101", un_qit(90, 85, 96), une_analyse(89.5, {78, 101}, true),
       "Le QIT s'établit à 90 (Moyen), ce qui situe l'enfant dans les normes de sa tranche "
       "d'âge. Le profil est dispersé (indices de 78 à 101) : le score global ne résume pas le "
       "fonctionnement, l'analyse indice par indice prime."},
      {"dispersé, à cheval, sans QIT", std::nullopt, une_analyse(84.3, {101, 70, 82}, true),
       "En l'absence de QIT, la moyenne des notes d'indice s'établit à 84 (Moyen inférieur), ce "
       "qui situe l'enfant en dessous des normes de sa tranche d'âge. Le profil est dispersé "
       "(indices de 70 à 101) : le score global ne résume pas le fonctionnement, l'analyse "
       "indice par indice prime."},
      {"78/100 non dispersé", un_qit(90, 85, 96), une_analyse(89.0, {78, 100}, false),
       "Le QIT s'établit à 90 (Moyen), ce qui situe l'enfant dans les normes de sa tranche "
       "d'âge."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // Every case has a QIT or an analysis, so a Situation must exist.
    const std::optional<Situation> s = situation(c.qit, c.analyse);
    ASSERT_TRUE(s);
    EXPECT_EQ(texte_situation(*s), c.texte);
  }
}

TEST(Situation, Champs) {
  EXPECT_EQ(situation(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(situation(un_qit(104, 97, 111), std::nullopt),
            (Situation{true, 104, normes::Intervalle{97, 111}, std::nullopt, false, Position::Dans}));
  // With a QIT present, the MNI of 99.5 is unused, yet the extremes and the flag still come from
  // the analysis; 116 lies above the norms.
  EXPECT_EQ(situation(un_qit(116, 110, 122), une_analyse(99.5, {80, 119, 100}, true)),
            (Situation{true, 116, normes::Intervalle{110, 122}, Extremes{80, 119}, true,
                       Position::Dessus}));
  // With no QIT there is no interval, and 97.5 rounds up to 98.
  EXPECT_EQ(situation(std::nullopt, une_analyse(97.5, {95, 100}, false)),
            (Situation{false, 98, std::nullopt, Extremes{95, 100}, false, Position::Dans}));
  // Halves away from zero, and the position bounds.
  const struct {
    double mni;
    int32_t score;
    Position position;
  } cas[] = {
      {84.4, 84, Position::Dessous}, {84.5, 85, Position::Dans},   {115.4, 115, Position::Dans},
      {115.5, 116, Position::Dessus}, {97.5, 98, Position::Dans},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.mni);
    // Only the MNI varies; the notes {80, 90} feed the extremes but not the score.
    const auto s = situation(std::nullopt, une_analyse(c.mni, {80, 90}, false));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->score, c.score);
    EXPECT_EQ(s->position, c.position);
  }
}

// Traced with max − min: 14 points give none, 15 and 22 points the milder text, 23 points the
// stronger one. In the 22-point case the middle 90 plays no part, and fewer than two indices give
// none.
TEST(AvertissementHeterogeneite, Bornes) {
  const std::string ECART_23 =
      "Écart de 23 points entre les indices : le QIT n'est pas interprétable comme une mesure "
      "unitaire du fonctionnement cognitif.";
  const struct {
    const char* nom;
    ResultatsPrimaires primaires;
    std::optional<std::string> attendu;
  } cas[] = {
      {"14 points", primaires({{Indice::ICV, 86}, {Indice::IVT, 100}}), std::nullopt},
      {"15 points", primaires({{Indice::ICV, 85}, {Indice::IVT, 100}}),
       "Hétérogénéité significative (15 points) : privilégier l'analyse indice par indice plutôt "
       "que le score global."},
      {"22 points", primaires({{Indice::ICV, 78}, {Indice::IVS, 90}, {Indice::IVT, 100}}),
       "Hétérogénéité significative (22 points) : privilégier l'analyse indice par indice plutôt "
       "que le score global."},
      {"23 points", primaires({{Indice::IRF, 101}, {Indice::IMT, 78}}), ECART_23},
      {"un seul indice", primaires({{Indice::ICV, 60}}), std::nullopt},
      {"aucun indice", primaires({}), std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(avertissement_heterogeneite(c.primaires), c.attendu);
  }
}

}  // namespace
}  // namespace vidu::calculs
