#include "essai/documents_exemples.h"

namespace vidu::essai {
namespace {

using document::Document;
using document::paragraphe;
using document::Paragraphe;
using document::Segment;
using document::Tableau;
using document::Titre;

Document simple() {
  Document d;
  d.enTetePage = "DUPONT Léa — 12/03/2025";
  d.blocs = {
      Titre{1, "Compte-rendu du bilan psychométrique"},
      Paragraphe{{{"Nom : ", true}, {"DUPONT Léa", false}}},
      Titre{2, "Résultats"},
      Tableau{{"Subtest", "Note brute", "Note standard"},
              {{"Similitudes", "25", "12"}, {"Vocabulaire", "30", "—"}, {"Cubes", "", "9"}}},
      Titre{2, "Analyse par domaine cognitif"},
      Titre{3, "ICV — Compréhension Verbale"},
      paragraphe("Compréhension Verbale (ICV) : note composite 112 (Moyen supérieur), rang "
                 "percentile 79, IC 95 % 104–118."),
      paragraphe("Fin du compte-rendu."),
  };
  return d;
}

Document difficile() {
  Document d;
  d.enTetePage = "O'Brien & <Zoé> « \"N°1\" » — 01/02/2025 👩‍👧 مرحبا";
  std::string long_texte;
  while (long_texte.size() < 100000) {
    long_texte += "Léa a réussi l'épreuve « Cubes » avec aisance & méthode ; ";
  }
  Tableau grand{{"Ligne", "Texte <spécial>", "Note & \"remarque\""}, {}};
  for (int i = 1; i <= 150; ++i) {
    grand.lignes.push_back({std::to_string(i), "cellule <" + std::to_string(i) + "> & 'x'",
                            i % 10 == 0 ? "" : "שלום " + std::to_string(i * 3)});
  }
  d.blocs = {
      Titre{1, "Titre <1> & \"guillemets\" 'apostrophes'"},
      paragraphe(long_texte),
      paragraphe("Contrôles : a\x01" "b\x1F" "c\rd\x0B" "e\x7F" "f\xEF\xBF\xBE" "g"),
      paragraphe("  deux espaces au début, trois   au milieu, deux à la fin  "),
      paragraphe("avant\ttabulation\t\tdeux, espace \t autour"),
      paragraphe("Lecture : مرحبا بالعالم ، שלום עולם 🧠🎉 fin"),
      Paragraphe{{{"gras ", true}, {" puis normal", false}, {"", true}, {"<gras>", true}}},
      Titre{2, "Section ❤️ עברית"},
      Titre{3, "Sous-section < 3 >"},
      grand,
      paragraphe("Entre les tableaux."),
      Tableau{{"A"}, {{"a1"}, {"a2"}}},
      Tableau{{"B", "C"}, {{"b1", "c1"}}},
      paragraphe(""),
      Tableau{{"Dernier"}, {{"tableau & fin"}}},
  };
  return d;
}

}  // namespace

std::vector<DocumentExemple> documents_exemples() {
  return {{"simple", simple()}, {"difficile", difficile()}, {"vide", Document{}}};
}

}  // namespace vidu::essai
