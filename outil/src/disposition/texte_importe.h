// A file's bytes as the application's import turns them into text.
#pragma once

#include <string>
#include <string_view>

namespace vidu::outil {

// The text the web view's file reader gives for these bytes, in UTF-8: a leading byte order
// mark dropped, each ill-formed sequence replaced by U+FFFD as the Encoding Standard's UTF-8
// decoder does. Well-formed UTF-8 without a mark comes back unchanged.
[[nodiscard]] std::string texte_importe(std::string_view octets);

}  // namespace vidu::outil
