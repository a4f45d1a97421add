// Cell references in "A1" notation, both ways.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace vidu::outil {

// The zero-based (ligne, colonne) of a reference such as "D12" (letters in either case, no "$");
// none for anything else, or past column XFD and row 1048576, a spreadsheet's last.
[[nodiscard]] std::optional<std::pair<std::uint64_t, std::uint64_t>> lire_reference(
    std::string_view reference);

}  // namespace vidu::outil
