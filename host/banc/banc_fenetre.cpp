// Benchmark of the real window, run on a virtual display (make bench): from launching vidu-v to
// its main view painted (the header's title in the accent colour on screen), with the CPU time
// that the host and WebKit's processes have used by then. Three states of local storage —
// nothing stored, the norms stored, the norms and a full case file — and the floor: the same host
// code showing one static header and running no module (vidu-v-banc). Runs are interleaved;
// medians, spread and each state's ratio to the floor are printed (failures too, on standard
// output: the virtual display's session bus is noisy on standard error).
//   banc_fenetre [runs per state] [parts: fenetre,page]
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "essai/ecran_x.h"
#include "essai/processus.h"

namespace {

using namespace vidu::essai;
using namespace std::chrono_literals;
using Horloge = std::chrono::steady_clock;

const std::string REEL = VIDU_V_REEL;
const std::string BANC = VIDU_V_BANC;

std::map<std::string, std::string> environnement(const std::string& xdg) {
  return {{"XDG_DATA_HOME", xdg + "/donnees"},
          {"XDG_CACHE_HOME", xdg + "/cache"},
          {"XDG_CONFIG_HOME", xdg + "/config"}};
}

// CPU seconds (user + system) of `pid` and of every process descending from it, by program
// name (the host, WebKit's web process, its network process).
std::map<std::string, double> cpu_arbre(int pid) {
  std::map<int, int> parents;
  std::map<int, double> cpu;
  std::map<int, std::string> noms;
  const double tic = static_cast<double>(sysconf(_SC_CLK_TCK));
  DIR* d = opendir("/proc");
  if (d == nullptr) return {};
  while (dirent* e = readdir(d)) {
    const int p = std::atoi(e->d_name);
    if (p <= 0) continue;
    std::ifstream f("/proc/" + std::string(e->d_name) + "/stat");
    std::string ligne;
    if (!std::getline(f, ligne)) continue;
    // The command name may hold spaces: fields are counted from the closing parenthesis.
    const auto debut_nom = ligne.find('(');
    const auto fin_nom = ligne.rfind(')');
    if (debut_nom == std::string::npos || fin_nom == std::string::npos) continue;
    noms[p] = ligne.substr(debut_nom + 1, fin_nom - debut_nom - 1);
    std::istringstream champs(ligne.substr(fin_nom + 2));
    std::vector<std::string> v;
    for (std::string c; champs >> c && v.size() < 13;) v.push_back(c);
    if (v.size() < 13) continue;
    parents[p] = std::stoi(v[1]);
    cpu[p] = (std::stod(v[11]) + std::stod(v[12])) / tic;
  }
  closedir(d);
  std::map<std::string, double> r;
  for (const auto& [p, c] : cpu) {
    for (int q = p, pas = 0; q > 1 && pas < 64; q = parents.count(q) ? parents[q] : 0, ++pas) {
      if (q == pid) {
        r[p == pid ? std::string("hôte") : noms[p]] += c;
        break;
      }
    }
  }
  return r;
}

// Accent pixels (#2563eb, the header's title) in the top rows of the window.
std::size_t pixels_accent(const std::vector<Pixel>& pixels) {
  const auto proche = [](int a, int b) { return a - b <= 6 && b - a <= 6; };
  std::size_t n = 0;
  for (const Pixel& p : pixels) n += proche(p.r, 0x25) && proche(p.v, 0x63) && proche(p.b, 0xeb);
  return n;
}

struct Mesure {
  double peinte_ms = 0;  // launch -> main view painted
  double cpu_s = 0;      // CPU of the host and its WebKit processes by then
  std::map<std::string, double> par_processus;
};

// One start: launch, wait for the header painted, read the CPU, close and wait for the end.
std::optional<Mesure> demarrer(EcranX& x, const std::vector<std::string>& argv,
                               const std::string& xdg) {
  const auto debut = Horloge::now();
  Processus p(argv, environnement(xdg));
  std::optional<Mesure> m;
  while (Horloge::now() - debut < 60s) {
    const auto f = x.fenetres_visibles(p.pid());
    if (!f.empty()) {
      Dimensions t;
      const auto image = x.capture(f[0], t, 250);
      if (pixels_accent(image) >= 100) {
        const auto fin = Horloge::now();
        m = Mesure{std::chrono::duration<double, std::milli>(fin - debut).count(), 0,
                   cpu_arbre(p.pid())};
        for (const auto& [nom, c] : m->par_processus) m->cpu_s += c;
        break;
      }
    }
    if (p.attendre_fin(0ms)) break;
    std::this_thread::sleep_for(5ms);
  }
  p.signaler(SIGTERM);
  if (p.attendre_fin(30s) != 0) {
    std::printf("fin anormale de %s : %s\n", argv[0].c_str(), p.erreurs().c_str());
    return std::nullopt;
  }
  return m;
}

// A data folder whose local storage is in state `etat`, written by the bench page.
bool amorcer(const std::string& xdg, const std::string& etat) {
  Processus p({BANC, "/assets/amorce.html?etat=" + etat}, environnement(xdg));
  const auto titre = p.attendre_ligne("titre: amorce: ", 60s);
  p.signaler(SIGTERM);
  const auto code = p.attendre_fin(30s);
  if (!titre || titre->find("fait") == std::string::npos || code != 0) {
    std::printf("amorce %s : %s %s\n", etat.c_str(), titre ? titre->c_str() : "rien",
                p.erreurs().c_str());
    return false;
  }
  return true;
}

// Runs the bench host on `page` with storage from `modele`, returns the "k=v;…" fields of the
// first title starting with `prefixe` (empty when none came).
std::map<std::string, std::string> rapport(const std::string& page, const std::string& prefixe,
                                           const std::string& modele, const std::string& xdg) {
  std::filesystem::remove_all(xdg);
  std::filesystem::copy(modele, xdg, std::filesystem::copy_options::recursive);
  Processus p({BANC, page}, environnement(xdg));
  const auto titre = p.attendre_ligne("titre: " + prefixe, 180s);
  p.signaler(SIGTERM);
  (void)p.attendre_fin(30s);
  std::map<std::string, std::string> r;
  if (!titre) return r;
  std::istringstream champs(titre->substr(std::string("titre: ").size() + prefixe.size()));
  for (std::string c; std::getline(champs, c, ';');) {
    const auto egal = c.find('=');
    if (egal != std::string::npos) r[c.substr(0, egal)] = c.substr(egal + 1);
  }
  return r;
}

double nombre(const std::map<std::string, std::string>& r, const std::string& cle) {
  const auto i = r.find(cle);
  return i == r.end() ? std::nan("") : std::atof(i->second.c_str());
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

struct Cas {
  const char* nom;
  const char* etat;  // storage state each run starts from
  bool plancher;     // the floor page in vidu-v-banc, else vidu-v itself
  std::vector<Mesure> mesures;
};

// A fresh data folder for one run: a copy of the one written for `etat`.
std::string copie(const std::string& racine, const std::string& etat, const char* nom) {
  const std::string xdg = racine + "/" + nom;
  std::filesystem::remove_all(xdg);
  std::filesystem::copy(racine + "/modele-" + etat, xdg, std::filesystem::copy_options::recursive);
  return xdg;
}

// Starts of the real window and of the floor, interleaved; false when one did not paint.
bool mesurer_fenetre(EcranX& x, const std::string& racine, int essais, std::vector<Cas>& cas) {
  // A first start of each program, not counted: it brings the files into the page cache.
  for (const auto& c : cas) {
    if (!demarrer(x, {c.plancher ? BANC : REEL}, copie(racine, c.etat, "chauffe"))) return false;
  }
  for (int i = 0; i < essais; ++i) {
    for (auto& c : cas) {
      const auto m = demarrer(x, {c.plancher ? BANC : REEL}, copie(racine, c.etat, "essai"));
      if (!m) {
        std::printf("%s : la vue principale n'a pas été peinte\n", c.nom);
        return false;
      }
      c.mesures.push_back(*m);
    }
  }
  return true;
}

void afficher_fenetre(const std::vector<Cas>& cas, int essais) {
  const auto mediane = [](const Cas& c, auto champ) {
    std::vector<double> v;
    for (const auto& m : c.mesures) v.push_back(champ(m));
    return quantile(v, 0.5);
  };
  const auto temps = [](const Mesure& m) { return m.peinte_ms; };
  const auto cpu = [](const Mesure& m) { return m.cpu_s; };
  const double plancher = mediane(cas[0], temps);
  const double plancher_cpu = mediane(cas[0], cpu);
  const double rien = mediane(cas[1], temps);
  const double rien_cpu = mediane(cas[1], cpu);
  std::printf("fenêtre réelle, lancement → vue principale peinte, %d essais entrelacés par état\n",
              essais);
  for (const auto& c : cas) {
    std::vector<double> t;
    for (const auto& m : c.mesures) t.push_back(m.peinte_ms);
    const double med = quantile(t, 0.5);
    std::printf("  %s\n    médiane %5.0f ms (min %5.0f, max %5.0f), × plancher %.2f", c.nom, med,
                quantile(t, 0), quantile(t, 1), med / plancher);
    if (!c.plancher && &c != &cas[1]) {
      std::printf(", %+.1f %% vs rien d'enregistré", 100.0 * (med / rien - 1.0));
    }
    std::printf("\n    CPU %.2f s, × plancher %.2f", mediane(c, cpu),
                mediane(c, cpu) / plancher_cpu);
    if (!c.plancher && &c != &cas[1]) {
      std::printf(", %+.1f %% vs rien d'enregistré", 100.0 * (mediane(c, cpu) / rien_cpu - 1.0));
    }
    std::printf(" :");
    std::map<std::string, std::vector<double>> par_processus;
    for (const auto& m : c.mesures) {
      for (const auto& [nom, s] : m.par_processus) par_processus[nom].push_back(s);
    }
    for (const auto& [nom, v] : par_processus) {
      std::printf(" %s %.2f", nom.c_str(), quantile(v, 0.5));
    }
    std::printf("\n");
  }
  std::printf(
      "  cibles : normes enregistrées ≤ +5 %% vs rien ; normes + dossier ≤ 1,3 × plancher\n");
}

// The steps of an import, in the order the bench page's script reports them (mesure.js): the times
// between the marks the page sets (pre.js).
constexpr const char* ETAPES_IMPORT[] = {"lecture du fichier dans le module",
                                         "ligne « Lecture du fichier… » dessinée",
                                         "vérification UTF-8",
                                         "lire_normes et contrôles",
                                         "texte à enregistrer",
                                         "enregistrement tenté",
                                         "état et vue",
                                         "→ message vu"};

constexpr const char* ETAPES[] = {"html",  "script", "module",  "css",
                                  "debut", "etat",   "feuille", "dessin"};

// The page's norms path inside WebKit, with the same host code (vidu-v-banc showing a copy of
// the host page that reports the page's marks): the state built with and without stored norms,
// `lire_normes` alone on bytes in memory, the norms import of the file and of 100 MiB, and a
// paste of 1 MB into « Anamnèse » beside the same paste into a copy of it that nothing hears, and
// the report's two exports of a full case file.
void mesurer_page(const std::string& racine, int essais) {
  std::map<std::string, std::vector<double>> v;
  for (int i = 0; i < essais; ++i) {
    for (const std::string etat : {"vide", "normes"}) {
      const auto r =
          rapport("/assets/mesure.html", "mesure: ", racine + "/modele-" + etat, racine + "/essai");
      v["construit-" + etat].push_back(nombre(r, "etat") - nombre(r, "debut"));
      for (const char* k : ETAPES) v[std::string(k) + "-" + etat].push_back(nombre(r, k));
    }
    const auto d =
        rapport("/assets/decodeur.html", "decodeur: ", racine + "/modele-vide", racine + "/essai");
    v["premier"].push_back(nombre(d, "premier"));
    v["suivant"].push_back(nombre(d, "suivants"));
  }
  std::string message;
  for (int i = 0; i < std::min(essais, 3); ++i) {
    for (const std::string cas : {"normes", "grand"}) {
      const auto r = rapport("/assets/mesure.html?import=" + cas,
                             "mesure: ", racine + "/modele-vide", racine + "/essai");
      for (const char* k : {"import", "octets", "occupe"}) {
        v[std::string(k) + "-" + cas].push_back(nombre(r, k));
      }
      for (std::size_t e = 0; e < std::size(ETAPES_IMPORT); ++e) {
        const std::string k = "etape" + std::to_string(e);
        v[k + "-" + cas].push_back(nombre(r, k));
      }
      if (cas == "grand" && r.count("message")) message = r.at("message");
    }
  }
  for (int i = 0; i < std::min(essais, 3); ++i) {
    const auto r = rapport("/assets/mesure.html?coller", "mesure: ", racine + "/modele-vide",
                           racine + "/essai");
    for (const char* k : {"colle", "colle_dessin", "copie", "copie_dessin"}) {
      v[k].push_back(nombre(r, k));
    }
    const auto e = rapport("/assets/mesure.html?exporter", "mesure: ", racine + "/modele-normes",
                           racine + "/essai");
    for (const char* k : {"export_odt", "export_docx"}) v[k].push_back(nombre(e, k));
  }
  const auto med = [&](const std::string& cle) { return quantile(v[cle], 0.5); };
  std::printf("chemin des normes dans la page (WebKitGTK, même hôte), %d essais entrelacés\n",
              essais);
  std::printf(
      "  état construit (début du module → état) : rien %.1f ms, normes enregistrées "
      "%.1f ms (min %.1f, max %.1f)\n",
      med("construit-vide"), med("construit-normes"), quantile(v["construit-normes"], 0),
      quantile(v["construit-normes"], 1));
  std::printf(
      "  navigation → vue dessinée : rien %.1f ms, normes enregistrées %.1f ms, "
      "écart %.1f ms\n",
      med("dessin-vide"), med("dessin-normes"), med("dessin-normes") - med("dessin-vide"));
  std::printf("  étapes, rien d'enregistré (médianes, ms depuis la navigation) :");
  for (const char* k : ETAPES) {
    if (!std::isnan(med(std::string(k) + "-vide"))) {
      std::printf(" %s %.0f", k, med(std::string(k) + "-vide"));
    }
  }
  std::printf(
      "\n  lire_normes seul, octets déjà dans le module : premier appel %.1f ms (min "
      "%.1f, max %.1f), suivant %.1f ms ; la page ajoute %.1f ms au démarrage\n",
      med("premier"), quantile(v["premier"], 0), quantile(v["premier"], 1), med("suivant"),
      med("construit-normes") - med("construit-vide") - med("premier"));
  std::printf("  import du fichier de normes (%.0f Ko), changement → message : médiane %.1f ms\n",
              med("octets-normes") / 1024, med("import-normes"));
  std::printf(
      "  import de %.0f Mio : médiane %.0f ms (%.0f Mo/s, cible ≥ 50) — « %s » ; "
      "« Lecture du fichier… » affiché après %.0f ms\n",
      med("octets-grand") / 1048576, med("import-grand"),
      med("octets-grand") / 1e3 / med("import-grand"), message.c_str(), med("occupe-grand"));
  for (const std::string cas : {"normes", "grand"}) {
    std::printf("  étapes, %s (médianes, ms) :", cas == "grand" ? "100 Mio" : "normes");
    for (std::size_t e = 0; e < std::size(ETAPES_IMPORT); ++e) {
      const double ms = med("etape" + std::to_string(e) + "-" + cas);
      if (std::isnan(ms)) {
        std::printf("%s %s —", e ? " ·" : "", ETAPES_IMPORT[e]);
      } else {
        std::printf("%s %s %.*f", e ? " ·" : "", ETAPES_IMPORT[e], ms < 10 ? 1 : 0, ms);
      }
    }
    std::printf("\n");
  }
  std::printf(
      "export du compte-rendu, dossier plein (9 × 10 000 caractères, WebKitGTK) : .odt %.1f ms, "
      ".docx %.1f ms (cible ≤ 50 ms)\n",
      med("export_odt"), med("export_docx"));
  std::printf(
      "collage de 1 Mo dans « Anamnèse » vide (WebKitGTK) : saisie → traitée %.0f ms, → dessinée "
      "%.0f ms (cible ≤ 150 ms) ; sa copie sans écoute : %.0f ms, %.0f ms ; rapport dessinée / "
      "copie %.2f\n",
      med("colle"), med("colle_dessin"), med("copie"), med("copie_dessin"),
      med("colle_dessin") / med("copie_dessin"));
}

}  // namespace

int main(int argc, char** argv) {
  const int essais = argc > 1 ? std::atoi(argv[1]) : 7;
  const std::string parties = argc > 2 ? argv[2] : "fenetre,page";
  EcranX x;
  if (!x.ouvert()) {
    std::printf("pas d'écran X (lancer sous host/essai/sous_xvfb.sh)\n");
    return 1;
  }
  std::vector<Cas> cas = {{"plancher (en-tête statique, sans module)", "vide", true, {}},
                          {"rien d'enregistré", "vide", false, {}},
                          {"normes enregistrées", "normes", false, {}},
                          {"normes + dossier plein", "complet", false, {}}};
  // One data folder per state, written once; each run starts from a fresh copy of it.
  DossierTemporaire racine;
  for (const std::string etat : {"vide", "normes", "complet"}) {
    std::filesystem::create_directories(racine.chemin() + "/modele-" + etat);
    if (!amorcer(racine.chemin() + "/modele-" + etat, etat)) return 1;
  }
  if (parties.find("fenetre") != std::string::npos) {
    if (!mesurer_fenetre(x, racine.chemin(), essais, cas)) return 1;
    afficher_fenetre(cas, essais);
  }
  if (parties.find("page") != std::string::npos) mesurer_page(racine.chemin(), essais);
  return 0;
}
