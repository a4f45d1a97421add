// An in-memory local storage for tests: it can be missing, refuse every access, or refuse
// writes (a full quota), and it counts the writes it is asked for. Digests are computed at once
// (nettle) and handed over when the test runs the background tasks.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plateforme/plateforme.h"

namespace vidu::essai {

// The SHA-256 of the bytes of `texte`, as 64 lowercase hexadecimal digits.
[[nodiscard]] std::string sha256_hex(std::string_view texte);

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
  void nommer_document(std::string_view t) override { titre = t; }
  void proposer_fichier(std::string_view nom, std::string_view type,
                        std::string_view octets) override {
    fichiers.push_back({std::string(nom), std::string(type), std::string(octets)});
  }

  void calculer_empreinte(std::string_view texte,
                          std::function<void(std::string)> rappel) override {
    taches.push_back([hex = sha256_hex(texte), r = std::move(rappel)] { r(hex); });
  }

  // Runs the background tasks waiting, in the order they were started (those they start
  // included).
  void finir_taches() {
    while (!taches.empty()) {
      auto tache = std::move(taches.front());
      taches.erase(taches.begin());
      tache();
    }
  }

  // What the store holds, whatever its state: tests fill it before a start and read it after.
  std::map<std::string, std::string, std::less<>> contenu;
  EtatStockage etat;
  int ecritures = 0;  // calls to `ecrire_stockage`, refused ones included
  int retraits = 0;   // calls to `retirer_stockage`
  std::string aujourdhui = "2026-12-16";
  // Started and not yet run: each hands a digest to its caller.
  std::vector<std::function<void()>> taches;
  std::string titre;  // the document's name, as last given
  struct Fichier {
    std::string nom, type, octets;
  };
  std::vector<Fichier> fichiers;  // offered to the user, in order
};

}  // namespace vidu::essai
