/*
 * Tests the text written for results: the sign, one decimal and decimal comma of a difference; the
 * en dash of an interval; the em dash shown for an absent number; and the labels of primary and
 * additional indices.
 */
#include "calculs/format.h"

#include <gtest/gtest.h>

namespace vidu::calculs {

using vocabulaire::Indice;

namespace {

TEST(Format, EcartALaMni) {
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

TEST(Format, IntervalleEtLibelles) {
  EXPECT_EQ(ecrire_intervalle({97, 111}), "97\u2013111");
  EXPECT_EQ(ABSENT, "\u2014");
  EXPECT_EQ(libelle_indice(Indice::ICV), "ICV \u2014 Compréhension Verbale");
  EXPECT_EQ(libelle_indice(Indice::IVT), "IVT \u2014 Vitesse de Traitement");
  // Additional indices add their table in parentheses, while primary ones do not.
  EXPECT_EQ(libelle_indice(Indice::IRQ), "IRQ \u2014 Raisonnement Quantitatif (C.1)");
  EXPECT_EQ(libelle_indice(Indice::IMTA), "IMTA \u2014 Mémoire de Travail Auditive (C.2)");
}

}  // namespace
}  // namespace vidu::calculs
