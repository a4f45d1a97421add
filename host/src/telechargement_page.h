// Which downloads of the web view the host accepts, and the sentences it says about them.
#pragma once

#include <string>
#include <string_view>

namespace vidu::hote {

// True when `uri` is a blob the page made itself (`blob:vidu://localhost/…`): the page's
// exports. Every other download (another scheme or origin, a data: URL, a page file) is refused.
[[nodiscard]] bool blob_de_la_page(std::string_view uri);

// The sentence shown when an export could not be written, `raison` saying why.
[[nodiscard]] std::string message_echec_enregistrement(std::string_view raison);

// The question asked before an export replaces the file `nom` of the folder `dossier`, and its
// detail.
[[nodiscard]] std::string question_remplacement(std::string_view nom);
[[nodiscard]] std::string detail_remplacement(std::string_view dossier);

}  // namespace vidu::hote
