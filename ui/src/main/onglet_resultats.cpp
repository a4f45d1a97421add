#include "main/onglet_resultats.h"

#include <initializer_list>
#include <string>

#include "main/a_la_ligne.h"
#include "main/imprime.h"
#include "main/libelles.h"

namespace vidu::app {

using vocabulaire::Indice;
using calculs::ResultatIndice;
using vue::el;
using vue::txt;

namespace {

const std::string TIRET(ABSENT);

vue::Noeud td(std::string texte) { return el("td").enfant(txt(std::move(texte))); }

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
vue::Noeud table_nommee(const char* id_titre) {
  return el("table").classe("resultats").attr("aria-labelledby", id_titre).attr("tabindex", "0");
}
constexpr std::string_view TITRE_INTERVALLE = "IC 95 %";

vue::Noeud entete(std::initializer_list<const char*> titres) {
  vue::Noeud tr = el("tr");
  for (const char* t : titres) {
    vue::Noeud th = el("th");
    if (t == TITRE_INTERVALLE) th = std::move(th).classe("insecable");
    tr = std::move(tr).enfant(std::move(th).enfant(txt(t)));
  }
  return el("thead").enfant(std::move(tr));
}

// The name cell, then sum, score, percentile and interval (cells 2 to 5).
vue::Noeud ligne_indice(Indice indice, const std::optional<ResultatIndice>& r) {
  return el("tr")
      .enfant(td(libelle_indice(indice)))
      .enfant(td(r ? std::to_string(r->somme) : TIRET))
      .enfant(el("td").classe("nombre").enfant(txt(r ? std::to_string(r->ligne.indice) : TIRET)))
      .enfant(td(r ? r->ligne.percentile : TIRET))
      .enfant(
          el("td").classe("insecable").enfant(txt(r ? ecrire_intervalle(r->ligne.ic95) : TIRET)));
}

const calculs::Comparaison* comparaison(const std::optional<calculs::AnalyseMni>& analyse,
                                        Indice indice) {
  if (!analyse) return nullptr;
  for (const auto& c : analyse->comparaisons)
    if (c.composite == indice) return &c;
  return nullptr;
}

vue::Noeud table_primaire(const calculs::Resultats& r) {
  vue::Noeud corps = el("tbody");
  for (std::size_t i = 0; i < vocabulaire::INDICES_PRIMAIRES.size(); ++i) {
    const Indice indice = vocabulaire::INDICES_PRIMAIRES[i];
    const calculs::Comparaison* c = comparaison(r.analyseMni, indice);
    corps = std::move(corps).enfant(
        ligne_indice(indice, r.primaires[i])
            .enfant(td(c ? ecrire_ecart(c->ecart) : TIRET))
            .enfant(td(c ? std::string(libelle_significativite(c->niveau)) : TIRET)));
  }
  return table_nommee(ID_PRIMAIRES)
      .enfant(entete({"Indice", "Somme", "Note", "Rang percentile", "IC 95 %", "Écart à la MNI",
                      "Significativité"}))
      .enfant(std::move(corps));
}

vue::Noeud table_additionnelle(const calculs::Resultats& r) {
  vue::Noeud corps = el("tbody");
  for (std::size_t i = 0; i < vocabulaire::INDICES_ADDITIONNELS.size(); ++i)
    corps = std::move(corps).enfant(
        ligne_indice(vocabulaire::INDICES_ADDITIONNELS[i], r.additionnels[i]));
  return table_nommee(ID_ADDITIONNELS)
      .enfant(entete({"Indice", "Somme", "Note", "Rang percentile", "IC 95 %"}))
      .enfant(std::move(corps));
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
  if (qit->proratise && qit->subtestManquant) {
    contenu.push_back(el("p").classe("mention").enfant(
        txt("Somme mise au prorata par la table A.8 : " +
            std::string(vocabulaire::nom(*qit->subtestManquant)) + " manque.")));
  }
  return tenir_ensemble(std::move(contenu));
}

}  // namespace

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
  contenu.push_back(tenir_ensemble({titre("Indices primaires", ID_PRIMAIRES), table_primaire(r)}));
  contenu.push_back(bloc_qit(r));
  if (r.situation)
    contenu.push_back(el("p", texte_insecable(r.situation->texte)).classe("situation"));
  if (r.avertissement)
    contenu.push_back(el("p").classe("avertissement").enfant(txt(*r.avertissement)));
  contenu.push_back(
      tenir_ensemble({titre("Analyses complémentaires", ID_ADDITIONNELS), table_additionnelle(r)}));
  return contenu;
}

}  // namespace vidu::app
