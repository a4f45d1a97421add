// The application's identity, fixed at build time.
#pragma once

#include <string_view>

namespace vidu::hote {

inline constexpr std::string_view NOM_PRODUIT = "VIDU-V";
inline constexpr std::string_view VERSION = "0.4.0";
inline constexpr std::string_view DESCRIPTION = "VIDU-V — cotation et compte-rendu, hors ligne";
// Reverse-domain identifier: GApplication id, desktop entry name, bundle identifier.
inline constexpr std::string_view IDENTIFIANT = "fr.viduv.ViduV";
// Program name: executable, WM_CLASS, data folder under the user's data home.
inline constexpr std::string_view NOM_PROGRAMME = "vidu-v";

}  // namespace vidu::hote
