#include "disposition/comparaison.h"

#include <gtest/gtest.h>

#include <random>

#include "disposition/ecriture.h"
#include "essai/generateur_normes.h"

namespace vidu::outil {
namespace {

TEST(Comparaison, DeuxSaisiesIdentiquesConcordent) {
  const Classeur a = classeur_de_normes(essai::normes_completes()).classeur;
  EXPECT_EQ(comparer_classeurs(a, a), std::vector<Difference>{});
  // A number and a text that read the same, spaces at both ends: the same content.
  Classeur b = a;
  b.feuilles[5].lignes[4][2] = {" " + a.feuilles[5].lignes[4][2].texte + " ", Sorte::Nombre};
  EXPECT_EQ(comparer_classeurs(a, b), std::vector<Difference>{});
  // Where they differ, each side says what its file stores.
  Classeur c = a;
  c.feuilles[5].lignes[4][2] = {"14/12", Sorte::Date, "2025-12-14"};
  EXPECT_EQ(comparer_classeurs(a, c),
            (std::vector<Difference>{{a.feuilles[5].nom, "C5", a.feuilles[5].lignes[4][2].texte,
                                      "14/12", Sorte::Texte, Sorte::Date}}));
}

// Double entry: one cell changed in a copy, at 200 places drawn at random; the comparison names
// exactly that cell each time.
TEST(Comparaison, UneCaseChangeeEstLaSeuleSignalee) {
  const Classeur a = classeur_de_normes(essai::normes_completes()).classeur;
  std::mt19937 hasard(20261217);
  for (int tirage = 0; tirage < 200; ++tirage) {
    Classeur b = a;
    std::uniform_int_distribution<std::size_t> tirer_feuille(0, b.feuilles.size() - 1);
    Feuille& f = b.feuilles[tirer_feuille(hasard)];
    std::uniform_int_distribution<std::size_t> tirer_ligne(0, f.lignes.size() - 1);
    const std::size_t l = tirer_ligne(hasard);
    if (f.lignes[l].empty()) f.lignes[l].resize(1);
    std::uniform_int_distribution<std::size_t> tirer_colonne(0, f.lignes[l].size() - 1);
    const std::size_t c = tirer_colonne(hasard);
    const std::string avant = f.lignes[l][c].texte;
    // A slip of one character: a digit typed again, or a cell left empty.
    const std::string apres = avant.empty() ? "7" : (hasard() % 3 == 0 ? "" : avant + "1");
    f.lignes[l][c].texte = apres;
    SCOPED_TRACE(f.nom + " " + reference_cellule(l, c));
    EXPECT_EQ(comparer_classeurs(a, b),
              (std::vector<Difference>{{f.nom, reference_cellule(l, c), avant, apres}}));
  }
}

TEST(Comparaison, Formulation) {
  EXPECT_EQ(formuler(Difference{"A1 9.4-9.7", "D12", "12-14", "12-15"}),
            "A1 9.4-9.7, D12 : « 12-14 » dans le premier, « 12-15 » dans le second");
  EXPECT_EQ(formuler(Difference{"A8", "B9", "", "7"}),
            "A8, B9 : (vide) dans le premier, « 7 » dans le second");
  EXPECT_EQ(formuler(Difference{"B1", "C4", "12.5", "12,5", Sorte::Nombre, Sorte::Texte}),
            "B1, C4 : « 12.5 » (nombre) dans le premier, « 12,5 » dans le second");
  EXPECT_EQ(formuler(Difference{"A1 9.4-9.7", "E13", "12-14", "14/12", Sorte::Texte, Sorte::Date}),
            "A1 9.4-9.7, E13 : « 12-14 » dans le premier, « 14/12 » (date) dans le second");
  EXPECT_EQ(formuler(Difference{"B1", "", "feuille présente", "feuille absente"}),
            "B1 : feuille présente dans le premier classeur, feuille absente dans le second");
}

}  // namespace
}  // namespace vidu::outil
