// Refusals of a whole document, shared by the norms file and the case file readers.
#pragma once

#include <cstdint>
#include <string>

namespace vidu {

// The text is not JSON or does not fit the document's layout; `description` is the reader's
// sentence.
struct JsonInvalide {
  std::string description;
  friend bool operator==(const JsonInvalide&, const JsonInvalide&) = default;
};

// `format` is not the document's own; carries the text found.
struct FormatInattendu {
  std::string format;
  friend bool operator==(const FormatInattendu&, const FormatInattendu&) = default;
};

// `version` is above the highest version this program reads.
struct VersionTropRecente {
  uint32_t version = 0;
  friend bool operator==(const VersionTropRecente&, const VersionTropRecente&) = default;
};

}  // namespace vidu
