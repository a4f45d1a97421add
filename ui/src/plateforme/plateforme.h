// What the page needs from the web view besides the DOM: its local storage and the date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vidu::plateforme {

class Plateforme {
 public:
  virtual ~Plateforme() = default;
  // The text stored under `cle`, or nothing (no storage, access refused, no value).
  virtual std::optional<std::string> lire_stockage(std::string_view cle) = 0;
  // Stores the text; false when the store refused it (no storage, quota). Never throws, never logs.
  virtual bool ecrire_stockage(std::string_view cle, std::string_view texte) = 0;
  // Removes the key; failures are silent.
  virtual void retirer_stockage(std::string_view cle) = 0;
  // Today's date on this computer, as AAAA-MM-JJ.
  virtual std::string date_du_jour() = 0;
};

}  // namespace vidu::plateforme
