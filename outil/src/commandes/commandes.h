// The commands of `vidu-v-normes`: their arguments, their messages and their exit status.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace vidu::outil {

// Exit statuses: all well, faults or differences found, a file unreadable or a wrong command.
inline constexpr int STATUT_OK = 0;
inline constexpr int STATUT_FAUTES = 1;
inline constexpr int STATUT_ERREUR = 2;

// The usage text, as `--aide` prints it.
[[nodiscard]] std::string_view usage();

// Runs one command line (without the program's name): results on `sortie`, messages in French
// on `erreurs`; returns the exit status.
[[nodiscard]] int executer(std::span<const std::string> arguments, std::ostream& sortie,
                           std::ostream& erreurs);

}  // namespace vidu::outil
