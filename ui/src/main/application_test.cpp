// Start-up from stored texts, the tab bar, the message area, and what local storage holds.
#include "main/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "dossier/ecriture.h"
#include "essai/defauts_normes.h"
#include "essai/generateur_normes.h"
#include "essai/session.h"
#include "main/nouveau_dossier.h"

namespace vidu::app {
using namespace essai;
namespace {


// The warning given when the case file could not be stored, mark included.
const std::string NON_ENREGISTRE =
    "✗ Le dossier n'a pas pu être enregistré sur ce poste : ce qui est saisi sera perdu à la "
    "fermeture.";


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

  EXPECT_EQ(plan(s), (std::vector<std::string>{"header.entete", "section.identification",
                                               "div.bandeau normes-absentes",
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
    EXPECT_EQ(s.dom.attributs(b).size(), 2u) << "a tab button carries its class and state only";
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

// A text the case file's form does not describe, but that the application itself stored, comes
// back as it was typed, without a message and without rewriting the stored text.
TEST(Demarrage, ValeursHorsFormeGardeesAuDemarrage) {
  PlateformeMemoire stockage;
  dossier::Dossier d = avec_nom("Martin");
  d.patient.sexe = "X";
  const std::string stocke = dossier::ecrire_dossier(d);
  stockage.contenu[std::string(CLE_DOSSIER)] = stocke;
  Session s(stockage);

  EXPECT_EQ(s.dom.propriete(s.champ("Nom"), "value"), "Martin");
  EXPECT_EQ(s.dom.propriete(s.champ("Sexe (M ou F)"), "value"), "X");
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), stocke);
  s.saisir("Prénom", "L");
  d.patient.prenom = "L";
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), dossier::ecrire_dossier(d));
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
      EXPECT_EQ(s.message(), NON_ENREGISTRE) << "typing that will be lost is not kept quiet";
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

TEST(Persistance, UneSerieDEcrituresRefuseesDuDossierEstSignaleeUneFois) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const std::string normes_de_seance =
      "✗ Normes chargées pour cette séance seulement : ce poste a refusé de les enregistrer, "
      "l'import sera à refaire au prochain lancement.";
  const struct {
    const char* geste;
    EtatStockage etat;
    std::function<void(Session&)> faire;
    std::string message;  // the message area's sentence afterwards, "" for none
  } etapes[] = {
      {"stored", EtatStockage::disponible, [](Session& x) { x.saisir("Nom", "L"); }, ""},
      {"first refusal", EtatStockage::plein, [](Session& x) { x.saisir("Nom", "Lé"); },
       NON_ENREGISTRE},
      {"refused again", EtatStockage::plein, [](Session& x) { x.saisir("Nom", "Léa"); },
       NON_ENREGISTRE},
      {"closed", EtatStockage::plein, [](Session& x) { x.cliquer("✕"); }, ""},
      {"same series, not said again", EtatStockage::plein,
       [](Session& x) { x.saisir("Prénom", "Z"); }, ""},
      {"stored again", EtatStockage::disponible, [](Session& x) { x.saisir("Prénom", "Zo"); }, ""},
      {"a new series", EtatStockage::inaccessible, [](Session& x) { x.saisir("Prénom", "Zoé"); },
       NON_ENREGISTRE},
      {"stored: the warning withdrawn", EtatStockage::disponible,
       [](Session& x) { x.saisir("Lieu", "Lyon"); }, ""},
      {"a third series", EtatStockage::plein, [](Session& x) { x.saisir("Lieu", "Lyons"); },
       NON_ENREGISTRE},
      {"an import replaces the warning", EtatStockage::plein,
       [](Session& x) { x.importer(NORMES); }, normes_de_seance},
      {"stored: another message stays", EtatStockage::disponible,
       [](Session& x) { x.saisir("Lieu", "Lyon"); }, normes_de_seance},
      {"removal stays silent", EtatStockage::inaccessible,
       [](Session& x) { x.cliquer("Les retirer"); }, normes_de_seance},
      {"reading stays silent", EtatStockage::inaccessible,
       [&stockage](Session&) {
         Session autre(stockage);
         EXPECT_EQ(autre.message(), "");
       },
       normes_de_seance},
  };
  for (const auto& e : etapes) {
    SCOPED_TRACE(e.geste);
    stockage.etat = e.etat;
    e.faire(s);
    EXPECT_EQ(s.message(), e.message);
    if (!e.message.empty()) {
      EXPECT_EQ(s.dom.attribut(s.unique("message"), "class"), "message erreur");
    }
    EXPECT_TRUE(s.details().empty());
  }
  // Each stored write holds the whole case file, so nothing typed during a series is lost.
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), dossier::ecrire_dossier(s.etat().dossier));
  EXPECT_EQ(s.etat().dossier.patient.prenom, "Zoé");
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

// The report of the empty case file without norms: the buttons, the title, the results' heading
// with the subtests' table and the sentence that stands for the results, the domains' heading,
// each domain with its field and its text for paper, the signature's date.
std::vector<std::string> plan_compte_rendu_vide() {
  std::vector<std::string> plan = {"div.exports", "h2", "h3", "h4", "table.resultats", "p", "h3"};
  for (int i = 0; i < 5; ++i)
    plan.insert(plan.end(), {"h4", "p.synthese", "label.bloc domaine", "div.texte-imprime",
                             "div.texte-imprime"});
  plan.push_back("p");
  return plan;
}

TEST(Onglets, ChaqueOngletDessineSaSeuleVueDansLaCarte) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const struct {
    const char* onglet;
    std::vector<std::string> plan;
    std::vector<std::string> classes;
  } cas[] = {
      {"2. Notes",
       {"h3", "p.mention", "table.notes"},
       {"onglet", "onglet actif", "onglet", "onglet"}},
      {"3. Résultats", {"p.vide"}, {"onglet", "onglet", "onglet actif", "onglet"}},
      {"4. Compte-rendu", plan_compte_rendu_vide(), {"onglet", "onglet", "onglet", "onglet actif"}},
      {"1. Identité & contexte",
       {"h3", "div.grille", "h3", "label.bloc", "div.texte-imprime", "div.texte-imprime",
        "label.bloc", "div.texte-imprime", "div.texte-imprime", "label.bloc", "div.texte-imprime",
        "div.texte-imprime", "label.bloc", "div.texte-imprime", "div.texte-imprime"},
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
  EXPECT_TRUE(s.dom.saisir(s.standard(vocabulaire::Subtest::SI), "12"));
  s.onglet("1. Identité & contexte");
  EXPECT_EQ(s.dom.propriete(s.champ("Observations"), "value"), "Calme,\nattentif.");
  s.onglet("2. Notes");
  EXPECT_EQ(s.dom.propriete(s.standard(vocabulaire::Subtest::SI), "value"), "12");
  EXPECT_EQ(s.retenue(vocabulaire::Subtest::SI), "12");
}

TEST(Message, ResteEnChangeantDOngletEtDisparaitQuandOnLeFerme) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  s.onglet("2. Notes");
  EXPECT_EQ(plan(s), (std::vector<std::string>{"header.entete", "section.identification",
                                               "div.bandeau normes-ok",
                                               "nav.onglets", "div.message ok", "main.carte"}));
  EXPECT_EQ(s.message(), CHARGEES);

  s.cliquer("✕");
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
  s.onglet("3. Résultats");
  s.onglet("2. Notes");
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
}

// A message that follows an action takes the focus, which is what makes a screen reader speak
// it: a named
// region, focusable by script only, described by its sentence (which holds every fault of the
// list). It stays out of the
// live mount element, so that a screen reader that speaks live regions does not say it twice;
// the banner and the card are kept out of it too.
TEST(Message, PrendLeFocusDecritParSaPhraseEtSaListeHorsDeLaRegionVivante) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const auto vivacite = [&] { return s.dom.attribut(s.dom.montage(), "aria-live"); };
  EXPECT_EQ(vivacite(), "polite");
  EXPECT_EQ(s.dom.attribut(s.carte(), "aria-live"), "off");

  constexpr std::array defauts = {Defaut::SeuilsNonDecroissants, Defaut::LigneB1Absente};
  const struct {
    const char* geste;
    std::function<void(Session&)> faire;
    std::string decrit;  // the sentence, as a screen reader reads it; "": not checked
    bool liste;
  } cas[] = {
      {"not JSON", [](Session& x) { x.importer("pas du JSON"); }, "", false},
      {"failed checks", [&](Session& x) { x.importer(texte_avec(defauts)); }, "", true},
      {"the same refusal again", [&](Session& x) { x.importer(texte_avec(defauts)); }, "", true},
      {"accepted", [](Session& x) { x.importer(NORMES); }, CHARGEES, false},
  };
  Poignee precedente = vue::AUCUN_NOEUD;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.geste);
    c.faire(s);
    const Poignee zone = s.unique("message");
    EXPECT_NE(zone, precedente) << "a new message is a new element";
    precedente = zone;
    const auto erreur = s.dom.attribut(zone, "class") == "message erreur";
    EXPECT_EQ(s.dom.attributs(zone),
              (std::vector<std::pair<std::string, std::string>>{
                  {"class", erreur ? "message erreur" : "message ok"},
                  {"role", "region"},
                  {"aria-label", "Message"},
                  {"aria-describedby", "message-texte"},
                  {"aria-live", "off"},
                  {"tabindex", "-1"}}));
    EXPECT_EQ(s.dom.actif(), zone);
    EXPECT_EQ(s.dom.texte_reference(zone, "aria-describedby"), s.message());
    if (!c.decrit.empty()) {
      EXPECT_EQ(s.message(), c.decrit);
    }
    EXPECT_EQ(c.liste, !s.details().empty());
    for (const std::string& d : s.details())
      EXPECT_NE(s.message().find(d), std::string::npos) << d;
    EXPECT_EQ(vivacite(), "polite");
  }
  const Poignee fermer = s.unique("fermer");
  EXPECT_EQ(s.dom.attribut(fermer, "aria-label"), "Fermer le message");
  EXPECT_EQ(s.texte(fermer), "✕");
  // The message sits between the tab bar and the card.
  const auto parties = s.dom.enfants(s.dom.montage());
  const auto nav = std::find(parties.begin(), parties.end(), s.unique("onglets"));
  ASSERT_NE(nav, parties.end());
  EXPECT_EQ(*(nav + 1), s.unique("message"));

  // The focus was moved for the drawing that showed the message only: typing stays put.
  const Poignee nom = s.champ("Nom");
  s.taper(nom, "Zoé");
  EXPECT_EQ(s.dom.actif(), nom);
}

// A case file refused while the user types: the message appears in the live mount element
// without taking the focus, and every field of the case file, on each tab, is described by it
// after its own description, until it goes; the field keeps the focus through the series.
TEST(Message, UnEchecEnTapantLaisseLeFocusAuChampQuiLeDecrit) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  s.cliquer("✕");
  stockage.etat = EtatStockage::plein;
  const Poignee nom = s.champ("Nom");
  s.taper(nom, "Dupont");
  EXPECT_EQ(s.message(), NON_ENREGISTRE);
  EXPECT_EQ(s.dom.actif(), nom);
  const Poignee zone = s.unique("message");
  EXPECT_EQ(s.dom.attributs(zone),
            (std::vector<std::pair<std::string, std::string>>{{"class", "message erreur"},
                                                              {"role", "region"},
                                                              {"aria-label", "Message"},
                                                              {"aria-describedby", "message-texte"},
                                                              {"tabindex", "-1"}}));
  EXPECT_EQ(s.dom.texte_reference(nom, "aria-describedby"), NON_ENREGISTRE);
  // A birth date not used: what it expects first, then the message.
  const Poignee naissance = s.champ("Date de naissance");
  s.taper(naissance, "14/03");
  EXPECT_EQ(s.dom.actif(), naissance);
  EXPECT_EQ(s.dom.texte_reference(naissance, "aria-describedby"),
            "date attendue au format AAAA-MM-JJ (par exemple 2015-03-14) " + NON_ENREGISTRE);
  EXPECT_EQ(s.dom.texte_reference(s.champ("Anamnèse"), "aria-describedby"), NON_ENREGISTRE);
  s.onglet("2. Notes");
  const Poignee cubes = s.brute(vocabulaire::Subtest::CU);
  s.taper(cubes, "123");
  EXPECT_EQ(s.dom.actif(), cubes);
  EXPECT_EQ(s.dom.texte_reference(s.standard(vocabulaire::Subtest::AR), "aria-describedby"),
            NON_ENREGISTRE);
  EXPECT_EQ(s.unique("message"), zone) << "one message for the series";

  // Stored again: the whole case file, and the message and the descriptions go.
  stockage.etat = EtatStockage::disponible;
  s.taper(cubes, "12");
  EXPECT_EQ(s.message(), "");
  EXPECT_FALSE(s.dom.attribut(cubes, "aria-describedby"));
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)),
            dossier::ecrire_dossier(s.etat().dossier));
  EXPECT_EQ(s.etat().dossier.patient.nom, "Dupont");
  EXPECT_EQ(s.etat().dossier.patient.dateNaissance, "14/03");
}

// Closing the message gives the focus to the active tab's button, just before where the
// message was; the focus is moved for that drawing only, never again while the user types.
TEST(Message, FermerDonneLeFocusAuBoutonDeLOngletActif) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  s.onglet("2. Notes");
  s.cliquer("✕");
  const Poignee actif = s.unique("actif");
  EXPECT_EQ(s.texte(actif), "2. Notes");
  EXPECT_EQ(s.dom.actif(), actif);

  const Poignee champ = s.brute(vocabulaire::Subtest::CU);
  s.taper(champ, "12");
  EXPECT_EQ(s.dom.actif(), champ);
}

// The open tab's button is pressed, the others not; the card is a new element for each tab,
// named after it (a screen reader says the name an element had when it appeared); the tab bar
// is named too.
TEST(Onglets, LeBoutonOuvertEstPresseEtLaCarteNeuvePorteSonNom) {
  PlateformeMemoire stockage;
  Session s(stockage);
  EXPECT_EQ(s.dom.attribut(s.unique("onglets"), "aria-label"), "Onglets");
  Poignee carte = s.carte();
  for (const Onglet onglet : {Onglet::Notes, Onglet::Resultats, Onglet::CompteRendu,
                              Onglet::Identite}) {
    const std::string nom(libelle(onglet));
    SCOPED_TRACE(nom);
    s.onglet(nom);
    EXPECT_NE(s.carte(), carte);
    EXPECT_FALSE(s.dom.existe(carte));
    carte = s.carte();
    EXPECT_EQ(s.dom.attribut(carte, "aria-label"), nom);
    // A tab without fields is a stop of Tab itself.
    const bool sans_champ = onglet == Onglet::Resultats;
    EXPECT_EQ(s.dom.attribut(carte, "tabindex"),
              sans_champ ? std::optional<std::string>("0") : std::nullopt);
    for (Poignee b : s.dom.par_balise("button", s.unique("onglets"))) {
      const bool ouvert = s.texte(b) == nom;
      EXPECT_EQ(s.dom.attributs(b),
                (std::vector<std::pair<std::string, std::string>>{
                    {"class", ouvert ? "onglet actif" : "onglet"},
                    {"aria-pressed", ouvert ? "true" : "false"}}))
          << s.texte(b);
    }
  }
}

}  // namespace
}  // namespace vidu::app

namespace vidu::app {
namespace {
using namespace essai;

const std::string NOUVEAU = "✓ Nouveau dossier.";

// A case file as a day's first child leaves it: every identity field, raw and direct scores.
void remplir(Session& s) {
  for (const auto& champ : dossier::CHAMPS_PATIENT)
    s.saisir(champ.libelle, champ.nom == "dateNaissance" ? "2015-03-14"
                            : champ.nom == "dateTest"    ? "2024-11-05"
                            : champ.nom == "sexe"        ? "F"
                                                         : std::string(champ.libelle) + " 1");
  s.onglet("2. Notes");
  s.dom.saisir(s.brute(vocabulaire::Subtest::CU), "25");
  s.dom.saisir(s.standard(vocabulaire::Subtest::SI), "12");
  s.dom.saisir(s.standard(vocabulaire::Subtest::MA), "25");  // ignored, shown as typed
  s.onglet("4. Compte-rendu");
  s.saisir("Analyse — Mémoire de Travail", "Empan court.");
  s.onglet("2. Notes");
}

Poignee bouton_nouveau(const Session& s) { return s.unique("nouveau-dossier"); }

TEST(NouveauDossier, LeTexteNommeLEnfant) {
  const struct {
    const char* prenom;
    const char* nom;
    std::string debut;
  } cas[] = {
      {"Léa", "Martin", "Le dossier de Léa Martin"},
      {" Léa ", "", "Le dossier de Léa"},
      {"", "Martin", "Le dossier de Martin"},
      {"  ", "", "Le dossier en cours"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.debut);
    dossier::PatientBrut p;
    p.prenom = c.prenom;
    p.nom = c.nom;
    EXPECT_EQ(texte_nouveau_dossier(p),
              c.debut +
                  " sera effacé de ce poste : identité, notes et compte-rendu. Imprimez ou "
                  "exportez d'abord ce que vous voulez garder.");
  }
}

// Disabled on the empty case file; with a full one, the modal dialog, its focus kept inside,
// cancelled by « Annuler » or Escape with nothing changed and the focus back on the button.
TEST(NouveauDossier, LeDialogueDemandeEtAnnulerNeChangeRien) {
  PlateformeMemoire stockage;
  Session s(stockage);
  EXPECT_EQ(s.dom.attribut(bouton_nouveau(s), "disabled"), "");
  s.dom.cliquer(bouton_nouveau(s));
  EXPECT_EQ(s.dom.modale(), vue::AUCUN_NOEUD);

  s.importer(NORMES);
  remplir(s);
  const dossier::Dossier plein = s.etat().dossier;
  const std::string stocke = stockage.contenu.at(std::string(CLE_DOSSIER));
  EXPECT_FALSE(s.dom.attribut(bouton_nouveau(s), "disabled"));

  const struct {
    const char* geste;
    std::function<void(Session&, Poignee)> annuler;
  } cas[] = {
      {"Annuler", [](Session& x, Poignee) { x.cliquer("Annuler"); }},
      {"Escape", [](Session& x, Poignee d) { x.dom.declencher(d, "cancel"); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.geste);
    s.dom.cliquer(bouton_nouveau(s));
    const Poignee dialogue = s.dom.modale();
    ASSERT_NE(dialogue, vue::AUCUN_NOEUD);
    EXPECT_EQ(s.dom.texte_reference(dialogue, "aria-labelledby"), "Commencer un nouveau dossier ?");
    EXPECT_EQ(s.dom.texte_reference(dialogue, "aria-describedby"),
              texte_nouveau_dossier(plein.patient) +
                  " L'en-tête du service, l'examinateur, sa fonction et le lieu sont gardés "
                  "pour le dossier suivant.");
    const auto boutons = s.dom.par_balise("button", dialogue);
    ASSERT_EQ(boutons.size(), 2u);
    EXPECT_EQ(s.texte(boutons[0]), "Effacer et commencer");
    EXPECT_EQ(s.texte(boutons[1]), "Annuler");
    EXPECT_EQ(s.dom.actif(), boutons[1]);
    // Tab past the last button, Shift+Tab before the first: the focus stays inside.
    const auto gardes = s.dom.par_classe("garde-focus", dialogue);
    ASSERT_EQ(gardes.size(), 2u);
    s.dom.declencher(gardes[1], "focus");
    EXPECT_EQ(s.dom.actif(), boutons[0]);
    s.dom.declencher(gardes[0], "focus");
    EXPECT_EQ(s.dom.actif(), boutons[1]);

    c.annuler(s, dialogue);
    EXPECT_FALSE(s.dom.dans_document(dialogue));
    EXPECT_EQ(s.dom.actif(), bouton_nouveau(s));
    EXPECT_EQ(s.etat().dossier, plein);
    EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), stocke);
    EXPECT_EQ(s.texte(s.unique("actif")), "2. Notes");
  }
}

// Confirmed: the next child's case file, stored, the practice's four fields kept and the norms
// untouched; the first tab, the focus on « Nom », the message said by the live region. A refused
// write says so, and the new case file holds in memory.
TEST(NouveauDossier, ConfirmerCommenceLeDossierSuivant) {
  const struct {
    const char* nom;
    EtatStockage etat;
    std::string message;
  } cas[] = {
      {"stored", EtatStockage::disponible, NOUVEAU},
      {"refused", EtatStockage::plein, NON_ENREGISTRE},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    PlateformeMemoire stockage;
    Session s(stockage);
    s.importer(NORMES);
    remplir(s);
    const dossier::Dossier plein = s.etat().dossier;
    ASSERT_EQ(plein.compteRendu[3], "Empan court.");
    const auto normes = s.etat().normes;
    s.dom.cliquer(bouton_nouveau(s));
    stockage.etat = c.etat;
    s.cliquer("Effacer et commencer");

    dossier::Dossier attendu;
    attendu.patient.service = plein.patient.service;
    attendu.patient.examinateur = plein.patient.examinateur;
    attendu.patient.fonction = plein.patient.fonction;
    attendu.patient.lieu = plein.patient.lieu;
    EXPECT_EQ(s.etat().dossier, attendu);
    EXPECT_EQ(s.etat().normes, normes);
    EXPECT_EQ(s.dom.modale(), vue::AUCUN_NOEUD);
    EXPECT_EQ(s.texte(s.unique("actif")), "1. Identité & contexte");
    EXPECT_EQ(s.dom.actif(), s.champ("Nom"));
    EXPECT_EQ(s.message(), c.message);
    EXPECT_FALSE(s.dom.attribut(s.unique("message"), "aria-live")) << "said by the live region";
    EXPECT_EQ(s.dom.attribut(bouton_nouveau(s), "disabled"), std::nullopt);
    const std::string ecrit = dossier::ecrire_dossier(attendu);
    if (c.etat == EtatStockage::disponible) {
      EXPECT_EQ(stockage.contenu.at(std::string(CLE_DOSSIER)), ecrit);
      Session relance(stockage);
      EXPECT_EQ(relance.etat().dossier, attendu);
    } else {
      EXPECT_NE(stockage.contenu.at(std::string(CLE_DOSSIER)), ecrit);
    }
    s.onglet("2. Notes");
    EXPECT_EQ(s.dom.propriete(s.standard(vocabulaire::Subtest::MA), "value"), "");
    EXPECT_EQ(s.retenue(vocabulaire::Subtest::CU), "—");
    s.onglet("4. Compte-rendu");
    EXPECT_EQ(s.dom.propriete(s.champ("Analyse — Mémoire de Travail"), "value"), "");
  }
}

}  // namespace
}  // namespace vidu::app
