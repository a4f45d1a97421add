// Acceptance of a norms file: reading, format and version gates, integrity checks.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commun/refus.h"
#include "commun/resultat.h"
#include "normes/normes.h"

namespace vidu::normes {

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
