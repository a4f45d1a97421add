/*
 * Builds the norms banner in one of two forms inside the same region wrapper. When norms are
 * loaded it shows a confirmation and a link that calls `retirer_normes`; otherwise it shows a
 * heading, two explanatory paragraphs and a file field whose text goes to `importer_normes`.
 * `focaliser` goes to whichever control the chosen form has.
 */
#include "main/bandeau_normes.h"

#include <string>

#include "main/a_la_ligne.h"
#include "main/champ_fichier.h"

namespace vidu::app {

using vue::el;
using vue::txt;

namespace {

// Both forms are one region under one name; its content changes are not announced.
vue::Noeud region(std::string classe) {
  return el("div")
      .classe(std::move(classe))
      .attr("role", "region")
      .attr("aria-label", "Normes du manuel")
      .attr("aria-live", "off");
}

}  // namespace

vue::Noeud BandeauNormes(bool normes_chargees, bool focaliser, Actions& actions) {
  // The handlers capture this pointer, not the reference, so `actions` must outlive the returned
  // node for a click or an import to reach it.
  Actions* a = &actions;
  if (normes_chargees) {
    return region("bandeau normes-ok")
        .enfant(el("span").enfant(txt("✓ Normes du manuel chargées sur ce poste.")))
        .enfant(el("button")
                    .classe("lien")
                    .sur("click", [a](const std::string&) { a->retirer_normes(); })
                    .focalise(focaliser)
                    .enfant(txt("Les retirer")));
  }
  std::string explication =
      "Les normes du VIDU-V sont du matériel Pearson sous copyright : elles ne sont";
  // The tests expect each break to come out as a newline followed by seventeen spaces inside the
  // paragraph text.
  explication += a_la_ligne(17);
  explication += "pas livrées avec l'application. Pour convertir des notes brutes, importez le";
  explication += a_la_ligne(17);
  explication += "fichier de normes transcrit depuis votre propre exemplaire du manuel.";
  std::string mention = "Sans ce fichier, tout le reste fonctionne : la saisie, le dossier, le";
  mention += a_la_ligne(17);
  mention += "compte-rendu. Seule la conversion reste vide — rien n'est approché.";
  return region("bandeau normes-absentes")
      .enfant(el("h2").enfant(txt("Ce logiciel ne contient aucune table du manuel")))
      .enfant(el("p").enfant(txt(std::move(explication))))
      .enfant(el("p").classe("mention").enfant(txt(std::move(mention))))
      .enfant(ChampFichier(
          "Importer les normes (.json)",
          [a](const std::string& texte) { a->importer_normes(texte); }, focaliser));
}

}  // namespace vidu::app
