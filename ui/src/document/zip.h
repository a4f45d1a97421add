// A zip archive of stored (uncompressed) entries: the container of both document formats.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vidu::document {

struct EntreeZip {
  // The path inside the archive, "/" between folders, in ASCII: no flag marks names as UTF-8.
  std::string_view nom;
  std::string_view contenu;
};

// The archive holding `entrees` in the given order, each stored as it is (method 0) with its
// CRC-32, one fixed date and time (1980-01-01 00:00) and no extra field, so that the same
// entries always give the same bytes. Names and contents must each stay below 4 GiB.
[[nodiscard]] std::string ecrire_zip(std::span<const EntreeZip> entrees);

// The CRC-32 of `octets` (the zip and PNG polynomial, 0xEDB88320 reflected).
[[nodiscard]] std::uint32_t crc32(std::string_view octets);

}  // namespace vidu::document
