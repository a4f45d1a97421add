/*
 * Wires an Application on the given in-memory platform to a vue::Rendu that draws into the
 * DomMemoire mount, redrawing whenever the application asks. On top of that it offers queries and
 * user actions that find elements by class, tag or visible text. Lookups the test relies on report
 * a non-fatal gtest failure when they miss and then carry on; only importer returns early, when
 * the field count is wrong.
 */
#include "essai/session.h"

#include <gtest/gtest.h>

namespace vidu::essai {

Session::Session(PlateformeMemoire& stockage)
    : application(std::make_unique<Application>(stockage)) {
  // The view lambda reads the application at each draw, so the application must outlive rendu.
  rendu = std::make_unique<vue::Rendu>(dom, dom.montage(), [this] { return application->vue(); });
  application->relier_redessin([this] { rendu->redessiner(); });
}

std::vector<Poignee> Session::tous(std::string_view classe) const {
  return dom.par_classe(classe);
}

// Reports a failure unless exactly one match exists, yet still returns the first of several, or
// AUCUN_NOEUD when there is none.
Poignee Session::unique(std::string_view classe) const {
  const auto trouves = dom.par_classe(classe);
  EXPECT_EQ(trouves.size(), 1u) << "class " << classe;
  return trouves.empty() ? vue::AUCUN_NOEUD : trouves.front();
}

namespace {

// The class attribute is appended verbatim, for example "div.tenir-ensemble", or "h2" for an
// element with no class.
std::string balise_et_classe(const DomMemoire& dom, Poignee p) {
  std::string s = dom.balise(p);
  if (const auto c = dom.attribut(p, "class")) s += "." + *c;
  return s;
}

constexpr std::string_view ENSEMBLE = "div.tenir-ensemble";

}  // namespace

// Children of a div.tenir-ensemble replace it in the list, so the plan ignores grouping;
// ensembles_carte gives only the groups.
std::vector<std::string> Session::plan_carte() const {
  std::vector<std::string> plan;
  for (Poignee p : dom.enfants(carte())) {
    if (balise_et_classe(dom, p) != ENSEMBLE) {
      plan.push_back(balise_et_classe(dom, p));
      continue;
    }
    for (Poignee q : dom.enfants(p)) plan.push_back(balise_et_classe(dom, q));
  }
  return plan;
}

std::vector<std::vector<std::string>> Session::ensembles_carte() const {
  std::vector<std::vector<std::string>> ensembles;
  for (Poignee p : dom.enfants(carte())) {
    if (balise_et_classe(dom, p) != ENSEMBLE) continue;
    ensembles.emplace_back();
    for (Poignee q : dom.enfants(p)) ensembles.back().push_back(balise_et_classe(dom, q));
  }
  return ensembles;
}

// Takes the first innermost element with exactly that text that is a button.
void Session::cliquer(std::string_view texte_du_bouton) {
  for (Poignee p : dom.par_texte(texte_du_bouton)) {
    if (dom.balise(p) == "button") {
      EXPECT_TRUE(dom.cliquer(p));
      return;
    }
  }
  ADD_FAILURE() << "no button " << texte_du_bouton;
}

void Session::importer(const std::string& texte) {
  const auto champs = dom.par_balise("input", unique("normes-absentes"));
  ASSERT_EQ(champs.size(), 1u);
  EXPECT_TRUE(dom.choisir_fichier(champs.front(), texte));
}

// Assumes the span's parent lays out the label text, then the field, then an optional description.
Poignee Session::champ(std::string_view libelle) const {
  for (Poignee span : dom.par_texte(libelle)) {
    if (dom.balise(span) != "span") continue;
    const auto freres = dom.enfants(dom.parent(span));
    // The label's text, the field, and the field's description when it has one.
    if (freres.size() >= 2) return freres[1];
  }
  ADD_FAILURE() << "no field " << libelle;
  return vue::AUCUN_NOEUD;
}

void Session::saisir(std::string_view libelle, const std::string& valeur) {
  EXPECT_TRUE(dom.saisir(champ(libelle), valeur));
}

// A byte whose top bits are 10 continues a UTF-8 character, so no prefix ends before it. For "aé"
// (three bytes), saisir sees "a" and then "aé".
void Session::taper(Poignee p, std::string_view valeur) {
  // One prefix per character, not per byte.
  for (std::size_t n = 1; n <= valeur.size(); ++n) {
    if (n < valeur.size() && (static_cast<unsigned char>(valeur[n]) & 0xC0) == 0x80) continue;
    dom.saisir(p, std::string(valeur.substr(0, n)));
  }
}

// Returns empty unless the notes table has exactly one tbody with one row per subtest. The row's
// cell 1 holds the raw input, cell 2 the retained text and cell 3 the standard input; `at` throws
// when a cell is missing.
std::vector<Poignee> Session::cellules_notes(vocabulaire::Subtest s) const {
  const auto corps = dom.par_balise("tbody", unique("notes"));
  if (corps.size() != 1) return {};
  const auto rangees = dom.enfants(corps.front());
  if (rangees.size() != vocabulaire::NB_SUBTESTS) return {};
  return dom.enfants(rangees[vocabulaire::rang(s)]);
}

Poignee Session::brute(vocabulaire::Subtest s) const {
  return dom.par_balise("input", cellules_notes(s).at(1)).at(0);
}
Poignee Session::standard(vocabulaire::Subtest s) const {
  return dom.par_balise("input", cellules_notes(s).at(3)).at(0);
}
std::string Session::retenue(vocabulaire::Subtest s) const { return dom.texte(cellules_notes(s).at(2)); }

std::vector<std::vector<std::string>> Session::lignes(Poignee table) const {
  std::vector<std::vector<std::string>> sortie;
  for (Poignee corps : dom.par_balise("tbody", table)) {
    for (Poignee tr : dom.enfants(corps)) {
      std::vector<std::string> cellules;
      for (Poignee td : dom.enfants(tr)) cellules.push_back(dom.texte(td));
      sortie.push_back(std::move(cellules));
    }
  }
  return sortie;
}

// Reads only the first p of the first message zone, whereas details collects every li from all
// zones.
std::string Session::message() const {
  const auto zones = dom.par_classe("message");
  if (zones.empty()) return "";
  const auto p = dom.par_balise("p", zones.front());
  return p.empty() ? "" : dom.texte(p.front());
}

std::vector<std::string> Session::details() const {
  std::vector<std::string> sortie;
  for (Poignee zone : dom.par_classe("message"))
    for (Poignee li : dom.par_balise("li", zone)) sortie.push_back(dom.texte(li));
  return sortie;
}

}  // namespace vidu::essai
