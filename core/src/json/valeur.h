// A generic JSON value, kept only where a layout says "any value" (b2–b4, case-file scores).
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace vidu::json {

struct Membre;

// A JSON number exactly as the text wrote it (its rendering is worked out where it is used).
struct Nombre {
  std::string texte;
  friend bool operator==(const Nombre&, const Nombre&) = default;
};

struct Valeur {
  using Tableau = std::vector<Valeur>;
  using Objet = std::vector<Membre>;  // members in the order of the text, repeated keys kept

  std::variant<std::monostate, bool, Nombre, std::string, Tableau, Objet> v;

  [[nodiscard]] bool est_nul() const { return std::holds_alternative<std::monostate>(v); }
  friend bool operator==(const Valeur&, const Valeur&);
};

struct Membre {
  std::string cle;
  Valeur valeur;
  friend bool operator==(const Membre&, const Membre&) = default;
};

inline bool operator==(const Valeur& a, const Valeur& b) { return a.v == b.v; }

}  // namespace vidu::json
