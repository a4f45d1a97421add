/*
 * Builds the sample documents the test support writes and checks. The first is a short one with
 * headings, bold segments and a table with dashes and empty cells. The second is a hard one, with
 * markup-special characters, control characters, right-to-left and emoji text, a paragraph of over
 * 100,000 bytes and a 150-row table. The third is an empty document. The last three are reports
 * drafted from case files with the fictional norms. `documents_exemples` returns them in that
 * order, each under its name.
 */
#include "essai/documents_exemples.h"

#include "essai/generateur_normes.h"
#include "main/compte_rendu.h"
#include "main/etat.h"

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
  // The size counts bytes, and accented letters take two bytes each in UTF-8.
  while (long_texte.size() < 100000) {
    long_texte += "Léa a réussi l'épreuve « Cubes » avec aisance & méthode ; ";
  }
  Tableau grand{{"Ligne", "Texte <spécial>", "Note & \"remarque\""}, {}};
  for (int i = 1; i <= 150; ++i) {
    // Every tenth row's third cell is empty, which makes 15 empty cells out of 150.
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

// The report of a whole case file, as the application drafts it with the fictional norms.
Document rapport(const dossier::Dossier& d) {
  // Built once on the first call and shared by every report.
  static const normes::Normes normes = normes_completes();
  const app::Derives derives = app::deriver(d, &normes);
  // A fixed date is passed rather than today's, and the case file's own report texts are passed as
  // the last argument.
  return app::document_compte_rendu(app::rediger_compte_rendu(d, derives, "2026-12-18"),
                                    d.compteRendu);
}

dossier::Dossier dossier_plein(std::string nom, std::string prenom) {
  using vocabulaire::Subtest;
  dossier::Dossier d;
  d.patient = {"Centre médico-psychologique\nConsultation enfants", std::move(nom),
               std::move(prenom), "2015-03-14", "2024-11-05", "F", "École Jean Jaurès", "CM1",
               "Anne Marchal", "Psychologue", "Lyon", "Difficultés d'attention en classe.",
               "Développement sans particularité.\nScolarité régulière.",
               "Calme, coopérante.", "Profil homogène."};
  // Raw scores for 15 subtests, given as text as the case file stores them.
  const std::pair<Subtest, const char*> brutes[] = {
      {Subtest::CU, "25"}, {Subtest::SI, "26"}, {Subtest::MA, "11"}, {Subtest::MC, "16"},
      {Subtest::CO, "21"}, {Subtest::VO, "33"}, {Subtest::BA, "12"}, {Subtest::PV, "12"},
      {Subtest::MI, "16"}, {Subtest::SY, "15"}, {Subtest::IN, "15"}, {Subtest::LC, "9"},
      {Subtest::BR, "44"}, {Subtest::CP, "18"}, {Subtest::AR, "14"}};
  for (const auto& [subtest, note] : brutes) d.notesBrutes[subtest] = note;
  d.compteRendu = {"Vocabulaire précis.\nBonne compréhension des consignes.",
                   "Construction méthodique.", "Raisonnement « pas à pas ».",
                   "Empan auditif dans la moyenne.", "Vitesse régulière."};
  return d;
}

// Three whole case files: every score; a full-scale subtest missing (the QIT prorated) with
// long analyses; scores typed directly beside raw ones, with hard texts.
std::vector<DocumentExemple> rapports() {
  dossier::Dossier premier = dossier_plein("Delacroix", "Léonie");

  dossier::Dossier second = dossier_plein("Martin", "Lina");
  // With this raw score removed, this report exercises the prorated QIT.
  second.notesBrutes.erase(vocabulaire::Subtest::CO);
  std::string long_texte;
  for (int i = 0; i < 300; ++i) long_texte += "Ligne " + std::to_string(i + 1) + " de l'analyse.\n";
  // A 300-line analysis in the third report text.
  second.compteRendu[2] = long_texte;

  dossier::Dossier troisieme = dossier_plein("O'Neil <Dupont>", "Zoé & \"Lou\"");
  troisieme.notesBrutes.erase(vocabulaire::Subtest::SI);
  // A standard score typed directly for the subtest whose raw score was removed.
  troisieme.notesStandard[vocabulaire::Subtest::SI] = "14";
  troisieme.compteRendu[0] = "Texte 😀 — שלום « guillemets » <balise> & fin\tavec tabulation.";
  // An empty conclusion.
  troisieme.patient.conclusion = "";
  return {{"rapport-complet", rapport(premier)},
          {"rapport-prorata", rapport(second)},
          {"rapport-difficile", rapport(troisieme)}};
}

}  // namespace

std::vector<DocumentExemple> documents_exemples() {
  std::vector<DocumentExemple> tous = {
      {"simple", simple()}, {"difficile", difficile()}, {"vide", Document{}}};
  // The reports come after the three hand-made documents.
  for (DocumentExemple& r : rapports()) tous.push_back(std::move(r));
  return tous;
}

}  // namespace vidu::essai
