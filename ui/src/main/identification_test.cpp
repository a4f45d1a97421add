// The printed sheet's identification: which fields it names, in which order, and that it follows
// the case file.
#include "main/identification.h"

#include <gtest/gtest.h>

#include "essai/session.h"

namespace vidu::app {
using namespace essai;
namespace {

using Paires = std::vector<std::pair<std::string, std::string>>;

// The (label, value) pairs of the block, in order.
Paires paires(const Session& s) {
  const Poignee bloc = s.unique("identification");
  EXPECT_EQ(s.dom.balise(bloc), "section");
  Paires r;
  const auto termes = s.dom.par_balise("dt", bloc);
  const auto valeurs = s.dom.par_balise("dd", bloc);
  EXPECT_EQ(termes.size(), valeurs.size());
  for (std::size_t i = 0; i < termes.size() && i < valeurs.size(); ++i)
    r.emplace_back(s.texte(termes[i]), s.texte(valeurs[i]));
  return r;
}

TEST(Identification, LesChampsRemplisPuisLaDateDImpression) {
  const struct {
    const char* nom;
    std::vector<std::pair<std::string, std::string>> saisies;
    Paires attendu;
  } cas[] = {
      {"dossier vide", {}, {{"Date d'impression", "2026-12-16"}}},
      {"dossier complet",
       {{"Nom", "Martin"},
        {"Prénom", "Léa"},
        {"Date de naissance", "2010-05-20"},
        {"Date de l'intervention", "2016-05-20"},
        {"Examinateur", "A. Durand"},
        {"Classe", "CP"},
        {"Observations", "Calme."}},
       {{"Nom", "Martin"},
        {"Prénom", "Léa"},
        {"Date de naissance", "2010-05-20"},
        {"Date de l'intervention", "2016-05-20"},
        {"Âge chronologique", "6 ans 0 mois 0 j — 6:0-6:3"},
        {"Examinateur", "A. Durand"},
        {"Date d'impression", "2026-12-16"}}},
      // Empty fields are left out, the age too when there is none; an age outside the bands
      // reads as in the identity tab.
      {"hors étalonnage, sans prénom ni examinateur",
       {{"Nom", "Martin"}, {"Date de naissance", "2000-01-10"}, {"Date de l'intervention", "2017-03-15"}},
       {{"Nom", "Martin"},
        {"Date de naissance", "2000-01-10"},
        {"Date de l'intervention", "2017-03-15"},
        {"Âge chronologique", "17 ans 2 mois — hors étalonnage"},
        {"Date d'impression", "2026-12-16"}}},
      {"une date illisible",
       {{"Prénom", "Léa"}, {"Date de naissance", "14/03/2015"}},
       {{"Prénom", "Léa"}, {"Date de naissance", "14/03/2015"}, {"Date d'impression", "2026-12-16"}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    PlateformeMemoire stockage;
    Session s(stockage);
    for (const auto& [champ, valeur] : c.saisies) s.saisir(champ, valeur);
    EXPECT_EQ(paires(s), c.attendu);
  }
}

// Drawn under the header, on every tab, with the date of the drawing.
TEST(Identification, SousLEnTeteSurChaqueOngletALaDateDuDessin) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.saisir("Nom", "Martin");
  stockage.aujourdhui = "2026-12-17";
  for (const char* onglet : {"2. Notes", "3. Résultats", "4. Compte-rendu"}) {
    SCOPED_TRACE(onglet);
    s.onglet(onglet);
    const auto parties = s.dom.enfants(s.dom.montage());
    ASSERT_GE(parties.size(), 2u);
    EXPECT_EQ(parties[1], s.unique("identification"));
    EXPECT_EQ(paires(s), (Paires{{"Nom", "Martin"}, {"Date d'impression", "2026-12-17"}}));
  }
}

}  // namespace
}  // namespace vidu::app
