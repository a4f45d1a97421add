// The browser's DOM behind the `Dom` interface: nodes live in a JavaScript table (pre.js) and
// are named by handle; listeners call back into the module with the handle of their node.
#pragma once

#include <string_view>

#include "vue/dom.h"

namespace vidu::web {

class DomWeb final : public vue::Dom {
 public:
  // Registers this object as the receiver of the page's events: there is one per page.
  DomWeb();
  ~DomWeb() override;
  DomWeb(const DomWeb&) = delete;
  DomWeb& operator=(const DomWeb&) = delete;

  // The element with that id, or AUCUN_NOEUD.
  [[nodiscard]] vue::Poignee par_id(std::string_view id);

  vue::Poignee creer_element(std::string_view balise) override;
  vue::Poignee creer_texte(std::string_view texte) override;
  void definir_attribut(vue::Poignee noeud, std::string_view nom, std::string_view valeur) override;
  void retirer_attribut(vue::Poignee noeud, std::string_view nom) override;
  void definir_propriete(vue::Poignee noeud, std::string_view nom, std::string_view valeur) override;
  void definir_texte(vue::Poignee noeud, std::string_view texte) override;
  void inserer_enfant(vue::Poignee parent, vue::Poignee enfant, vue::Poignee avant) override;
  void retirer_enfant(vue::Poignee parent, vue::Poignee enfant) override;
  void remplacer_enfant(vue::Poignee parent, vue::Poignee nouveau, vue::Poignee ancien) override;
  void ecouter(vue::Poignee noeud, std::string_view evenement) override;
  void ne_plus_ecouter(vue::Poignee noeud, std::string_view evenement) override;
  void focaliser(vue::Poignee noeud) override;
  void ouvrir_modale(vue::Poignee noeud) override;
  void liberer(vue::Poignee noeud) override;
  void relier(vue::Recepteur recepteur) override;

  // Called from JavaScript for every event of a listened node.
  void recevoir(vue::Poignee cible, std::string_view evenement, const std::string& valeur);

 private:
  vue::Recepteur recepteur_;
};

}  // namespace vidu::web
