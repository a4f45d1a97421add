/*
 * Exercises DomMemoire on a label that holds a text node and a file input under the mount,
 * recording every receiver call in order. It checks that the value is set before listeners are
 * notified, that events bubble, that the file event does not, and how searches and tree moves
 * behave.
 */
#include "essai/dom_memoire.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "vue/noeud.h"

namespace vidu::vue {
namespace {

using essai::DomMemoire;

// The defaulted equality lets EXPECT_EQ compare whole sequences of calls.
struct Recu {
  Poignee cible;
  std::string evenement;
  std::string valeur;
  bool operator==(const Recu&) const = default;
};

// label > (text, input type=file), inside the mount.
struct Document {
  DomMemoire dom;
  std::vector<Recu> recus;
  // Members initialize in declaration order, so dom exists before these create nodes in it.
  Poignee label = dom.creer_element("label");
  Poignee input = dom.creer_element("input");

  Document() {
    dom.definir_attribut(label, "class", "bouton  principal");
    dom.inserer_enfant(label, dom.creer_texte("Importer"), AUCUN_NOEUD);
    dom.inserer_enfant(label, input, AUCUN_NOEUD);
    dom.inserer_enfant(dom.montage(), label, AUCUN_NOEUD);
    // The lambda captures this, so a Document must stay where it was built.
    dom.relier([this](Poignee c, std::string_view e, const std::string& v) {
      recus.push_back({c, std::string(e), v});
    });
  }
};

TEST(DomMemoire, SaisirEcritLaValeurAvantDePrevenirEtLEvenementRemonte) {
  Document d;
  d.dom.ecouter(d.input, "input");
  d.dom.ecouter(d.label, "input");
  EXPECT_TRUE(d.dom.saisir(d.input, "abc"));
  EXPECT_EQ(d.dom.propriete(d.input, "value"), "abc");
  // The label gets "" because only the input's value property was set.
  EXPECT_EQ(d.recus, (std::vector<Recu>{{d.input, "input", "abc"}, {d.label, "input", ""}}));
}

TEST(DomMemoire, LeFichierNeRemontePasEtUnClicSansEcouteNeDonneRien) {
  Document d;
  d.dom.ecouter(d.input, std::string(EVENEMENT_FICHIER));
  d.dom.ecouter(d.label, std::string(EVENEMENT_FICHIER));
  EXPECT_TRUE(d.dom.choisir_fichier(d.input, "{\"format\": 1}"));
  EXPECT_EQ(d.recus, (std::vector<Recu>{{d.input, "fichier", "{\"format\": 1}"}}));
  // The file event sets no value property, unlike "input".
  EXPECT_EQ(d.dom.propriete(d.input, "value"), "");
  EXPECT_FALSE(d.dom.cliquer(d.input));
  EXPECT_EQ(d.recus.size(), 1u);
}

TEST(DomMemoire, RechercheParBaliseClasseEtTexteDansLOrdreDuDocument) {
  Document d;
  EXPECT_EQ(d.dom.par_classe("principal"), std::vector<Poignee>{d.label});
  // Whole-token matching: a prefix of a class name does not match.
  EXPECT_EQ(d.dom.par_classe("princip"), std::vector<Poignee>{});
  EXPECT_EQ(d.dom.par_balise("input"), std::vector<Poignee>{d.input});
  // The label matches, not div#main above it.
  EXPECT_EQ(d.dom.par_texte("Importer"), std::vector<Poignee>{d.label});
  EXPECT_EQ(d.dom.par_balise("div"), std::vector<Poignee>{d.dom.montage()});
  EXPECT_EQ(d.dom.texte(d.dom.document()), "Importer");
  EXPECT_EQ(d.dom.html(d.dom.montage()),
            "<div id=\"main\"><label class=\"bouton  principal\">Importer<input></input></label></div>");
}

TEST(DomMemoire, InsererAvantRemplacerEtRetirer) {
  DomMemoire dom;
  const Poignee ul = dom.creer_element("ul");
  const Poignee a = dom.creer_texte("a");
  const Poignee b = dom.creer_texte("b");
  const Poignee c = dom.creer_texte("c");
  dom.inserer_enfant(ul, c, AUCUN_NOEUD);
  // Inserting before c twice turns c into a,c and then a,b,c.
  dom.inserer_enfant(ul, a, c);
  dom.inserer_enfant(ul, b, c);
  EXPECT_EQ(dom.texte(ul), "abc");
  const Poignee x = dom.creer_texte("x");
  dom.remplacer_enfant(ul, x, b);
  EXPECT_EQ(dom.texte(ul), "axc");
  EXPECT_EQ(dom.parent(b), AUCUN_NOEUD);
  dom.retirer_enfant(ul, a);
  EXPECT_EQ(dom.texte(ul), "xc");
  dom.liberer(b);
  EXPECT_FALSE(dom.existe(b));
  dom.definir_texte(b, "?");
  // The constructor cleared the counters, so only definir_texte on the freed b counts here.
  EXPECT_EQ(dom.compteurs().poignees_inconnues, 1);
}

}  // namespace
}  // namespace vidu::vue
