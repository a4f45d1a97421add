// The fingerprint of a norms file: the SHA-256 of its bytes as the application stores them.
#pragma once

#include <string>
#include <string_view>

namespace vidu::outil {

// The 64 lowercase hexadecimal digits of the SHA-256 of `octets`.
[[nodiscard]] std::string empreinte_sha256(std::string_view octets);

// The two lines the tool prints: « Empreinte SHA-256 : … » and « Empreinte courte : … » (the
// first 16 digits), each ending with a line feed.
[[nodiscard]] std::string lignes_empreinte(std::string_view octets);

}  // namespace vidu::outil
