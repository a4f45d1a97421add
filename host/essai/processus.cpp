/*
 * Runs a child program with pipes on its standard input, output and error, and reads from it
 * without blocking. `lire` polls both output pipes in short slices and appends standard output to
 * a line buffer and standard error to `erreurs_`. `attendre_ligne` consumes that buffer, while
 * `attendre_fin` reaps the child with WNOHANG, records `code_` and drains what is left in the
 * pipes. Once `code_` is set, `signaler` and the destructor leave the pid alone. The file also
 * provides a synchronous `executer` and a self-removing temporary folder.
 */
#include "essai/processus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace vidu::essai {

Processus::Processus(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& environnement,
                     const std::string& dossier) {
  std::vector<char*> args;
  // The pointers point into `argv`'s strings, which outlive the spawn call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  char** env = g_get_environ();
  for (const auto& [nom, valeur] : environnement) {
    // An empty value unsets the variable instead of setting it to "".
    env = valeur.empty() ? g_environ_unsetenv(env, nom.c_str())
                         : g_environ_setenv(env, nom.c_str(), valeur.c_str(), TRUE);
  }
  GError* e = nullptr;
  // G_SPAWN_DO_NOT_REAP_CHILD keeps the exit status for `attendre_fin`'s waitpid. Without
  // G_SPAWN_SEARCH_PATH, `argv[0]` must be a path, not a bare command name.
  const bool ok = g_spawn_async_with_pipes(
      dossier.empty() ? nullptr : dossier.c_str(), args.data(), env, G_SPAWN_DO_NOT_REAP_CHILD,
      nullptr, nullptr, &pid_, &entree_, &sortie_, &erreur_, &e);
  g_strfreev(env);
  if (!ok) {
    ADD_FAILURE() << "impossible de lancer " << argv[0] << ": " << e->message;
    g_error_free(e);
    // A pid of 0 marks "not started": the waits return nothing, and `signaler` and the destructor
    // do nothing.
    pid_ = 0;
    return;
  }
  // Non-blocking, so a read after poll reports a pipe ready can never hang the test.
  fcntl(sortie_, F_SETFL, O_NONBLOCK);
  fcntl(erreur_, F_SETFL, O_NONBLOCK);
}

Processus::~Processus() {
  // A child already reaped (`code_` set) is not killed again, since its pid may have been reused.
  if (pid_ != 0 && !code_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (entree_ >= 0) close(entree_);
  if (sortie_ >= 0) close(sortie_);
  if (erreur_ >= 0) close(erreur_);
}

void Processus::lire(Duree delai) {
  pollfd fds[2] = {{sortie_, POLLIN, 0}, {erreur_, POLLIN, 0}};
  // On timeout or error nothing is read. Each call takes at most 4096 bytes per pipe.
  if (poll(fds, 2, static_cast<int>(delai.count())) <= 0) return;
  char tampon[4096];
  for (int i = 0; i < 2; ++i) {
    // POLLHUP is accepted too. At end of file the read returns 0 and nothing is appended.
    if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
    const ssize_t n = read(fds[i].fd, tampon, sizeof tampon);
    if (n > 0) (i == 0 ? tampon_sortie_ : erreurs_).append(tampon, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> Processus::attendre_ligne(const std::string& debut, Duree delai) {
  const auto fin = std::chrono::steady_clock::now() + delai;
  while (true) {
    // Only complete lines are scanned. A match erases everything up to and including it, so
    // earlier non-matching lines are dropped. For example, with "a\ntitre: x\nb" and `debut`
    // "titre:", it returns "titre: x" and leaves "b".
    for (std::size_t position = 0, nl;
         (nl = tampon_sortie_.find('\n', position)) != std::string::npos; position = nl + 1) {
      if (tampon_sortie_.compare(position, debut.size(), debut) == 0) {
        std::string ligne = tampon_sortie_.substr(position, nl - position);
        tampon_sortie_.erase(0, nl + 1);
        return ligne;
      }
    }
    const auto reste = std::chrono::duration_cast<Duree>(fin - std::chrono::steady_clock::now());
    // The buffer is scanned before this check, so lines drained when the child exited are still
    // found after exit.
    if (reste.count() <= 0 || pid_ == 0 || code_) return std::nullopt;
    // Slices of at most 50 ms, so an exit is noticed quickly.
    lire(std::min(reste, Duree(50)));
    (void)attendre_fin(Duree(0));
  }
}

std::optional<int> Processus::attendre_fin(Duree delai) {
  if (code_) return code_;
  if (pid_ == 0) return std::nullopt;
  const auto fin = std::chrono::steady_clock::now() + delai;
  while (true) {
    int statut = 0;
    if (waitpid(pid_, &statut, WNOHANG) == pid_) {
      // A death by signal becomes 128 plus the signal: SIGKILL (9) gives 137.
      code_ = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
      // Drains up to 20 × 4096 = 81920 bytes per pipe that the child wrote before exiting.
      for (int i = 0; i < 20; ++i) lire(Duree(0));
      return code_;
    }
    if (std::chrono::steady_clock::now() >= fin) return std::nullopt;
    // Reading while waiting keeps a full pipe from blocking the child's writes.
    lire(Duree(20));
  }
}

void Processus::ecrire_ligne(const std::string& ligne) {
  // This sets the disposition for the whole test process, not just this write.
  signal(SIGPIPE, SIG_IGN);  // a program that has left makes the write fail, not the test
  const std::string texte = ligne + "\n";
  std::size_t ecrit = 0;
  // Loops because write may be partial. On an error it gives up and the rest of the line is lost.
  while (entree_ >= 0 && ecrit < texte.size()) {
    const ssize_t n = write(entree_, texte.data() + ecrit, texte.size() - ecrit);
    if (n <= 0) break;
    ecrit += static_cast<std::size_t>(n);
  }
}

void Processus::signaler(int signal) const {
  if (pid_ != 0 && !code_) kill(pid_, signal);
}

const std::string& Processus::erreurs() {
  lire(Duree(0));
  return erreurs_;
}

Execution executer(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  char* sortie = nullptr;
  char* erreurs = nullptr;
  int statut = 0;
  GError* e = nullptr;
  Execution r;
  // On a spawn failure `code` stays -1 and the reason goes into `erreurs`.
  if (!g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                    &sortie, &erreurs, &statut, &e)) {
    r.erreurs = e->message;
    g_error_free(e);
    return r;
  }
  r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
  r.sortie = sortie != nullptr ? sortie : "";
  r.erreurs = erreurs != nullptr ? erreurs : "";
  g_free(sortie);
  g_free(erreurs);
  return r;
}

DossierTemporaire::DossierTemporaire() {
  GError* e = nullptr;
  // GLib replaces XXXXXX with random characters and creates the folder in the system temporary
  // directory.
  char* c = g_dir_make_tmp("vidu-hote-XXXXXX", &e);
  if (c == nullptr) {
    ADD_FAILURE() << e->message;
    g_error_free(e);
    return;
  }
  chemin_ = c;
  g_free(c);
}

DossierTemporaire::~DossierTemporaire() {
  std::error_code ec;
  // The error_code overload, so the destructor never throws. A folder that was never created is
  // left alone.
  if (!chemin_.empty()) std::filesystem::remove_all(chemin_, ec);
}

}  // namespace vidu::essai
