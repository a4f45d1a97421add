// Reading a stored case file back, field by field, with a French warning for each field at fault.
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

// The case file read from its text; refuses only a text that is not a usable case file as a
// whole. A field or score at fault raises a warning; it is kept when the application itself can
// have written it (any date or sex text, a raw score as a string), so that a case file written by
// `ecrire_dossier` reads back as the same `Dossier`, and dropped otherwise (a value of another
// JSON type, an unknown subtest, a standard score the edit refuses, a raw score as a number that
// is not an unsigned integer within its scale). No side effect.
[[nodiscard]] Resultat<DossierLu, ErreurDossier> lire_dossier(std::string_view texte);

}  // namespace vidu::dossier
