// An in-memory local storage for tests: it can be missing, refuse every access, or refuse
// writes (a full quota), and it counts the writes it is asked for.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "plateforme/plateforme.h"

namespace vidu::essai {

enum class EtatStockage {
  disponible,
  absent,        // the page has no local storage
  inaccessible,  // reaching the storage raises an error: nothing is read, written or removed
  plein,         // reads and removals work, every write is refused (quota exceeded)
};

class PlateformeMemoire final : public plateforme::Plateforme {
 public:
  explicit PlateformeMemoire(EtatStockage e = EtatStockage::disponible) : etat(e) {}

  std::optional<std::string> lire_stockage(std::string_view cle) override {
    if (etat == EtatStockage::absent || etat == EtatStockage::inaccessible) return std::nullopt;
    auto it = contenu.find(cle);
    if (it == contenu.end()) return std::nullopt;
    return it->second;
  }

  bool ecrire_stockage(std::string_view cle, std::string_view texte) override {
    ++ecritures;
    if (etat != EtatStockage::disponible) return false;
    contenu.insert_or_assign(std::string(cle), std::string(texte));
    return true;
  }

  void retirer_stockage(std::string_view cle) override {
    ++retraits;
    if (etat == EtatStockage::absent || etat == EtatStockage::inaccessible) return;
    auto it = contenu.find(cle);
    if (it != contenu.end()) contenu.erase(it);
  }

  std::string date_du_jour() override { return aujourdhui; }

  // What the store holds, whatever its state: tests fill it before a start and read it after.
  std::map<std::string, std::string, std::less<>> contenu;
  EtatStockage etat;
  int ecritures = 0;  // calls to `ecrire_stockage`, refused ones included
  int retraits = 0;   // calls to `retirer_stockage`
  std::string aujourdhui = "2026-12-16";
};

}  // namespace vidu::essai
