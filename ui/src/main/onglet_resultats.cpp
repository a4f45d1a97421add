#include "main/onglet_resultats.h"

#include <string>

#include "main/a_la_ligne.h"
#include "main/imprime.h"
#include "main/libelles.h"
#include "main/tableaux_resultats.h"

namespace vidu::app {

using vocabulaire::Indice;
using vue::el;
using vue::txt;

namespace {

// The headings the two tables are tied to, by id.
constexpr const char* ID_PRIMAIRES = "titre-indices-primaires";
constexpr const char* ID_ADDITIONNELS = "titre-analyses-complementaires";

vue::Noeud titre(const char* texte) { return el("h3").enfant(txt(texte)); }

vue::Noeud titre(const char* texte, const char* id) {
  return el("h3").attr("id", id).enfant(txt(texte));
}

// The tab has no control: each table, named by its heading, is a stop that Tab reaches, so
// that a screen reader user reaches the results without review keys. Orca, in WebKitGTK, says
// nothing of a focused heading, paragraph or cell; it speaks a focused table with its name. The
// cells are not stops.
vue::Noeud table_resultats(const char* id_titre, const document::Tableau& t) {
  return TableResultats(t).attr("aria-labelledby", id_titre).attr("tabindex", "0");
}


// The heading "QIT" and its block, held together.
vue::Noeud bloc_qit(const calculs::Resultats& r) {
  std::vector<vue::Noeud> contenu;
  contenu.push_back(titre("QIT"));
  const std::optional<calculs::ResultatQit>& qit = r.qit;
  if (!qit || !r.classificationQit) {
    std::string texte = "QIT non calculable : plus d'un subtest de l'Échelle Totale manque, et le";
    texte += a_la_ligne(21);
    texte += "manuel ne prévoit la mise au prorata que pour un seul.";
    contenu.push_back(el("p").classe("vide").enfant(txt(std::move(texte))));
    return tenir_ensemble(std::move(contenu));
  }
  const auto& l = qit->ligne;
  std::string avant = " (";
  avant += vocabulaire::libelle(*r.classificationQit);
  avant += ") · rang percentile " + l.percentile + " · ";
  // The interval and its label are one unit: a line never breaks inside it.
  contenu.push_back(
      el("p")
          .classe("qit")
          .enfant(txt("QIT "))
          .enfant(el("b").enfant(txt(std::to_string(l.indice))))
          .enfant(txt(std::move(avant)))
          .enfant(el("span").classe("insecable").enfant(txt("IC 95 % " + ecrire_intervalle(l.ic95))))
          .enfant(txt(" · somme des sept notes standard = " + std::to_string(qit->somme))));
  if (std::optional<std::string> mention = mention_prorata(r))
    contenu.push_back(el("p").classe("mention").enfant(txt(std::move(*mention))));
  return tenir_ensemble(std::move(contenu));
}

}  // namespace

vue::Noeud TableResultats(const document::Tableau& t) {
  constexpr std::size_t NOTE = 2;
  constexpr std::size_t INTERVALLE = 4;
  vue::Noeud tr = el("tr");
  for (std::size_t i = 0; i < t.entete.size(); ++i) {
    vue::Noeud th = el("th");
    if (i == INTERVALLE) th = std::move(th).classe("insecable");
    tr = std::move(tr).enfant(std::move(th).enfant(txt(t.entete[i])));
  }
  vue::Noeud corps = el("tbody");
  for (const std::vector<std::string>& cellules : t.lignes) {
    vue::Noeud ligne = el("tr");
    for (std::size_t i = 0; i < cellules.size(); ++i) {
      vue::Noeud cellule = el("td");
      if (i == NOTE) cellule = std::move(cellule).classe("nombre");
      if (i == INTERVALLE) cellule = std::move(cellule).classe("insecable");
      ligne = std::move(ligne).enfant(std::move(cellule).enfant(txt(cellules[i])));
    }
    corps = std::move(corps).enfant(std::move(ligne));
  }
  return el("table")
      .classe("resultats")
      .enfant(el("thead").enfant(std::move(tr)))
      .enfant(std::move(corps));
}

std::vector<vue::Noeud> OngletResultats(const std::optional<calculs::Resultats>& resultats) {
  std::vector<vue::Noeud> contenu;
  if (!resultats) {
    std::string texte = "Aucun indice ne peut être calculé sans les tables du manuel. Importez votre";
    texte += a_la_ligne(17);
    texte += "fichier de normes pour que cet onglet se remplisse.";
    contenu.push_back(el("p").classe("vide").enfant(txt(std::move(texte))));
    return contenu;
  }
  const calculs::Resultats& r = *resultats;
  // Each table is short: it stays whole with its heading.
  contenu.push_back(tenir_ensemble(
      {titre("Indices primaires", ID_PRIMAIRES), table_resultats(ID_PRIMAIRES, tableau_primaires(r))}));
  contenu.push_back(bloc_qit(r));
  if (r.situation)
    contenu.push_back(el("p", texte_insecable(r.situation->texte)).classe("situation"));
  if (r.avertissement)
    contenu.push_back(el("p").classe("avertissement").enfant(txt(*r.avertissement)));
  contenu.push_back(
      tenir_ensemble({titre("Analyses complémentaires", ID_ADDITIONNELS), table_resultats(ID_ADDITIONNELS, tableau_additionnels(r))}));
  return contenu;
}

}  // namespace vidu::app
