// The page files carried inside the program, gzip-compressed, and their security policy.
// The definition is generated at build time from a page folder (see host/outils/embarquer.cpp);
// the program links one such table: the real page, or the small page of the host tests.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vidu::hote {

struct FichierEmbarque {
  std::string_view chemin;        // "/index.html", "/assets/…"
  std::string_view type_contenu;  // "text/html", "text/css", "text/javascript", "application/wasm"
  std::string_view gzip;          // the file's bytes, gzip-compressed
  std::size_t taille;             // size once decompressed
};

struct PageEmbarquee {
  std::span<const FichierEmbarque> fichiers;
  // Content-Security-Policy sent with every file, script hashes included.
  std::string_view politique;
};

[[nodiscard]] const PageEmbarquee& page_embarquee();

}  // namespace vidu::hote
