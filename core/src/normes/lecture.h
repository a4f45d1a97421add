// Acceptance of a norms file: reading, format and version gates, integrity checks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commun/resultat.h"
#include "normes/normes.h"

namespace vidu::normes {

// The text is not JSON or does not fit the layout; `description` is the reader's sentence.
struct JsonInvalide {
  std::string description;
  friend bool operator==(const JsonInvalide&, const JsonInvalide&) = default;
};

// `format` is not exactly `FORMAT_NORMES`; carries the text found.
struct FormatInattendu {
  std::string format;
  friend bool operator==(const FormatInattendu&, const FormatInattendu&) = default;
};

// `version` is above `VERSION_NORMES_MAX`.
struct VersionTropRecente {
  uint32_t version = 0;
  friend bool operator==(const VersionTropRecente&, const VersionTropRecente&) = default;
};

// The integrity checks found faults; never empty.
struct ControlesEchoues {
  std::vector<std::string> messages;
  friend bool operator==(const ControlesEchoues&, const ControlesEchoues&) = default;
};

using ErreurNormes =
    std::variant<JsonInvalide, FormatInattendu, VersionTropRecente, ControlesEchoues>;

// The accepted norms, or the first gate that refused them: reading, format, version, checks.
[[nodiscard]] Resultat<Normes, ErreurNormes> lire_normes(std::string_view texte);

// The refusal as shown to the user: its sentence, the integrity messages joined by " · ",
// no final full stop after them.
[[nodiscard]] std::string message_refus(const ErreurNormes& e);

}  // namespace vidu::normes
