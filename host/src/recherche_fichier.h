// Which embedded file answers a request of the web view.
#pragma once

#include <string_view>

#include "page_embarquee.h"

namespace vidu::hote {

// The origin the page is served under: `SCHEMA`://`HOTE`/.
inline constexpr std::string_view SCHEMA = "vidu";
inline constexpr std::string_view HOTE = "localhost";

// The embedded file for a request path ("/" stands for "/index.html"), or nullptr when the
// path names no embedded file. The path comes without query or fragment.
[[nodiscard]] const FichierEmbarque* trouver_fichier(const PageEmbarquee& page,
                                                     std::string_view chemin);

}  // namespace vidu::hote
