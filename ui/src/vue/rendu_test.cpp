#include "vue/rendu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "essai/dom_memoire.h"
#include "vue/noeud.h"

namespace vidu::vue {
namespace {

using essai::DomMemoire;

TEST(Rendu, DessineLaVueDansLeMontageSansToucherASonId) {
  DomMemoire dom;
  Rendu rendu(dom, dom.montage(), [] {
    return el("div", {el("header", {el("h1", {txt("VIDU-V")})}).classe("entete"),
                      el("p", {txt("a < b & c")}).classe("vide")})
        .attr("data-x", "1");
  });
  EXPECT_EQ(dom.html(dom.montage()),
            "<div id=\"main\" data-x=\"1\"><header class=\"entete\"><h1>VIDU-V</h1></header>"
            "<p class=\"vide\">a &lt; b &amp; c</p></div>");
}

TEST(Rendu, UnClicAppelleLeGestionnaireEtNeChangeQueLeTexteModifie) {
  DomMemoire dom;
  int compte = 0;
  Rendu rendu(dom, dom.montage(), [&] {
    return el("div", {el("button", {txt("plus")}).sur("click", [&](const std::string&) { ++compte; }),
                      el("span", {txt(std::to_string(compte))})});
  });
  const Poignee bouton = dom.par_balise("button").at(0);
  const Poignee span = dom.par_balise("span").at(0);
  const std::size_t noeuds = dom.nombre_de_noeuds();
  dom.remettre_compteurs();

  EXPECT_TRUE(dom.cliquer(bouton));
  EXPECT_TRUE(dom.cliquer(bouton));

  EXPECT_EQ(compte, 2);
  EXPECT_EQ(dom.texte(span), "2");
  EXPECT_EQ(dom.par_balise("span").at(0), span);
  EXPECT_EQ(dom.nombre_de_noeuds(), noeuds);
  const DomMemoire::Compteurs& c = dom.compteurs();
  EXPECT_EQ(c.textes, 2);
  EXPECT_EQ(c.creations + c.attributs + c.proprietes + c.mouvements + c.ecoutes, 0);
  EXPECT_EQ(c.poignees_inconnues, 0);
}

// A field whose edit the handler refuses keeps on screen what the user typed; an accepted edit
// is not written back either, since the field already shows it.
TEST(Rendu, UneProprieteInchangeeNEstJamaisReecrite) {
  DomMemoire dom;
  std::string valeur = "12";
  Rendu rendu(dom, dom.montage(), [&] {
    return el("div", {el("input")
                          .prop("value", valeur)
                          .sur("input", [&](const std::string& v) {
                            if (v.find_first_not_of("0123456789") == std::string::npos) valeur = v;
                          })});
  });
  const Poignee champ = dom.par_balise("input").at(0);
  EXPECT_EQ(dom.propriete(champ, "value"), "12");
  dom.remettre_compteurs();

  dom.saisir(champ, "12a");
  EXPECT_EQ(valeur, "12");
  EXPECT_EQ(dom.propriete(champ, "value"), "12a");
  EXPECT_EQ(dom.compteurs().proprietes, 0);

  dom.saisir(champ, "123");
  EXPECT_EQ(valeur, "123");
  EXPECT_EQ(dom.propriete(champ, "value"), "123");
  // The virtual value changed from "12" to "123", which the field reported: nothing is written.
  EXPECT_EQ(dom.compteurs().proprietes, 0);

  // A value the view draws other than the one typed is written.
  valeur = "7";
  dom.saisir(champ, "12b");
  EXPECT_EQ(dom.propriete(champ, "value"), "7");
  EXPECT_EQ(dom.compteurs().proprietes, 1);
}

TEST(Rendu, UnePartieQuiApparaitAuMilieuNeRecreePasSesVoisins) {
  DomMemoire dom;
  bool message = false;
  Rendu rendu(dom, dom.montage(), [&] {
    std::vector<Noeud> enfants;
    enfants.push_back(el("nav", {el("button", {txt("afficher")}).sur("click", [&](const std::string&) {
                                   message = !message;
                                 })}));
    if (message) enfants.push_back(el("div", {txt("Bonjour")}).classe("message ok"));
    enfants.push_back(el("main", {el("input").prop("value", "x")}).classe("carte"));
    return el("div", std::move(enfants));
  });
  const Poignee carte = dom.par_balise("main").at(0);
  const Poignee champ = dom.par_balise("input").at(0);
  const std::size_t noeuds = dom.nombre_de_noeuds();

  dom.cliquer(dom.par_balise("button").at(0));
  ASSERT_EQ(dom.par_classe("message").size(), 1u);
  EXPECT_EQ(dom.enfants(dom.montage()).at(1), dom.par_classe("message").at(0));
  EXPECT_EQ(dom.par_balise("main").at(0), carte);
  EXPECT_EQ(dom.par_balise("input").at(0), champ);

  dom.cliquer(dom.par_balise("button").at(0));
  EXPECT_TRUE(dom.par_classe("message").empty());
  EXPECT_EQ(dom.par_balise("main").at(0), carte);
  EXPECT_EQ(dom.nombre_de_noeuds(), noeuds);
  EXPECT_EQ(dom.compteurs().poignees_inconnues, 0);
}

TEST(Rendu, LesGestionnairesSontRemplacesSansReinscrireLEcoute) {
  DomMemoire dom;
  std::vector<int> appels;
  int tour = 0;
  Rendu rendu(dom, dom.montage(), [&] {
    const int t = tour;
    return el("div", {el("button").sur("click", [&, t](const std::string&) {
      appels.push_back(t);
      ++tour;
    })});
  });
  const Poignee bouton = dom.par_balise("button").at(0);
  dom.remettre_compteurs();
  dom.cliquer(bouton);
  dom.cliquer(bouton);
  dom.cliquer(bouton);
  EXPECT_EQ(appels, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(dom.compteurs().ecoutes, 0);
}

TEST(Rendu, UneEcouteDisparueEstRetireeEtUnEvenementSansGestionnaireEstIgnore) {
  DomMemoire dom;
  bool actif = true;
  int appels = 0;
  Rendu rendu(dom, dom.montage(), [&] {
    Noeud b = el("button");
    if (actif) {
      b = std::move(b).sur("click", [&](const std::string&) {
        ++appels;
        actif = false;
      });
    }
    return el("div", {std::move(b)});
  });
  const Poignee bouton = dom.par_balise("button").at(0);
  EXPECT_TRUE(dom.cliquer(bouton));
  EXPECT_FALSE(dom.ecoute(bouton, "click"));
  EXPECT_FALSE(dom.cliquer(bouton));
  rendu.recevoir(bouton, "click", "");  // a late event from the page
  EXPECT_EQ(appels, 1);
}

// Switching tabs must not reuse the field of the previous tab: the text typed there would stay.
TEST(Rendu, DesClesDifferentesRemplacentLeNoeudAuLieuDeLeReutiliser) {
  DomMemoire dom;
  std::string onglet = "identite";
  Rendu rendu(dom, dom.montage(), [&] {
    return el("div", {el("button").sur("click", [&](const std::string&) { onglet = "notes"; }),
                      el("main", {el("section", {el("input").prop("value", "")}).avec_cle(onglet)})});
  });
  const Poignee champ = dom.par_balise("input").at(0);
  dom.saisir(champ, "refusé");
  dom.cliquer(dom.par_balise("button").at(0));
  const Poignee nouveau = dom.par_balise("input").at(0);
  EXPECT_NE(nouveau, champ);
  EXPECT_FALSE(dom.existe(champ));
  EXPECT_EQ(dom.propriete(nouveau, "value"), "");
}

TEST(Rendu, LesListesQuiChangentDeTailleGardentLeursNoeudsEtNeFuientPas) {
  DomMemoire dom;
  const std::vector<std::vector<std::string>> etapes = {
      {"a", "b", "c"}, {"a", "c"}, {}, {"x", "y", "z", "w"}, {"w"}, {"a", "b", "c"}};
  std::size_t etape = 0;
  Rendu rendu(dom, dom.montage(), [&] {
    std::vector<Noeud> items;
    for (const std::string& s : etapes[etape]) items.push_back(el("li", {txt(s)}));
    return el("div", {el("ul", std::move(items)),
                      el("button").sur("click", [&](const std::string&) { ++etape; })});
  });
  const std::size_t noeuds = dom.nombre_de_noeuds();
  const Poignee ul = dom.par_balise("ul").at(0);
  for (std::size_t i = 1; i < etapes.size(); ++i) {
    SCOPED_TRACE(i);
    dom.cliquer(dom.par_balise("button").at(0));
    std::string attendu = "<ul>";
    for (const std::string& s : etapes[i]) attendu += "<li>" + s + "</li>";
    attendu += "</ul>";
    EXPECT_EQ(dom.html(ul), attendu);
  }
  EXPECT_EQ(dom.nombre_de_noeuds(), noeuds);
  EXPECT_EQ(dom.compteurs().poignees_inconnues, 0);
}

TEST(Rendu, LesAttributsDisparusSontRetires) {
  DomMemoire dom;
  bool lecture_seule = true;
  Rendu rendu(dom, dom.montage(), [&] {
    Noeud champ = el("input").attr("type", "text");
    if (lecture_seule) champ = std::move(champ).attr("readonly", "");
    return el("div", {std::move(champ),
                      el("button").sur("click", [&](const std::string&) { lecture_seule = false; })});
  });
  const Poignee champ = dom.par_balise("input").at(0);
  EXPECT_EQ(dom.attribut(champ, "readonly"), "");
  dom.cliquer(dom.par_balise("button").at(0));
  EXPECT_EQ(dom.attribut(champ, "readonly"), std::nullopt);
  EXPECT_EQ(dom.attribut(champ, "type"), "text");
}

// A handler that makes the page fire another event (a blur, a change) runs it after its own
// redrawing, against the new tree.
TEST(Rendu, UnEvenementArrivantPendantUnGestionnaireAttendSonTour) {
  DomMemoire dom;
  std::vector<std::string> journal;
  int n = 0;
  Rendu rendu(dom, dom.montage(), [&] {
    return el("div", {el("button", {txt(std::to_string(n))}).sur("click", [&](const std::string&) {
      journal.push_back("clic " + std::to_string(n));
      ++n;
      if (n == 1) dom.cliquer(dom.par_balise("button").at(0));
      journal.push_back("fin " + std::to_string(n));
    })});
  });
  dom.cliquer(dom.par_balise("button").at(0));
  EXPECT_EQ(journal, (std::vector<std::string>{"clic 0", "fin 1", "clic 1", "fin 2"}));
  EXPECT_EQ(dom.texte(dom.par_balise("button").at(0)), "2");
}

// The focus moves to the element that asks for it once the whole patch is in the document,
// whether that element is new or reused, and only in the drawing that asks: a later drawing
// leaves it where the user put it.
TEST(Rendu, LeFocusVaAuNoeudQuiLeDemandeDansCeDessinSeulement) {
  DomMemoire dom;
  int etape = 0;  // 0: nothing asked; 1: the new link asks; 2: nothing; 3: the kept field asks
  Rendu rendu(dom, dom.montage(), [&] {
    vue::Noeud bouton = el("button", {txt("suivant")}).sur("click", [&](const std::string&) {
      ++etape;
    });
    vue::Noeud champ = el("input").sur("input", [&](const std::string&) { ++etape; });
    std::vector<Noeud> enfants;
    enfants.push_back(std::move(bouton));
    enfants.push_back(std::move(champ).focalise(etape == 3));
    if (etape >= 1) enfants.push_back(el("a", {txt("lien")}).focalise(etape == 1));
    return el("div", std::move(enfants));
  });
  const Poignee bouton = dom.par_balise("button").at(0);
  const Poignee champ = dom.par_balise("input").at(0);
  EXPECT_EQ(dom.actif(), dom.corps());

  dom.cliquer(bouton);  // the link appears and takes the focus from the button
  const Poignee lien = dom.par_balise("a").at(0);
  EXPECT_EQ(dom.actif(), lien);

  dom.cliquer(bouton);  // the button keeps the focus the click gave it
  EXPECT_EQ(dom.actif(), bouton);

  dom.cliquer(bouton);  // the field, drawn before and kept, takes it
  EXPECT_EQ(dom.par_balise("input").at(0), champ);
  EXPECT_EQ(dom.actif(), champ);
}

// A dialog drawn modal opens once, as it is created and in the document, and its focus goes
// inside it; kept from one drawing to the next, it is not opened again; removed, it is closed.
TEST(Rendu, UnDialogueModalSOuvreQuandIlEstCreeEtSeFermeQuandIlDisparait) {
  DomMemoire dom;
  int etape = 0;
  Rendu rendu(dom, dom.montage(), [&] {
    vue::Noeud racine = el(
        "div", {el("button", {txt("ouvrir")}).sur("click", [&](const std::string&) { ++etape; })});
    if (etape == 1 || etape == 2)
      racine = std::move(racine).enfant(
          el("dialog", {el("button", {txt("Annuler")}).attr("autofocus", "").focalise(etape == 1)})
              .modale());
    return racine;
  });
  const Poignee ouvrir = dom.par_balise("button").at(0);
  EXPECT_EQ(dom.modale(), AUCUN_NOEUD);
  dom.cliquer(ouvrir);
  const Poignee dialogue = dom.modale();
  ASSERT_NE(dialogue, AUCUN_NOEUD);
  EXPECT_EQ(dom.balise(dialogue), "dialog");
  EXPECT_EQ(dom.actif(), dom.par_balise("button", dialogue).at(0));
  dom.cliquer(ouvrir);  // redrawn: the same dialog, still open (opening it again would fail)
  EXPECT_EQ(dom.modale(), dialogue);
  dom.cliquer(ouvrir);
  EXPECT_EQ(dom.modale(), AUCUN_NOEUD);
  EXPECT_FALSE(dom.dans_document(dialogue));
}

}  // namespace
}  // namespace vidu::vue
