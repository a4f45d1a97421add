// The page's local storage behind `Plateforme`: every failure of the browser's storage (none,
// access refused, quota) is caught on the JavaScript side and never reaches the caller. The
// digest is the browser's own (Web Crypto), asynchronous.
#pragma once

#include <cstdint>
#include <map>

#include "plateforme/plateforme.h"

namespace vidu::web {

class PlateformeWeb final : public plateforme::Plateforme {
 public:
  std::optional<std::string> lire_stockage(std::string_view cle) override;
  bool ecrire_stockage(std::string_view cle, std::string_view texte) override;
  void retirer_stockage(std::string_view cle) override;
  std::string date_du_jour() override;
  void nommer_document(std::string_view titre) override;
  void proposer_fichier(std::string_view nom, std::string_view type,
                        std::string_view octets) override;
  void calculer_empreinte(std::string_view texte, std::function<void(std::string)> rappel) override;

  // Called from JavaScript when the digest numbered `numero` is ready (`hex`), or has failed
  // (`hex` empty): its callback runs, or is dropped.
  void recevoir_empreinte(std::uint32_t numero, std::string_view hex);

 private:
  std::uint32_t prochaine_empreinte_ = 1;
  std::map<std::uint32_t, std::function<void(std::string)>> empreintes_en_cours_;
};

}  // namespace vidu::web
