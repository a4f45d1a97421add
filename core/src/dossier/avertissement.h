// The warnings raised while reading a case file, and their French wording.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "vocabulaire/subtests.h"

namespace vidu::dossier {

// A date field that is not of the form AAAA-MM-JJ; `champ` is dateNaissance or dateTest.
struct DateMalFormee {
  std::string_view champ;
};
// A `sexe` other than "M", "F" or empty.
struct SexeInattendu {};
// A score member whose key is no subtest code; `liste` is notesBrutes or notesStandard.
struct SubtestInconnu {
  std::string_view liste;
  std::string cle;
};
// A score value that is not an unsigned integer; `texte` is the value as quoted.
struct EntierAttendu {
  std::string_view liste;
  std::string cle;
  std::string texte;
};
// A raw score above the subtest's highest raw score, or a standard score outside its range.
struct HorsBareme {
  std::string_view liste;
  std::string cle;
  vocabulaire::Subtest subtest;
  bool standard;
};

using Avertissement =
    std::variant<DateMalFormee, SexeInattendu, SubtestInconnu, EntierAttendu, HorsBareme>;

// The warning as the user reads it.
[[nodiscard]] std::string formuler(const Avertissement& a);

}  // namespace vidu::dossier
