// Reading a stored case file back, field by field, with a French warning for each field dropped.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commun/refus.h"
#include "commun/resultat.h"
#include "dossier/dossier.h"

namespace vidu::dossier {

// No format, no patient data and no valid score: nothing worth keeping.
struct Vide {
  friend bool operator==(const Vide&, const Vide&) = default;
};

// `JsonInvalide` covers a text that is not a JSON object of the case file's shape; a format or
// a version is refused only when present.
using ErreurDossier = std::variant<JsonInvalide, FormatInattendu, VersionTropRecente, Vide>;

struct DossierLu {
  Dossier dossier;
  std::vector<std::string> avertissements;  // in the order they were raised
};

// The case file read from its text, with a warning per field or score dropped; refuses only a
// text that is not a usable case file as a whole. No side effect.
[[nodiscard]] Resultat<DossierLu, ErreurDossier> lire_dossier(std::string_view texte);

}  // namespace vidu::dossier
