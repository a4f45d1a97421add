#include "main/onglet_compte_rendu.h"

#include <string>

#include "main/a_la_ligne.h"

namespace vidu::app {

std::vector<vue::Noeud> OngletCompteRendu() {
  std::string texte = "Rédaction du compte-rendu : portage en cours. Les tableaux de résultats et la";
  texte += a_la_ligne(13);
  texte += "situation dans les normes sont déjà dans le cœur";
  texte += " ; la rédaction par domaine";
  texte += a_la_ligne(13);
  texte += "cognitif et les exports .docx / PDF suivent.";
  std::vector<vue::Noeud> contenu;
  contenu.push_back(vue::el("p").classe("vide").enfant(vue::txt(std::move(texte))));
  return contenu;
}

}  // namespace vidu::app
