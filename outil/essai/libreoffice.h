// Test helper: LibreOffice Calc, without its interface, converting files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vidu::essai {

// Converts `fichiers` to `format` ("ods", "xlsx") into `sortie` with `soffice --headless
// --convert-to`, using the user profile `profil` (a folder of the test's own, so that no
// running LibreOffice or personal settings take part); true when soffice succeeded. Gives up
// after five minutes.
bool convertir_avec_libreoffice(const std::filesystem::path& profil, const std::string& format,
                                const std::filesystem::path& sortie,
                                const std::vector<std::filesystem::path>& fichiers);

}  // namespace vidu::essai
