// What the page needs from the web view besides the DOM: its local storage, the date, a SHA-256
// digest, and handing a file it made to the user.
#pragma once

#include <functional>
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
  // Computes the SHA-256 of the bytes of `texte` in the background, then calls `rappel` with its
  // 64 lowercase hexadecimal digits, on the page's thread, after this call has returned. Never
  // calls it when the digest cannot be computed.
  virtual void calculer_empreinte(std::string_view texte,
                                  std::function<void(std::string)> rappel) = 0;
  // Names the document (its title), which a sheet printed into a file takes as its name.
  virtual void nommer_document(std::string_view titre) = 0;
  // Offers the bytes of a file the page made to the user, to save under a name they choose
  // (`nom` proposed), as a download of type `type` (a MIME type). Never calls the host.
  virtual void proposer_fichier(std::string_view nom, std::string_view type,
                                std::string_view octets) = 0;
};

}  // namespace vidu::plateforme
