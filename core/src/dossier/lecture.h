// Reading a stored case file back, field by field, with a French warning for each field dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commun/resultat.h"
#include "dossier/dossier.h"

namespace vidu::dossier {

// The text is not a JSON object of the case file's shape; carries the reader's description.
struct JsonInvalide {
  std::string description;
  friend bool operator==(const JsonInvalide&, const JsonInvalide&) = default;
};
// "format" is present and is not "vidu-v/dossier"; carries the format found.
struct FormatInattendu {
  std::string format;
  friend bool operator==(const FormatInattendu&, const FormatInattendu&) = default;
};
// "version" is present and above the version this program writes.
struct VersionTropRecente {
  uint32_t version;
  friend bool operator==(const VersionTropRecente&, const VersionTropRecente&) = default;
};
// No format, no patient data and no valid score: nothing worth keeping.
struct Vide {
  friend bool operator==(const Vide&, const Vide&) = default;
};

using ErreurDossier = std::variant<JsonInvalide, FormatInattendu, VersionTropRecente, Vide>;

struct DossierLu {
  Dossier dossier;
  std::vector<std::string> avertissements;  // in the order they were raised
};

// The case file read from its text, with a warning per field or score dropped; refuses only a
// text that is not a usable case file as a whole. No side effect.
[[nodiscard]] Resultat<DossierLu, ErreurDossier> lire_dossier(std::string_view texte);

}  // namespace vidu::dossier
