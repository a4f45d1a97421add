/*
 * Checks the views' wording: the results' numbers as the core writes them, index labels with their
 * table, significance labels, and how texte_insecable splits texts around confidence-level
 * mentions.
 */
#include "main/libelles.h"

#include <gtest/gtest.h>

namespace vidu::app {

using vocabulaire::Indice;
using vocabulaire::Significativite;

namespace {

// A difference is written with one decimal and a comma; positive values carry "+", while 0.0 and
// -0.0 both print "0,0" with no sign.
TEST(Libelles, EcartALaMni) {
  const struct {
    double ecart;
    const char* texte;
  } cas[] = {
      {12.5, "+12,5"}, {-0.7, "-0,7"}, {0.0, "0,0"}, {-0.0, "0,0"}, {3.0, "+3,0"},
      {-12.5, "-12,5"}, {0.3, "+0,3"}, {100.7, "+100,7"}, {-30.1, "-30,1"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ecart);
    EXPECT_EQ(ecrire_ecart(c.ecart), c.texte);
  }
}

// Only the additional indices (IRQ, IMTA) add their table in parentheses; the others end at their
// name.
TEST(Libelles, IntervalleIndicesEtSignificativite) {
  EXPECT_EQ(ecrire_intervalle({97, 111}), "97\u2013111");
  EXPECT_EQ(ABSENT, "\u2014");
  EXPECT_EQ(libelle_indice(Indice::ICV), "ICV \u2014 Compréhension Verbale");
  EXPECT_EQ(libelle_indice(Indice::IVT), "IVT \u2014 Vitesse de Traitement");
  EXPECT_EQ(libelle_indice(Indice::IRQ), "IRQ \u2014 Raisonnement Quantitatif (C.1)");
  EXPECT_EQ(libelle_indice(Indice::IMTA), "IMTA \u2014 Mémoire de Travail Auditive (C.2)");
  EXPECT_EQ(libelle_significativite(Significativite::Non), "non");
  EXPECT_EQ(libelle_significativite(Significativite::P15), "p<.15");
  EXPECT_EQ(libelle_significativite(Significativite::P10), "p<.10");
  EXPECT_EQ(libelle_significativite(Significativite::P05), "p<.05");
  EXPECT_EQ(libelle_significativite(Significativite::P01), "p<.01");
}

// The text is kept whole; only "IC 95 %", or "95 %" alone, goes into an unbreakable span.
TEST(Libelles, TexteInsecable) {
  const struct {
    const char* texte;
    // Expected nodes list plain text as it is and spans in brackets, so "[IC 95 %]" shows the
    // prefix drawn into the span while "l'IC 90 %" stays plain.
    std::vector<std::string> noeuds;  // text nodes as they are, spans as [text]
  } cas[] = {
      {"", {""}},
      {"Rien à tenir.", {"Rien à tenir."}},
      {"L'intervalle de confiance à 95 % chevauche la borne.",
       {"L'intervalle de confiance à ", "[95 %]", " chevauche la borne."}},
      {"A.7 somme 70 : IC 95 % [96, 107] plus étroit que l'IC 90 % [95, 105]",
       {"A.7 somme 70 : ", "[IC 95 %]", " [96, 107] plus étroit que l'IC 90 % [95, 105]"}},
      {"95 %95 %", {"[95 %]", "[95 %]"}},
      {"IC 95 %", {"[IC 95 %]"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    std::vector<std::string> noeuds;
    for (const vue::Noeud& n : texte_insecable(c.texte)) {
      // A plain text node has an empty tag; any other node must be a span holding exactly one text
      // child.
      if (n.balise.empty()) {
        noeuds.push_back(n.texte);
      } else {
        EXPECT_EQ(n.balise, "span");
        ASSERT_EQ(n.enfants.size(), 1u);
        noeuds.push_back("[" + n.enfants[0].texte + "]");
      }
    }
    EXPECT_EQ(noeuds, c.noeuds);
  }
}

}  // namespace
}  // namespace vidu::app
