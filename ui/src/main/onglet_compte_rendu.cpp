#include "main/onglet_compte_rendu.h"

#include <string>
#include <utility>
#include <variant>

#include "commun/selon.h"
#include "main/imprime.h"
#include "main/onglet_resultats.h"

namespace vidu::app {

using vue::el;
using vue::txt;

namespace {

// A document's heading levels under the page's own: the title is a second-level heading.
vue::Noeud titre(const document::Titre& t) {
  const int niveau = t.niveau < 1 ? 2 : (t.niveau > 4 ? 5 : t.niveau + 1);
  return el("h" + std::to_string(niveau)).enfant(txt(t.texte));
}

vue::Noeud paragraphe(const document::Paragraphe& p) {
  vue::Noeud noeud = el("p");
  for (const document::Segment& s : p.segments)
    noeud = std::move(noeud).enfant(s.gras ? el("b").enfant(txt(s.texte)) : txt(s.texte));
  return noeud;
}

vue::Noeud bloc(const document::Bloc& b) {
  return std::visit(Selon{[](const document::Titre& t) { return titre(t); },
                          [](const document::Paragraphe& p) { return paragraphe(p); },
                          [](const document::Tableau& t) { return TableResultats(t); }},
                    b);
}

// The blocks in order, each heading held with the block after it: a heading never ends a page.
void dessiner(std::vector<vue::Noeud>& contenu, const std::vector<document::Bloc>& blocs) {
  for (std::size_t i = 0; i < blocs.size(); ++i) {
    if (std::holds_alternative<document::Titre>(blocs[i]) && i + 1 < blocs.size() &&
        !std::holds_alternative<document::Titre>(blocs[i + 1])) {
      contenu.push_back(tenir_ensemble({bloc(blocs[i]), bloc(blocs[i + 1])}));
      ++i;
    } else {
      contenu.push_back(bloc(blocs[i]));
    }
  }
}

vue::Noeud bouton_export(const char* texte, FormatExport format, Actions* actions) {
  return el("button")
      .classe("bouton")
      .attr("type", "button")
      .sur("click", [actions, format](const std::string&) { actions->exporter_compte_rendu(format); })
      .enfant(txt(texte));
}

// A domain: its heading, its summary, then the field, named by a label of its own (Orca, in
// WebKitGTK, speaks a name given by aria-labelledby in full); on paper the field gives way to
// its text, whole.
void domaine(std::vector<vue::Noeud>& contenu, const DomaineRedige& d, const std::string& texte,
             Actions* actions) {
  const std::string id = "libelle-domaine-" + std::string(vocabulaire::code(d.indice));
  const vocabulaire::Indice indice = d.indice;
  const TexteCoupe coupe = couper_premiere_ligne(texte);
  contenu.push_back(tenir_ensemble(
      {el("h4").enfant(txt(d.titre)), el("p").classe("synthese").enfant(txt(d.synthese)),
       el("label")
           .classe("bloc domaine")
           .enfant(el("span").attr("id", id).enfant(txt(nom_champ_domaine(indice))))
           .enfant(el("textarea")
                       .attr("rows", "5")
                       .attr("aria-labelledby", id)
                       .prop("value", texte)
                       .sur("input",
                            [actions, indice](const std::string& valeur) {
                              actions->modifier_dossier(dossier::SaisieCompteRendu{indice, valeur});
                            })),
       el("div").classe("texte-imprime").enfant(txt(std::string(coupe.debut)))}));
  // Always there, empty when the text is not cut: the card's blocks keep their places while
  // the user types.
  contenu.push_back(el("div").classe("texte-imprime").enfant(txt(std::string(coupe.suite))));
}

}  // namespace

std::string nom_champ_domaine(vocabulaire::Indice indice) {
  return "Analyse \u2014 " + std::string(vocabulaire::nom(indice));
}

std::vector<vue::Noeud> OngletCompteRendu(const CompteRenduRedige& redige,
                                          const dossier::CompteRendu& textes, Actions& actions) {
  std::vector<vue::Noeud> contenu;
  contenu.push_back(el("div")
                        .classe("exports")
                        .enfant(bouton_export("Exporter (.odt)", FormatExport::Odt, &actions))
                        .enfant(bouton_export("Exporter (.docx)", FormatExport::Docx, &actions)));
  dessiner(contenu, redige.debut);
  for (std::size_t i = 0; i < redige.domaines.size(); ++i)
    domaine(contenu, redige.domaines[i], textes[i], &actions);
  dessiner(contenu, redige.fin);
  return contenu;
}

}  // namespace vidu::app
