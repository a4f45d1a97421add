// Test helper: a program started with its own environment, its output read line by line.
#pragma once

#include <glib.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vidu::essai {

using Duree = std::chrono::milliseconds;

class Processus {
 public:
  // Starts `argv` with the current environment changed by `environnement` (an empty value
  // removes the variable), in `dossier` when given. Fails the current test when the program
  // cannot be started.
  Processus(const std::vector<std::string>& argv,
            const std::map<std::string, std::string>& environnement,
            const std::string& dossier = "");
  Processus(const Processus&) = delete;
  Processus& operator=(const Processus&) = delete;
  ~Processus();  // kills the program if it still runs

  [[nodiscard]] GPid pid() const { return pid_; }
  // The first line of standard output starting with `debut` not read yet, waiting up to `delai`.
  std::optional<std::string> attendre_ligne(const std::string& debut, Duree delai);
  // The exit code, waiting up to `delai`; nothing when the program is still running then.
  std::optional<int> attendre_fin(Duree delai);
  void signaler(int signal) const;
  // Writes `ligne` and a newline on the program's standard input.
  void ecrire_ligne(const std::string& ligne);
  // Everything written on standard error so far.
  const std::string& erreurs();

 private:
  void lire(Duree delai);

  GPid pid_ = 0;
  int entree_ = -1;
  int sortie_ = -1;
  int erreur_ = -1;
  std::string tampon_sortie_;
  std::string erreurs_;
  std::optional<int> code_;
};

// What a command run to its end gave: its exit code (-1 when it could not start), its outputs.
struct Execution {
  int code = -1;
  std::string sortie;
  std::string erreurs;
};

// Runs `argv` (the program looked up in PATH) to its end.
Execution executer(const std::vector<std::string>& argv);

// A fresh temporary folder, removed with everything in it on destruction.
class DossierTemporaire {
 public:
  DossierTemporaire();
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  ~DossierTemporaire();
  [[nodiscard]] const std::string& chemin() const { return chemin_; }

 private:
  std::string chemin_;
};

}  // namespace vidu::essai
