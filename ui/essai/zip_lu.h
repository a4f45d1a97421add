// Test helper: a zip archive read back by libzip, a reader the page's writers never use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vidu::essai {

struct EntreeLue {
  std::string nom;
  std::string contenu;
  std::uint16_t methode;  // libzip's ZIP_CM_*
  std::uint32_t crc;      // as the central directory gives it
};

// The archive's entries in directory order, read with libzip's consistency checks (each local
// header against the directory) and each entry read to its end (where libzip checks its CRC);
// nothing when libzip refuses the archive or any entry.
[[nodiscard]] std::optional<std::vector<EntreeLue>> lire_zip(const std::string& archive);

}  // namespace vidu::essai
