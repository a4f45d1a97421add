// The norms banner in its two states, the import with its messages, and the removal.
#include "main/bandeau_normes.h"

#include <gtest/gtest.h>

#include "essai/generateur_normes.h"
#include "essai/session.h"
#include "normes/lecture.h"

namespace vidu::app {
using namespace essai;
namespace {



// True when anything is stored under the norms key, whatever its content.
bool normes_stockees(const PlateformeMemoire& p) { return p.contenu.count(std::string(CLE_NORMES)) > 0; }

// The generated norms with `format`/`version` changed, or two integrity faults.
std::string normes_modifiees(void (*modifier)(normes::Normes&)) {
  // Start from the generated complete norms, so that each case differs from a valid file only by
  // what `modifier` changes.
  normes::Normes n = vidu::essai::normes_completes();
  modifier(n);
  return vidu::essai::ecrire_normes(n);
}

// With empty storage the session starts without norms, so the banner must have exactly four
// children: heading, explanation, mention, and the file field's label.
TEST(Bandeau, SansNormesExpliqueEtOffreLImport) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const Poignee bandeau = s.unique("bandeau");
  EXPECT_EQ(s.dom.attribut(bandeau, "class"), "bandeau normes-absentes");
  const auto enfants = s.dom.enfants(bandeau);
  ASSERT_EQ(enfants.size(), 4u);
  EXPECT_EQ(s.dom.balise(enfants[0]), "h2");
  EXPECT_EQ(s.texte(enfants[0]), "Ce logiciel ne contient aucune table du manuel");
  // The explanation paragraph carries no attribute at all, unlike the mention with its class.
  EXPECT_EQ(s.dom.attributs(enfants[1]).size(), 0u);
  EXPECT_EQ(s.texte(enfants[1]),
            "Les normes du VIDU-V sont du matériel Pearson sous copyright : elles ne sont\n"
            "                 pas livrées avec l'application. Pour convertir des notes brutes, "
            "importez le\n"
            "                 fichier de normes transcrit depuis votre propre exemplaire du "
            "manuel.");
  EXPECT_EQ(s.dom.attribut(enfants[2], "class"), "mention");
  EXPECT_EQ(s.texte(enfants[2]),
            "Sans ce fichier, tout le reste fonctionne : la saisie, le dossier, le\n"
            "                 compte-rendu. Seule la conversion reste vide — rien n'est approché.");

  EXPECT_EQ(s.dom.balise(enfants[3]), "label");
  EXPECT_EQ(s.dom.attribut(enfants[3], "class"), "bouton");
  EXPECT_EQ(s.texte(enfants[3]), "Importer les normes (.json)");
  const auto champ = s.dom.par_balise("input", enfants[3]);
  ASSERT_EQ(champ.size(), 1u);
  // The order of the input's attributes is checked too: type, accept, then the accessible name.
  EXPECT_EQ(s.dom.attributs(champ[0]),
            (std::vector<std::pair<std::string, std::string>>{
                {"type", "file"},
                {"accept", "application/json,.json"},
                {"aria-label", "Importer les normes (.json)"}}));
}

TEST(Import, AccepteStockeLeTexteTelQuelEtLeDit) {
  // Line ends and indentation of the file are kept character for character.
  std::string texte = NORMES;
  // Every '\n' becomes "\r\n"; searching again from i + 2 skips past the newline just inserted, so
  // no line ending is converted twice.
  for (std::size_t i = texte.find('\n'); i != std::string::npos; i = texte.find('\n', i + 2))
    texte.replace(i, 1, "\r\n");
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(texte);

  // The stored text must equal the converted input byte for byte, not a re-serialised form.
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_NORMES)), texte);
  const Poignee bandeau = s.unique("bandeau");
  EXPECT_EQ(s.dom.attribut(bandeau, "class"), "bandeau normes-ok");
  EXPECT_EQ(s.texte(s.dom.par_balise("span", bandeau).at(0)),
            "✓ Normes du manuel chargées sur ce poste.");
  const Poignee retirer = s.dom.par_balise("button", bandeau).at(0);
  EXPECT_EQ(s.dom.attribut(retirer, "class"), "lien");
  EXPECT_EQ(s.texte(retirer), "Les retirer");
  // Once norms are loaded the banner offers no file field any more.
  EXPECT_TRUE(s.dom.par_balise("input", bandeau).empty());

  const Poignee zone = s.unique("message");
  EXPECT_EQ(s.dom.attribut(zone, "class"), "message ok");
  EXPECT_EQ(s.message(), CHARGEES);
  // A success message has no bulleted details list.
  EXPECT_TRUE(s.dom.par_balise("ul", zone).empty());
  EXPECT_EQ(s.texte(s.unique("fermer")), "✕");
}

// Each refusal that names a single cause shows one sentence and no list, stores nothing, leaves
// the state without norms, and keeps the import form on screen.
TEST(Import, RefusAvecSaPhraseSansListeEtRienDeStocke) {
  const struct {
    const char* nom;
    std::string texte;
    std::string message;
  } cas[] = {
      {"vide", "", "✗ Ce fichier n'est pas du JSON valide (EOF while parsing a value at line 1 column 0)."},
      {"format", normes_modifiees([](normes::Normes& n) { n.format = "VIDU-V/normes"; }),
       "✗ Ce fichier annonce le format « VIDU-V/normes », pas « vidu-v/normes »."},
      {"version", normes_modifiees([](normes::Normes& n) { n.version = 2; }),
       "✗ Normes en version 2, alors que cette application lit jusqu'à la version 1."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    PlateformeMemoire stockage;
    Session s(stockage);
    s.importer(c.texte);
    const Poignee zone = s.unique("message");
    EXPECT_EQ(s.dom.attribut(zone, "class"), "message erreur");
    EXPECT_EQ(s.message(), c.message);
    EXPECT_TRUE(s.dom.par_balise("ul", zone).empty());
    EXPECT_FALSE(normes_stockees(stockage));
    EXPECT_EQ(s.etat().normes, nullptr);
    EXPECT_EQ(s.dom.par_classe("normes-absentes").size(), 1u);
  }
}

// The case file's own stored text, written by typing a name, is refused as invalid JSON, and the
// message shown is the library's refusal sentence after the cross mark.
TEST(Import, UnDossierOffertCommeNormesEstRefuse) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.saisir("Nom", "Martin");
  const std::string dossier = stockage.contenu.at(std::string(CLE_DOSSIER));
  s.importer(dossier);
  const auto refus = normes::lire_normes(dossier);
  ASSERT_FALSE(refus.ok());
  ASSERT_TRUE(std::holds_alternative<JsonInvalide>(refus.erreur()));
  EXPECT_EQ(s.message(), "✗ " + normes::message_refus(refus.erreur()));
  EXPECT_FALSE(normes_stockees(stockage));
}

TEST(Import, ControlesEchouesPhraseEtListe) {
  // Two separate faults are introduced so that the refusal carries exactly two integrity messages.
  const std::string texte = normes_modifiees([](normes::Normes& n) {
    n.tables.a7.erase("7");                       // the smallest sum of A.7 is gone
    n.tables.b1["9"]["ICV"].p01 = -1;             // a threshold out of order
  });
  const auto refus = normes::lire_normes(texte);
  ASSERT_FALSE(refus.ok());
  const auto* c = std::get_if<normes::ControlesEchoues>(&refus.erreur());
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->messages.size(), 2u) << testing::PrintToString(c->messages);

  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(texte);
  // The sentence lists the messages joined by " · ", and the same messages also appear as the
  // details list.
  EXPECT_EQ(s.message(), "✗ Ces normes ne passent pas les contrôles d'intégrité : " +
                             c->messages[0] + " · " + c->messages[1]);
  EXPECT_EQ(s.details(), c->messages);
  EXPECT_EQ(s.dom.attribut(s.unique("message"), "class"), "message erreur");
  EXPECT_FALSE(normes_stockees(stockage));
}

TEST(Import, UnNouveauMessageRemplaceLePrecedent) {
  PlateformeMemoire stockage;
  Session s(stockage);
  // A parse failure followed by a valid import: only the second message remains, and there is only
  // one message zone.
  s.importer("{");
  s.importer(NORMES);
  EXPECT_EQ(s.tous("message").size(), 1u);
  EXPECT_EQ(s.message(), CHARGEES);
}

TEST(Import, SeulLeFichierLuDeclencheLImport) {
  // A cancelled choice or an unreadable file never delivers a text: the field listens to
  // nothing else, and nothing changes.
  PlateformeMemoire stockage;
  Session s(stockage);
  const Poignee champ = s.dom.par_balise("input", s.unique("bouton")).at(0);
  // Neither a "change" nor an "input" event with an empty text triggers anything: no message is
  // shown and storage is never written.
  EXPECT_FALSE(s.dom.declencher(champ, "change", ""));
  EXPECT_FALSE(s.dom.declencher(champ, "input", ""));
  EXPECT_EQ(s.dom.par_classe("message").size(), 0u);
  EXPECT_EQ(stockage.ecritures, 0);
}

TEST(Import, PosteQuiRefuseDEnregistrerLesNormes) {
  // Storage that refuses writes: the norms still load for the session, but the message is an error
  // explaining that nothing was kept.
  PlateformeMemoire stockage(EtatStockage::plein);
  Session s(stockage);
  s.importer(NORMES);
  EXPECT_NE(s.etat().normes, nullptr);
  EXPECT_EQ(s.dom.attribut(s.unique("bandeau"), "class"), "bandeau normes-ok");
  const Poignee zone = s.unique("message");
  EXPECT_EQ(s.dom.attribut(zone, "class"), "message erreur");
  EXPECT_EQ(s.message(),
            "✗ Normes chargées pour cette séance seulement : ce poste a refusé de les "
            "enregistrer, l'import sera à refaire au prochain lancement.");
  EXPECT_TRUE(s.dom.par_balise("ul", zone).empty());
  EXPECT_FALSE(normes_stockees(stockage));

  // A new session on the same storage starts without norms, since nothing was saved.
  Session apres(stockage);
  EXPECT_EQ(apres.etat().normes, nullptr);
}

TEST(Retrait, RetireLesNormesMaisLaisseLeMessage) {
  PlateformeMemoire stockage;
  Session s(stockage);
  s.importer(NORMES);
  // Removal clears both the state and storage, but leaves the import's success message in place.
  s.cliquer("Les retirer");
  EXPECT_EQ(s.etat().normes, nullptr);
  EXPECT_FALSE(normes_stockees(stockage));
  EXPECT_EQ(s.dom.attribut(s.unique("bandeau"), "class"), "bandeau normes-absentes");
  EXPECT_EQ(s.message(), CHARGEES);
  EXPECT_EQ(s.dom.attribut(s.unique("message"), "class"), "message ok");

  // The import is offered again and works again.
  s.importer(NORMES);
  EXPECT_NE(s.etat().normes, nullptr);
  EXPECT_EQ(stockage.contenu.at(std::string(CLE_NORMES)), NORMES);
}

// Both forms of the banner are one named region whose changes are not announced. The focus
// never falls to the page's body: the message of an import takes it, and after a removal the
// import field that replaces the link does.
TEST(Bandeau, RegionNommeeEtLeFocusPasseAuControleQuiRemplaceCeluiUtilise) {
  PlateformeMemoire stockage;
  Session s(stockage);
  const auto region = [&] {
    const Poignee b = s.unique("bandeau");
    return std::vector<std::optional<std::string>>{
        s.dom.attribut(b, "role"), s.dom.attribut(b, "aria-label"), s.dom.attribut(b, "aria-live")};
  };
  // These three attributes must be identical in both forms of the banner.
  const std::vector<std::optional<std::string>> attendu = {"region", "Normes du manuel", "off"};
  EXPECT_EQ(region(), attendu);
  const auto champ_import = [&] { return s.dom.par_balise("input", s.unique("bandeau")).at(0); };

  // A refusal leaves the import field where it was; its message takes the focus.
  s.importer("pas du JSON");
  // After a refusal the message takes the focus while the import field stays in the banner.
  EXPECT_EQ(s.dom.actif(), s.unique("message"));
  EXPECT_EQ(s.dom.par_balise("input", s.unique("bandeau")).size(), 1u);

  // The import field is gone: the success message holds the focus, not the body.
  s.importer(NORMES);
  EXPECT_EQ(region(), attendu);
  EXPECT_EQ(s.dom.actif(), s.unique("message"));
  EXPECT_EQ(s.dom.par_texte("Les retirer").size(), 1u);

  s.cliquer("Les retirer");
  // After a removal the focus goes to the new import field, the control that replaces the link
  // just used.
  EXPECT_EQ(s.dom.actif(), champ_import());
}

}  // namespace
}  // namespace vidu::app
