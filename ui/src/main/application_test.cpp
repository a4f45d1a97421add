// Start-up from stored texts, the tab bar, the message area, and what local storage holds.
#include "main/application.h"

#include <gtest/gtest.h>

#include "dossier/ecriture.h"
#include "generateur_normes.h"
#include "main/session.h"

namespace vidu::app::test {
namespace {

using plateforme::EtatStockage;
using plateforme::PlateformeMemoire;


dossier::Dossier avec_nom(std::string nom) {
  dossier::Dossier d;
  d.patient.nom = std::move(nom);
  return d;
}

std::vector<std::string> classes_des_onglets(const Session& s) {
  std::vector<std::string> classes;
  for (Poignee b : s.dom.par_balise("button", s.unique("onglets")))
    classes.push_back(s.dom.attribut(b, "class").value_or("?"));
  return classes;
}

// The parts of the mount element, in order, by tag and class.
std::vector<std::string> plan(const Session& s) {
  std::vector<std::string> sortie;
  for (Poignee p : s.dom.enfants(s.dom.montage()))
    sortie.push_back(s.dom.balise(p) + "." + s.dom.attribut(p, "class").value_or(""));
  return sortie;
}

TEST(Demarrage, PremierLancementSurUnPosteVide) {
  PlateformeMemoire stockage;
  Session s(stockage);

  EXPECT_EQ(plan(s), (std::vector<std::string>{"header.entete", "div.bandeau normes-absentes",
                                               "nav.onglets", "main.carte"}));
  const Poignee entete = s.unique("entete");
  EXPECT_EQ(s.texte(s.dom.par_balise("h1", entete).at(0)), "VIDU-V");
  EXPECT_EQ(s.texte(s.unique("sous-titre")), "Cotation et compte-rendu psychologique");
  const Poignee mention = s.dom.par_classe("mention", entete).at(0);
  EXPECT_EQ(s.texte(mention), "Échelle d'Intelligence de Wechsler pour Enfants — 5e édition (6-16 ans)");
  EXPECT_EQ(s.texte(s.dom.par_balise("sup", mention).at(0)), "e");

  std::vector<std::string> libelles;
  for (Poignee b : s.dom.par_balise("button", s.unique("onglets"))) {
    libelles.push_back(s.texte(b));
    EXPECT_EQ(s.dom.attributs(b).size(), 1u) << "a tab button carries its class only";
  }
  EXPECT_EQ(libelles, (std::vector<std::string>{"1. Identité & contexte", "2. Notes",
                                                "3. Résultats", "4. Compte-rendu"}));
  EXPECT_EQ(classes_des_onglets(s),
            (std::vector<std::string>{"onglet actif", "onglet", "onglet", "onglet"}));
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
  for (const auto& champ : dossier::CHAMPS_PATIENT)
    EXPECT_EQ(s.dom.propriete(s.champ(champ.libelle), "value"), "") << champ.nom;
  EXPECT_EQ(s.dom.propriete(s.champ("Âge chronologique"), "value"), "Calculé automatiquement");
  EXPECT_EQ(stockage.ecritures, 0);
  EXPECT_EQ(stockage.retraits, 0);
}

TEST(Demarrage, TextesStockesIllisiblesIgnoresSansMessageNiReecriture) {
  PlateformeMemoire stockage;
  stockage.contenu[std::string(CLE_NORMES)] = "pas du JSON";
  stockage.contenu[std::string(CLE_DOSSIER)] = "abc";
  Session s(stockage);

  EXPECT_EQ(s.etat().normes, nullptr);
  EXPECT_EQ(s.dom.par_classe("normes-absentes").size(), 1u);
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
  EXPECT_EQ(s.etat().dossier, dossier::Dossier{});
  EXPECT_EQ(stockage.ecritures, 0);
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_NORMES)), "pas du JSON");
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), "abc");

  // The first edit overwrites the refused case file with the empty one plus that edit.
  s.saisir("Nom", "N");
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), dossier::ecrire_dossier(avec_nom("N")));
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_NORMES)), "pas du JSON");
}

TEST(Demarrage, ValeursRejeteesALaLectureVidees) {
  PlateformeMemoire stockage;
  dossier::Dossier d = avec_nom("Martin");
  d.patient.sexe = "X";
  const std::string stocke = dossier::ecrire_dossier(d);
  stockage.contenu[std::string(CLE_DOSSIER)] = stocke;
  Session s(stockage);

  EXPECT_EQ(s.dom.propriete(s.champ("Nom"), "value"), "Martin");
  EXPECT_EQ(s.dom.propriete(s.champ("Sexe (M ou F)"), "value"), "");
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), stocke);
  s.saisir("Prénom", "L");
  dossier::Dossier nettoye = avec_nom("Martin");
  nettoye.patient.prenom = "L";
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), dossier::ecrire_dossier(nettoye));
}

TEST(Demarrage, ToutRevientApresUnRedemarrageSaufOngletEtMessage) {
  PlateformeMemoire stockage;
  {
    Session s(stockage);
    s.importer(NORMES);
    s.saisir("Nom", "Martin");
    s.onglet("3. Résultats");
    ASSERT_EQ(s.message(), CHARGEES);
  }
  Session s(stockage);
  ASSERT_NE(s.etat().normes, nullptr);
  EXPECT_EQ(s.dom.par_classe("normes-ok").size(), 1u);
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
  EXPECT_EQ(classes_des_onglets(s),
            (std::vector<std::string>{"onglet actif", "onglet", "onglet", "onglet"}));
  EXPECT_EQ(s.dom.propriete(s.champ("Nom"), "value"), "Martin");
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_NORMES)), NORMES);

  s.cliquer("Les retirer");
  Session apres_retrait(stockage);
  EXPECT_EQ(apres_retrait.etat().normes, nullptr);
  EXPECT_EQ(apres_retrait.dom.par_classe("normes-absentes").size(), 1u);
}

TEST(Demarrage, StockageAbsentInaccessibleOuPlein) {
  const struct {
    EtatStockage etat;
    const char* nom;
  } cas[] = {{EtatStockage::absent, "absent"},
             {EtatStockage::inaccessible, "inaccessible"},
             {EtatStockage::plein, "plein"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    PlateformeMemoire stockage(c.etat);
    stockage.contenu[std::string(CLE_DOSSIER)] = dossier::ecrire_dossier(avec_nom("Ancien"));
    {
      Session s(stockage);
      // A storage that cannot be read gives the empty case file; a full one still reads.
      EXPECT_EQ(s.dom.propriete(s.champ("Nom"), "value"),
                c.etat == EtatStockage::plein ? "Ancien" : "");
      s.saisir("Nom", "Zoé");
      s.importer(NORMES);
      EXPECT_EQ(s.dom.propriete(s.champ("Nom"), "value"), "Zoé");
      EXPECT_NE(s.etat().normes, nullptr) << "the norms are in force for this run";
    }
    EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)),
              dossier::ecrire_dossier(avec_nom("Ancien")));
    EXPECT_EQ(stockage.contenu.count(std::string(CLE_NORMES)), 0u);
  }
}

TEST(Persistance, UneEcriturePourChaqueFrappe) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.taper(s.champ("Nom"), "Léa");
  EXPECT_EQ(stockage.ecritures, 3);
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), dossier::ecrire_dossier(avec_nom("Léa")));
  EXPECT_EQ(s.etat().dossier, avec_nom("Léa"));
}

TEST(Onglets, CliquerSurLOngletActifNeChangeRien) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.saisir("Nom", "Martin");
  s.dom.remettre_compteurs();
  const int ecritures = stockage.ecritures;
  s.onglet("1. Identité & contexte");
  const auto& n = s.dom.compteurs();
  EXPECT_EQ(n.creations + n.attributs + n.proprietes + n.textes + n.mouvements + n.ecoutes, 0);
  EXPECT_EQ(stockage.ecritures, ecritures);
}

TEST(Onglets, ChaqueOngletDessineSaSeuleVueDansLaCarte) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const struct {
    const char* onglet;
    std::vector<std::string> plan;
    std::vector<std::string> classes;
  } cas[] = {
      {"2. Notes", {"h3", "p.mention", "table.notes"}, {"onglet", "onglet actif", "onglet", "onglet"}},
      {"3. Résultats", {"p.vide"}, {"onglet", "onglet", "onglet actif", "onglet"}},
      {"4. Compte-rendu", {"p.vide"}, {"onglet", "onglet", "onglet", "onglet actif"}},
      {"1. Identité & contexte",
       {"h3", "div.grille", "h3", "label.bloc", "label.bloc", "label.bloc", "label.bloc"},
       {"onglet actif", "onglet", "onglet", "onglet"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.onglet);
    s.onglet(c.onglet);
    EXPECT_EQ(s.plan_carte(), c.plan);
    EXPECT_EQ(classes_des_onglets(s), c.classes);
  }
}

TEST(Onglets, RienDeSaisiNEstPerduEnChangeantDOnglet) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.saisir("Observations", "Calme,\nattentif.");
  s.onglet("2. Notes");
  EXPECT_TRUE(s.dom.saisir(s.standard(calculs::Subtest::SI), "12"));
  s.onglet("1. Identité & contexte");
  EXPECT_EQ(s.dom.propriete(s.champ("Observations"), "value"), "Calme,\nattentif.");
  s.onglet("2. Notes");
  EXPECT_EQ(s.dom.propriete(s.standard(calculs::Subtest::SI), "value"), "12");
  EXPECT_EQ(s.retenue(calculs::Subtest::SI), "12");
}

TEST(Message, ResteEnChangeantDOngletEtDisparaitQuandOnLeFerme) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  s.onglet("2. Notes");
  EXPECT_EQ(plan(s), (std::vector<std::string>{"header.entete", "div.bandeau normes-ok",
                                               "nav.onglets", "div.message ok", "main.carte"}));
  EXPECT_EQ(s.message(), CHARGEES);

  s.cliquer("✕");
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
  s.onglet("3. Résultats");
  s.onglet("2. Notes");
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
}

TEST(CompteRendu, LeMemeParagrapheAvecOuSansDonnees) {
  const std::string attendu =
      "Rédaction du compte-rendu : portage en cours. Les tableaux de résultats et la\n"
      "             situation dans les normes sont déjà dans le cœur ; la rédaction par domaine\n"
      "             cognitif et les exports .docx / PDF suivent.";
  PlateformeMemoire stockage;
  Session s(stockage);
  s.onglet("4. Compte-rendu");
  EXPECT_EQ(s.plan_carte(), std::vector<std::string>{"p.vide"});
  EXPECT_EQ(s.texte(s.carte()), attendu);

  s.importer(NORMES);
  s.onglet("1. Identité & contexte");
  s.saisir("Date de naissance", "2015-03-14");
  s.onglet("4. Compte-rendu");
  EXPECT_EQ(s.plan_carte(), std::vector<std::string>{"p.vide"});
  EXPECT_EQ(s.texte(s.carte()), attendu);
}

}  // namespace
}  // namespace vidu::app::test
