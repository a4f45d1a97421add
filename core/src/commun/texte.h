// Reading typed text: trimming of Unicode white space and strict integer reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vidu {

// The text without the Unicode White_Space characters at both ends (UTF-8).
[[nodiscard]] std::string_view rogner(std::string_view texte);

// True when `texte` is well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
[[nodiscard]] bool utf8_valide(std::string_view texte);

// True when `rogner(texte)` is empty.
[[nodiscard]] bool est_blanc(std::string_view texte);

// An optional "+" then one or more ASCII digits, value at most 4294967295; nothing else.
[[nodiscard]] std::optional<uint32_t> lire_entier_non_signe(std::string_view texte);

// An optional "+" or "-" then one or more ASCII digits, within the signed 32-bit range.
[[nodiscard]] std::optional<int32_t> lire_entier_signe(std::string_view texte);

}  // namespace vidu
