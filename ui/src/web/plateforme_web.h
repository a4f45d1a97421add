// The page's local storage behind `Plateforme`: every failure of the browser's storage (none,
// access refused, quota) is caught on the JavaScript side and never reaches the caller.
#pragma once

#include "plateforme/plateforme.h"

namespace vidu::web {

class PlateformeWeb final : public plateforme::Plateforme {
 public:
  std::optional<std::string> lire_stockage(std::string_view cle) override;
  bool ecrire_stockage(std::string_view cle, std::string_view texte) override;
  void retirer_stockage(std::string_view cle) override;
  std::string date_du_jour() override;
};

}  // namespace vidu::web
