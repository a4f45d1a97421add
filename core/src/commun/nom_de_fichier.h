// A text made fit to name a file, the same for a printed sheet and an exported report. Header
// only: the host uses it too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vidu {

namespace detail {

inline constexpr std::size_t LONGUEUR_MAX = 200;
inline constexpr std::string_view REFUSES = "/\\:*?\"<>|";

inline bool refuse(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f || REFUSES.find(c) != std::string_view::npos;
}

inline bool aux_bords(char c) { return c == ' ' || c == '.'; }

}  // namespace detail

// `texte` as a file name without its extension: every character that file names refuse on this
// system or on the disks a file is carried on (/ \ : * ? " < > | and control characters)
// becomes "-", spaces and dots at both ends go, and a name longer than 200 bytes is cut at a
// character's boundary. `si_vide` when nothing is left.
[[nodiscard]] inline std::string nom_de_fichier(std::string_view texte, std::string_view si_vide) {
  std::string nom;
  for (const char c : texte) nom += detail::refuse(c) ? '-' : c;
  if (nom.size() > detail::LONGUEUR_MAX) {
    std::size_t fin = detail::LONGUEUR_MAX;
    // Back to the first byte of a character: never half of one.
    while (fin > 0 && (static_cast<unsigned char>(nom[fin]) & 0xC0) == 0x80) --fin;
    nom.resize(fin);
  }
  std::size_t debut = 0;
  while (debut < nom.size() && detail::aux_bords(nom[debut])) ++debut;
  std::size_t fin = nom.size();
  while (fin > debut && detail::aux_bords(nom[fin - 1])) --fin;
  nom = nom.substr(debut, fin - debut);
  return nom.empty() ? std::string(si_vide) : nom;
}

}  // namespace vidu
