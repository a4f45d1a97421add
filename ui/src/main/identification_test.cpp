// The printed sheet's identification: which fields it names, in which order, that it follows
// the case file, and how it names the norms in force.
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
      {"dossier vide", {}, {{"Date d'impression", "16/12/2026"}}},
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
        {"Date de naissance", "20/05/2010"},
        {"Date de l'intervention", "20/05/2016"},
        {"Âge chronologique", "6 ans 0 mois 0 j — 6:0-6:3"},
        {"Examinateur", "A. Durand"},
        {"Date d'impression", "16/12/2026"}}},
      // Empty fields are left out, the age too when there is none; an age outside the bands
      // reads as in the identity tab.
      {"hors étalonnage, sans prénom ni examinateur",
       {{"Nom", "Martin"},
        {"Date de naissance", "2000-01-10"},
        {"Date de l'intervention", "2017-03-15"}},
       {{"Nom", "Martin"},
        {"Date de naissance", "10/01/2000"},
        {"Date de l'intervention", "15/03/2017"},
        {"Âge chronologique", "17 ans 2 mois — hors étalonnage"},
        {"Date d'impression", "16/12/2026"}}},
      {"une date illisible",
       {{"Prénom", "Léa"}, {"Date de naissance", "14/03/2015"}},
       {{"Prénom", "Léa"},
        {"Date de naissance", "14/03/2015"},
        {"Date d'impression", "16/12/2026"}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    PlateformeMemoire stockage;
    Session s(stockage);
    for (const auto& [champ, valeur] : c.saisies) s.saisir(champ, valeur);
    EXPECT_EQ(paires(s), c.attendu);
  }
}

// Drawn under the header, on every tab. The date of printing is the day printing starts, not
// the day of the last drawing.
TEST(Identification, SousLEnTeteSurChaqueOngletALaDateDuDebutDImpression) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.saisir("Nom", "Martin");
  for (const char* onglet : {"2. Notes", "3. Résultats", "4. Compte-rendu"}) {
    SCOPED_TRACE(onglet);
    stockage.aujourdhui = "2026-12-17";
    s.onglet(onglet);
    const auto parties = s.dom.enfants(s.dom.montage());
    ASSERT_GE(parties.size(), 3u);
    EXPECT_EQ(parties[1], s.unique("entete"));
    EXPECT_EQ(parties[2], s.unique("identification"));
    EXPECT_EQ(paires(s), (Paires{{"Nom", "Martin"}, {"Date d'impression", "16/12/2026"}}));
    s.application->preparer_impression();
    s.rendu->redessiner();
    EXPECT_EQ(paires(s), (Paires{{"Nom", "Martin"}, {"Date d'impression", "17/12/2026"}}));
    stockage.aujourdhui = "2026-12-16";
    s.application->preparer_impression();
    s.rendu->redessiner();
  }
}

TEST(Identification, DateImprimeeSeulementPourLaFormeAAAAMMJJ) {
  const struct {
    const char* texte;
    const char* imprime;
  } cas[] = {
      {"2024-11-05", "05/11/2024"}, {"2015-02-30", "30/02/2015"},   {"14/03/2015", "14/03/2015"},
      {"2024-11-5", "2024-11-5"},   {" 2024-11-05", " 2024-11-05"}, {"2024-11-05 ", "2024-11-05 "},
      {"2024/11/05", "2024/11/05"}, {"2024-1a-05", "2024-1a-05"},   {"", ""},
      {"mardi", "mardi"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(date_imprimee(c.texte), c.imprime);
  }
}

// The line that heads every printed page, the letterhead above the sheet, and the document's
// name follow the case file.
TEST(Identification, FilEnTeteDuServiceEtNomDuDocument) {
  const struct {
    const char* nom;
    std::vector<std::pair<std::string, std::string>> saisies;
    const char* fil;      // "" when absent
    const char* service;  // "" when absent
    const char* titre;
  } cas[] = {
      {"dossier vide", {}, "", "", "VIDU-V — Identité"},
      {"complet",
       {{"Nom", "Delacroix"},
        {"Prénom", "Léonie"},
        {"Date de l'intervention", "2024-11-05"},
        {"En-tête du service", "Éducation nationale — Circonscription de Villeurbanne"}},
       "Delacroix Léonie · Date de l'intervention : 05/11/2024",
       "Éducation nationale — Circonscription de Villeurbanne",
       "VIDU-V Delacroix Léonie 2024-11-05 — Identité"},
      {"prénom et date seuls, blancs autour",
       {{"Prénom", "  Léonie "}, {"Date de l'intervention", " 05/11/2024"}, {"Nom", "   "}},
       "Léonie · Date de l'intervention : 05/11/2024",
       "",
       "VIDU-V Léonie 05/11/2024 — Identité"},
      {"nom seul, service blanc",
       {{"Nom", "Martin"}, {"En-tête du service", "  "}},
       "Martin",
       "",
       "VIDU-V Martin — Identité"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    PlateformeMemoire stockage;
    Session s(stockage);
    for (const auto& [champ, valeur] : c.saisies) s.saisir(champ, valeur);
    const auto fil = s.dom.par_classe("fil-impression");
    const auto service = s.dom.par_classe("en-tete-service");
    EXPECT_EQ(fil.empty() ? "" : s.texte(fil.front()), c.fil);
    EXPECT_EQ(service.empty() ? "" : s.texte(service.front()), c.service);
    EXPECT_EQ(stockage.titre, c.titre);
    // Print-only, above the header: the line, then the letterhead.
    const auto parties = s.dom.enfants(s.dom.montage());
    std::size_t i = 0;
    if (!fil.empty()) {
      EXPECT_EQ(parties.at(i++), fil.front());
    }
    if (!service.empty()) {
      EXPECT_EQ(parties.at(i++), service.front());
    }
    EXPECT_EQ(parties.at(i), s.unique("entete"));
  }
}

// The document's name, which a printed file takes, ends with the open tab's short name.
TEST(Identification, LeNomDuDocumentNommeAussiLOngletOuvert) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.saisir("Nom", "Martin");
  const struct {
    const char* onglet;
    const char* titre;
  } cas[] = {
      {"3. Résultats", "VIDU-V Martin — Résultats"},
      {"2. Notes", "VIDU-V Martin — Notes"},
      {"4. Compte-rendu", "VIDU-V Martin — Compte-rendu"},
      {"1. Identité & contexte", "VIDU-V Martin — Identité"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.onglet);
    s.onglet(c.onglet);
    EXPECT_EQ(stockage.titre, c.titre);
  }
}

// The texts of the block's children after its list: the line that names the norms, if any.
std::vector<std::string> apres_la_liste(const Session& s) {
  std::vector<std::string> r;
  for (Poignee p : s.dom.enfants(s.unique("identification"))) {
    if (s.dom.balise(p) == "dl") continue;
    std::string t = s.dom.balise(p);
    if (const auto c = s.dom.attribut(p, "class")) t += "." + *c;
    r.push_back(t + " " + s.texte(p));
  }
  return r;
}

std::string avec_edition(std::string edition) {
  normes::Normes n = normes_completes();
  n.edition = std::move(edition);
  return ecrire_normes(n);
}

std::string sans_edition() { return avec_edition(""); }

std::string repeter(std::string_view motif, std::size_t fois) {
  std::string r;
  for (std::size_t i = 0; i < fois; ++i) r += motif;
  return r;
}

// The norms in force are named last, by their edition and the first 16 digits of the SHA-256 of
// the text stored, once that digest has arrived; nothing is said without norms. An edition that
// goes on past its first 200 characters is cut there, after a whole character.
TEST(Identification, NommeLesNormesParLeurEditionEtLeurEmpreinte) {
  // Anchors the test's own digest: SHA-256 of "abc".
  ASSERT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string vide = sans_edition();
  const std::string deux_cents = repeter("é", 200);
  const std::string entiere = avec_edition(deux_cents);
  const std::string coupee = avec_edition(deux_cents + "à la suite");
  const struct {
    const char* nom;
    const std::string* fichier;  // imported, or none
    std::string attendu;
  } cas[] = {
      {"avec l'édition", &NORMES,
       "p.normes-imprimees Normes : " + std::string(EDITION_FICTIVE) + " · empreinte " +
           sha256_hex(NORMES).substr(0, 16)},
      {"édition vide", &vide,
       "p.normes-imprimees Normes : empreinte " + sha256_hex(vide).substr(0, 16)},
      {"édition de 200 caractères", &entiere,
       "p.normes-imprimees Normes : " + deux_cents + " · empreinte " +
           sha256_hex(entiere).substr(0, 16)},
      {"édition plus longue", &coupee,
       "p.normes-imprimees Normes : " + deux_cents + "… · empreinte " +
           sha256_hex(coupee).substr(0, 16)},
      {"sans normes", nullptr, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    PlateformeMemoire stockage;
    Session s(stockage);
    s.saisir("Nom", "Martin");
    if (c.fichier != nullptr) {
      s.importer(*c.fichier);
      // The import's message does not wait for the digest, computed in the background.
      EXPECT_EQ(s.message(), CHARGEES);
    }
    EXPECT_EQ(apres_la_liste(s), std::vector<std::string>{});
    stockage.finir_taches();
    EXPECT_EQ(apres_la_liste(s),
              c.attendu.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.attendu});
    EXPECT_EQ(paires(s), (Paires{{"Nom", "Martin"}, {"Date d'impression", "16/12/2026"}}));
  }
}

// At start the stored norms are named as soon as their digest arrives; a digest that arrives
// after its norms were removed, or replaced, names nothing.
TEST(Identification, LEmpreinteSuitLesNormesEnVigueur) {
  const std::string vide = sans_edition();
  const std::string ligne_vide =
      "p.normes-imprimees Normes : empreinte " + sha256_hex(vide).substr(0, 16);
  {
    SCOPED_TRACE("au démarrage");
    PlateformeMemoire stockage;
    stockage.contenu[std::string(CLE_NORMES)] = vide;
    Session s(stockage);
    EXPECT_EQ(apres_la_liste(s), std::vector<std::string>{});
    stockage.finir_taches();
    EXPECT_EQ(apres_la_liste(s), std::vector<std::string>{ligne_vide});
    EXPECT_EQ(s.etat().empreinteNormes, sha256_hex(vide));
    s.cliquer("Les retirer");
    EXPECT_EQ(apres_la_liste(s), std::vector<std::string>{});
  }
  {
    SCOPED_TRACE("retirées avant l'empreinte");
    PlateformeMemoire stockage;
    Session s(stockage);
    s.importer(NORMES);
    s.cliquer("Les retirer");
    stockage.finir_taches();
    EXPECT_EQ(apres_la_liste(s), std::vector<std::string>{});
    EXPECT_EQ(s.etat().empreinteNormes, "");
  }
  {
    SCOPED_TRACE("remplacées avant l'empreinte");
    PlateformeMemoire stockage;
    Session s(stockage);
    s.importer(NORMES);
    s.cliquer("Les retirer");
    s.importer(vide);
    stockage.finir_taches();
    EXPECT_EQ(apres_la_liste(s), std::vector<std::string>{ligne_vide});
  }
  {
    SCOPED_TRACE("après la fin de la page");
    PlateformeMemoire stockage;
    {
      Session s(stockage);
      s.importer(NORMES);
    }
    stockage.finir_taches();  // the application is gone: nothing happens
  }
}

}  // namespace
}  // namespace vidu::app
