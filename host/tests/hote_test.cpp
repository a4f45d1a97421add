// The host as a user meets it: the real vidu-v and its test build (same window code, small test
// page) run under a virtual X display; the test build reports through its page's title.
#include <signal.h>
#include <sys/stat.h>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "essai/ecran_x.h"
#include "essai/processus.h"

namespace vidu::essai {
namespace {

using namespace std::chrono_literals;

const std::string REEL = VIDU_V_REEL;
const std::string ESSAI = VIDU_V_ESSAI;
const std::string ECRANS = VIDU_ECRANS;
const std::string PAQUETS = VIDU_PAQUETS;
const std::string SOURCES = VIDU_SOURCES;

std::string contenu(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A machine-readable copyright file: paragraphs of fields, a header paragraph first; every
// "Files" paragraph names its copyright and a licence, and a licence given by its short name
// alone has a stand-alone "License" paragraph with its text; here GPL-3+ with Debian's pointer.
void verifier_copyright(const std::string& texte) {
  std::vector<std::map<std::string, std::string>> paragraphes(1);
  std::string champ;
  std::istringstream lignes(texte);
  for (std::string ligne; std::getline(lignes, ligne);) {
    if (ligne.empty()) {
      if (!paragraphes.back().empty()) paragraphes.emplace_back();
      continue;
    }
    if (ligne[0] == ' ') {
      ASSERT_FALSE(champ.empty()) << "continuation sans champ : " << ligne;
      paragraphes.back()[champ] += "\n" + ligne.substr(1);
      continue;
    }
    const auto deux_points = ligne.find(':');
    ASSERT_NE(deux_points, std::string::npos) << "ligne sans champ : " << ligne;
    champ = ligne.substr(0, deux_points);
    const auto valeur = ligne.substr(deux_points + 1);
    paragraphes.back()[champ] = valeur.starts_with(' ') ? valeur.substr(1) : valeur;
  }
  if (paragraphes.back().empty()) paragraphes.pop_back();
  ASSERT_GE(paragraphes.size(), 3u);
  EXPECT_TRUE(paragraphes[0].contains("Format"));
  std::map<std::string, std::string> licences;
  for (std::size_t i = 1; i < paragraphes.size(); ++i) {
    const auto& p = paragraphes[i];
    if (!p.contains("Files")) {
      ASSERT_TRUE(p.contains("License")) << "paragraphe " << i;
      const auto& l = p.at("License");
      licences[l.substr(0, l.find('\n'))] = l;
      continue;
    }
    EXPECT_TRUE(p.contains("Copyright"));
    ASSERT_TRUE(p.contains("License"));
    EXPECT_EQ(p.at("License"), "GPL-3+");
  }
  ASSERT_TRUE(licences.contains("GPL-3+"));
  EXPECT_NE(licences["GPL-3+"].find(
                "either version 3 of the License, or\n(at your option) any later version."),
            std::string::npos);
  EXPECT_NE(licences["GPL-3+"].find("/usr/share/common-licenses/GPL-3"), std::string::npos);
}

const std::string ECHEC = "le lancement de la fenêtre VIDU-V a échoué: ";

// What the test page reports after what it read, when it wrote nothing.
const std::string RAPPORT =
    ";eval=refusée;wasm=permis;absent=introuvable;types=text/html+csp,text/javascript+csp;"
    "en-ligne=bloqué;écrit=rien";

// Everything the program keeps goes under `xdg`, never under the user's own folders.
std::map<std::string, std::string> environnement(const DossierTemporaire& xdg) {
  return {{"XDG_DATA_HOME", xdg.chemin() + "/donnees"},
          {"XDG_CACHE_HOME", xdg.chemin() + "/cache"},
          {"XDG_CONFIG_HOME", xdg.chemin() + "/config"}};
}

std::vector<Window> attendre_fenetres(EcranX& x, const Processus& p, Duree delai) {
  const auto fin = std::chrono::steady_clock::now() + delai;
  while (std::chrono::steady_clock::now() < fin) {
    auto f = x.fenetres_visibles(p.pid());
    if (!f.empty()) return f;
    std::this_thread::sleep_for(20ms);
  }
  return {};
}

std::size_t pixels_proches(const std::vector<Pixel>& pixels, int largeur, int hauteur_max,
                           Pixel couleur) {
  std::size_t n = 0;
  const auto proche = [](int a, int b) { return a - b <= 6 && b - a <= 6; };
  for (std::size_t i = 0; i < pixels.size() && static_cast<int>(i) / largeur < hauteur_max; ++i) {
    if (proche(pixels[i].r, couleur.r) && proche(pixels[i].v, couleur.v) &&
        proche(pixels[i].b, couleur.b)) {
      ++n;
    }
  }
  return n;
}

TEST(FenetreVIDUV, SOuvreA1280Sur900NeDescendPasSous900Sur600EtMontreLaPage) {
  EcranX x;
  ASSERT_TRUE(x.ouvert()) << "pas d'écran X";
  DossierTemporaire xdg;
  Processus p({REEL}, environnement(xdg));
  const auto fenetres = attendre_fenetres(x, p, 30s);
  ASSERT_EQ(fenetres.size(), 1u);
  const Window w = fenetres[0];
  EXPECT_EQ(x.titre(w), "VIDU-V");
  EXPECT_EQ(x.taille(w), (Dimensions{1280, 900}));
  EXPECT_EQ(x.taille_minimale(w), (Dimensions{900, 600}));

  // The page boots under the policy when its logic draws the header: the title "VIDU-V" in the
  // accent colour #2563eb, on a white card, near the top.
  std::vector<Pixel> image;
  Dimensions t;
  const Pixel accent = {0x25, 0x63, 0xeb};
  const auto fin = std::chrono::steady_clock::now() + 30s;
  do {
    std::this_thread::sleep_for(200ms);
    image = x.capture(w, t);
  } while (pixels_proches(image, t.largeur, 250, accent) < 100 &&
           std::chrono::steady_clock::now() < fin);
  mkdir(ECRANS.c_str(), 0755);
  EXPECT_TRUE(ecrire_png(image, t, ECRANS + "/fenetre.png"));
  EXPECT_GE(pixels_proches(image, t.largeur, 250, accent), 100u)
      << "l'en-tête de la page n'apparaît pas (voir " << ECRANS << "/fenetre.png)";
  EXPECT_GE(pixels_proches(image, t.largeur, 250, {0xff, 0xff, 0xff}), 10000u);
  EXPECT_FALSE(p.attendre_ligne("", 0ms)) << "le programme livré n'écrit rien";

  // Asked for less than the minimum, the window keeps its content at the minimum size.
  x.redimensionner(w, {600, 400});
  std::this_thread::sleep_for(500ms);
  const Dimensions apres = x.taille(w);
  EXPECT_GE(apres.largeur, 900);
  EXPECT_GE(apres.hauteur, 600);

  x.demander_fermeture(w);
  EXPECT_EQ(p.attendre_fin(20s), 0) << p.erreurs();
  EXPECT_TRUE(x.fenetres_visibles(p.pid()).empty());
}

// The Debian package made by `make paquet`, unpacked into a temporary root as dpkg would
// install it: its files, their validity for the desktop, its dependencies, and the executable
// started from there.
TEST(Paquet, SeDeballeDansUneRacineTemporaireEtSyLance) {
  std::string paquet;
  if (std::filesystem::exists(PAQUETS)) {
    for (const auto& f : std::filesystem::directory_iterator(PAQUETS)) {
      if (f.path().extension() == ".deb") paquet = f.path().string();
    }
  }
  ASSERT_FALSE(paquet.empty()) << "aucun paquet dans " << PAQUETS << " (make paquet)";
  DossierTemporaire racine;
  const std::string r = racine.chemin() + "/racine";
  const auto deballage = executer({"dpkg-deb", "-x", paquet, r});
  ASSERT_EQ(deballage.code, 0) << deballage.erreurs;

  const std::string bureau = r + "/usr/share/applications/fr.viduv.ViduV.desktop";
  const std::string description = r + "/usr/share/metainfo/fr.viduv.ViduV.metainfo.xml";
  const std::string icones = r + "/usr/share/icons/hicolor/";
  const struct {
    std::string chemin;
    int cote;  // of an image; 0 otherwise
  } fichiers[] = {
      {r + "/usr/bin/vidu-v", 0},
      {r + "/usr/bin/vidu-v-normes", 0},
      {r + "/usr/share/doc/vidu-v/copyright", 0},
      {r + "/usr/share/doc/vidu-v/changelog.Debian.gz", 0},
      {r + "/usr/share/doc/vidu-v/normes.md", 0},
      {r + "/usr/share/man/man1/vidu-v.1.gz", 0},
      {r + "/usr/share/man/man1/vidu-v-normes.1.gz", 0},
      {r + "/usr/share/vidu-v/classeur-normes-vierge.ods", 0},
      {bureau, 0},
      {description, 0},
      {icones + "48x48/apps/vidu-v.png", 48},
      {icones + "64x64/apps/vidu-v.png", 64},
      {icones + "128x128/apps/vidu-v.png", 128},
      {icones + "scalable/apps/vidu-v.svg", 128},
  };
  for (const auto& f : fichiers) {
    SCOPED_TRACE(f.chemin);
    ASSERT_TRUE(std::filesystem::is_regular_file(f.chemin));
    if (f.cote == 0) continue;
    GdkPixbuf* image = gdk_pixbuf_new_from_file(f.chemin.c_str(), nullptr);
    ASSERT_NE(image, nullptr) << "image illisible";
    EXPECT_EQ(gdk_pixbuf_get_width(image), f.cote);
    EXPECT_EQ(gdk_pixbuf_get_height(image), f.cote);
    g_object_unref(image);
  }
  for (const char* programme : {"/usr/bin/vidu-v", "/usr/bin/vidu-v-normes"}) {
    const auto executable = std::filesystem::status(r + programme).permissions();
    EXPECT_NE(executable & std::filesystem::perms::others_exec, std::filesystem::perms::none)
        << programme;
  }
  // The norms tool runs from there, and reads the blank workbook installed beside it: the same
  // workbook as the one it writes, cell for cell (`comparer` finds no difference; a blank
  // workbook gives no norms, which is its status 1, with « Les deux classeurs concordent. »).
  const auto aide = executer({r + "/usr/bin/vidu-v-normes", "--aide"});
  EXPECT_EQ(aide.code, 0) << aide.erreurs;
  EXPECT_NE((aide.sortie + aide.erreurs).find("vidu-v-normes convertir CLASSEUR NORMES.json"),
            std::string::npos)
      << aide.sortie << aide.erreurs;
  {
    DossierTemporaire t;
    const std::string modele = t.chemin() + "/modele.ods";
    const auto ecrit = executer({r + "/usr/bin/vidu-v-normes", "modele", modele});
    ASSERT_EQ(ecrit.code, 0) << ecrit.erreurs;
    const auto compare = executer({r + "/usr/bin/vidu-v-normes", "comparer",
                                   r + "/usr/share/vidu-v/classeur-normes-vierge.ods", modele});
    EXPECT_NE(compare.sortie.find("Les deux classeurs concordent."), std::string::npos)
        << compare.sortie << compare.erreurs;
  }

  // The desktop's own checkers accept the entry and the AppStream description.
  for (const auto& verification :
       {std::vector<std::string>{"desktop-file-validate", bureau},
        std::vector<std::string>{"appstreamcli", "validate", "--no-net", description}}) {
    const auto v = executer(verification);
    EXPECT_EQ(v.code, 0) << verification[0] << " :\n" << v.sortie << v.erreurs;
  }
  // Debian's checker finds no error and no warning (one justified tag is overridden in the
  // package), and the copyright file is in the machine-readable format.
  const auto controle = executer({"lintian", "--no-tag-display-limit", paquet});
  std::string signales;
  std::istringstream lignes(controle.sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    if (ligne.starts_with("E: ") || ligne.starts_with("W: ")) signales += ligne + "\n";
  }
  EXPECT_EQ(signales, "") << controle.erreurs;
  std::ifstream droits(r + "/usr/share/doc/vidu-v/copyright");
  std::string format;
  std::getline(droits, format);
  EXPECT_EQ(format, "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  verifier_copyright(contenu(r + "/usr/share/doc/vidu-v/copyright"));
  // The licence's text at the root of the sources, word for word Debian's copy of it; the
  // AppStream description and the manual page name it.
  const std::string gpl = contenu("/usr/share/common-licenses/GPL-3");
  ASSERT_FALSE(gpl.empty());
  EXPECT_EQ(contenu(SOURCES + "/LICENSE"), gpl);
  EXPECT_NE(contenu(description).find("<project_license>GPL-3.0-or-later</project_license>"),
            std::string::npos);
  const auto manuel = executer({"zcat", r + "/usr/share/man/man1/vidu-v.1.gz"});
  EXPECT_NE(manuel.sortie.find(".SH LICENCE"), std::string::npos) << manuel.sortie;

  // Dependencies come from the libraries the executables link.
  const auto dependances = executer({"dpkg-deb", "-f", paquet, "Depends"});
  // Both programs: the window, and the norms tool (zip, XML, SHA-256).
  for (const char* bibliotheque : {"libwebkit2gtk-4.1-0", "libgtk-3-0", "libglib2.0-0", "libzip",
                                   "libpugixml", "libnettle"}) {
    EXPECT_NE(dependances.sortie.find(bibliotheque), std::string::npos)
        << "Depends: " << dependances.sortie;
  }

  // Started from the unpacked root, it opens its window and the page draws its header.
  EcranX x;
  ASSERT_TRUE(x.ouvert()) << "pas d'écran X";
  DossierTemporaire xdg;
  Processus p({r + "/usr/bin/vidu-v"}, environnement(xdg));
  const auto fenetres = attendre_fenetres(x, p, 30s);
  ASSERT_EQ(fenetres.size(), 1u) << p.erreurs();
  EXPECT_EQ(x.titre(fenetres[0]), "VIDU-V");
  std::vector<Pixel> image;
  Dimensions t;
  const auto fin = std::chrono::steady_clock::now() + 30s;
  do {
    std::this_thread::sleep_for(200ms);
    image = x.capture(fenetres[0], t);
  } while (pixels_proches(image, t.largeur, 250, {0x25, 0x63, 0xeb}) < 100 &&
           std::chrono::steady_clock::now() < fin);
  EXPECT_GE(pixels_proches(image, t.largeur, 250, {0x25, 0x63, 0xeb}), 100u)
      << "la page ne s'affiche pas";
  x.demander_fermeture(fenetres[0]);
  EXPECT_EQ(p.attendre_fin(20s), 0) << p.erreurs();
}

TEST(PageEssai, LaPolitiqueRefuseEvalEtLeScriptEnLigneEtPermetLeModuleCompile) {
  EcranX x;
  ASSERT_TRUE(x.ouvert()) << "pas d'écran X";
  DossierTemporaire xdg;
  Processus p({ESSAI}, environnement(xdg));
  EXPECT_EQ(p.attendre_ligne("titre: ", 30s), "titre: lu=rien" + RAPPORT);
  p.signaler(SIGTERM);
  EXPECT_EQ(p.attendre_fin(20s), 0) << p.erreurs();
}

enum class Fermeture { bouton, sigterm };

TEST(PageEssai, LeStockageLocalSurvitALaFermetureEtAuRedemarrage) {
  EcranX x;
  ASSERT_TRUE(x.ouvert()) << "pas d'écran X";
  const struct {
    const char* nom;
    Fermeture fermeture;
    Duree attente;  // between the write and the close
  } cas[] = {
      {"bouton-aussitot", Fermeture::bouton, 0ms},
      {"sigterm-aussitot", Fermeture::sigterm, 0ms},
      {"bouton-apres-2s", Fermeture::bouton, 2000ms},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    DossierTemporaire xdg;
    const std::string valeur = std::string("valeur-") + c.nom;
    {
      Processus p({ESSAI, "/index.html?ecrire=" + valeur}, environnement(xdg));
      const auto fenetres = attendre_fenetres(x, p, 30s);
      ASSERT_EQ(fenetres.size(), 1u);
      // The page writes, then sets its title: the close follows within a few milliseconds.
      const auto titre = p.attendre_ligne("titre: ", 30s);
      ASSERT_TRUE(titre);
      ASSERT_TRUE(titre->ends_with(";écrit=" + valeur)) << *titre;
      std::this_thread::sleep_for(c.attente);
      if (c.fermeture == Fermeture::bouton) {
        x.demander_fermeture(fenetres[0]);
      } else {
        p.signaler(SIGTERM);
      }
      EXPECT_EQ(p.attendre_fin(20s), 0) << p.erreurs();
      EXPECT_TRUE(x.fenetres_visibles(p.pid()).empty());
    }
    Processus p({ESSAI}, environnement(xdg));
    EXPECT_EQ(p.attendre_ligne("titre: ", 30s), "titre: lu=" + valeur + RAPPORT);
    p.signaler(SIGTERM);
    EXPECT_EQ(p.attendre_fin(20s), 0) << p.erreurs();
  }
}

TEST(PageEssai, UnCheminHorsDeLaPageEstIntrouvable) {
  DossierTemporaire xdg;
  Processus p({ESSAI, "/absent.html"}, environnement(xdg));
  EXPECT_EQ(p.attendre_fin(30s), 1);
  EXPECT_NE(p.erreurs().find(ECHEC +
                             "la page vidu://localhost/absent.html n'a pas pu être chargée : "
                             "/absent.html ne fait pas partie de la page\n"),
            std::string::npos)
      << p.erreurs();
  EcranX x;
  if (x.ouvert()) {
    EXPECT_TRUE(x.fenetres_visibles(p.pid()).empty());
  }
}

TEST(SansEcran, LeProgrammeLeDitEtSortEnErreur) {
  const struct {
    const char* display;
    std::string raison;
  } cas[] = {
      {"", "impossible d'ouvrir l'affichage (aucun écran désigné)"},
      {":4242", "impossible d'ouvrir l'affichage « :4242 »"},
  };
  for (const auto& programme : {ESSAI, REEL}) {
    for (const auto& c : cas) {
      SCOPED_TRACE(programme + " DISPLAY=" + c.display);
      DossierTemporaire xdg;
      auto env = environnement(xdg);
      env["DISPLAY"] = c.display;
      env["WAYLAND_DISPLAY"] = "";
      Processus p({programme}, env);
      EXPECT_EQ(p.attendre_fin(30s), 1);
      EXPECT_EQ(p.erreurs(), ECHEC + c.raison + "\n");
    }
  }
}

}  // namespace
}  // namespace vidu::essai
