// The test build showing the real page, driven as a user would: printing (Ctrl+P, the context
// menu, and a print into a PDF file read back with poppler-utils), the file chooser, which
// must leave no trace outside the program's data folder, and the saving of the page's exports.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "essai/ecran_x.h"
#include "essai/processus.h"

namespace vidu::essai {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string REEL = VIDU_V_ESSAI_REEL;
const std::string NORMES = VIDU_NORMES_FICTIVES;
const std::string OUTIL_NORMES = VIDU_V_NORMES;
const std::string ECRANS = VIDU_ECRANS;

// A user's home of its own, with the XDG folders unset: everything written lands under it.
// The session's runtime folder, as a desktop session has one, is elsewhere.
std::map<std::string, std::string> maison(const DossierTemporaire& d) {
  const std::string session = d.chemin() + "/session";
  fs::create_directories(session);
  fs::permissions(session, fs::perms::owner_all);
  return {{"HOME", d.chemin() + "/maison"},
          {"XDG_RUNTIME_DIR", session},
          {"XDG_DATA_HOME", ""},
          {"XDG_CACHE_HOME", ""},
          {"XDG_CONFIG_HOME", ""},
          {"XDG_STATE_HOME", ""}};
}

// Run in the page before each script: `attendre` waits for an element, `texte` reads an element
// with its white space collapsed; then the main view is waited for.
const std::string OUTILS =
    "const attendre = async (sel, n = 400) => { for (let i = 0; i < n; ++i) {"
    " const e = document.querySelector(sel); if (e) return e;"
    " await new Promise(r => setTimeout(r, 50)); } throw new Error('absent : ' + sel); };"
    "const texte = (e) => e.innerText.replace(/\\s+/g, ' ').trim();"
    "await attendre('header.entete');";

// The results tab, then what a printed page must show (header, the identification that only
// print shows, with the line naming the norms once their fingerprint is in, and card) and what
// it must not (tab bar, banner, message; the header's « Nouveau dossier », left out of the
// header's text), each as its text with white space collapsed, joined by U+001F.
const std::string ONGLET_RESULTATS =
    OUTILS +
    "[...document.querySelectorAll('nav.onglets button')]"
    ".find(b => b.textContent === '3. Résultats').click();"
    "await new Promise(r => requestAnimationFrame(() => setTimeout(r, 100)));"
    "if (document.querySelector('.bandeau.normes-ok')) await attendre('.normes-imprimees');"
    "const bouton = texte(document.querySelector('.nouveau-dossier'));"
    "const montre = texte(document.querySelector('header.entete')).replace(bouton, '').trim() +"
    " ' ' +"
    " [...document.querySelectorAll('.identification dt, .identification dd,"
    " .identification p')]"
    ".map(e => e.textContent).join(' ') + ' ' + texte(document.querySelector('main.carte'));"
    "const caches = [...document.querySelectorAll('nav.onglets, .bandeau, .message')]"
    ".map(texte);"
    "return [montre, ...caches].join('\\u001f');";

std::vector<std::string> decouper(const std::string& s, char c) {
  std::vector<std::string> r(1);
  for (const char x : s) {
    if (x == c) {
      r.emplace_back();
    } else {
      r.back() += x;
    }
  }
  return r;
}

// White space collapsed, and the typographic ligatures the PDF text holds undone.
std::string normaliser(const std::string& s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 3, "\xef\xac\x81") == 0) {  // ﬁ
      r += "fi";
      i += 2;
    } else if (s.compare(i, 3, "\xef\xac\x82") == 0) {  // ﬂ
      r += "fl";
      i += 2;
    } else if (g_ascii_isspace(s[i]) || s[i] == '\f') {
      if (!r.empty() && r.back() != ' ') r += ' ';
    } else {
      r += s[i];
    }
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// The words of a text, sorted, hyphens dropped: a PDF's text keeps the words but not always
// their order (table columns) nor a hyphen where a line breaks.
std::vector<std::string> mots(const std::string& texte) {
  std::vector<std::string> r = decouper(normaliser(texte), ' ');
  for (auto& m : r) std::erase(m, '-');
  std::sort(r.begin(), r.end());
  return r;
}

// A command's standard output, or nothing when it fails.
std::optional<std::string> sortie_de(const std::vector<std::string>& argv) {
  auto r = executer(argv);
  if (r.code != 0) return std::nullopt;
  return std::move(r.sortie);
}

// Pixels of the first page of a PDF rasterised by pdftoppm, close to `couleur`.
std::optional<std::size_t> pixels_pdf(const std::string& pdf, Pixel couleur) {
  const std::string base = pdf + "-page";
  if (!sortie_de({"pdftoppm", "-r", "72", "-png", "-singlefile", "-f", "1", pdf, base})) {
    return std::nullopt;
  }
  GdkPixbuf* image = gdk_pixbuf_new_from_file((base + ".png").c_str(), nullptr);
  if (image == nullptr) return std::nullopt;
  const int l = gdk_pixbuf_get_width(image), h = gdk_pixbuf_get_height(image);
  const int pas = gdk_pixbuf_get_rowstride(image), n = gdk_pixbuf_get_n_channels(image);
  const guchar* p = gdk_pixbuf_read_pixels(image);
  const auto proche = [](int a, int b) { return a - b <= 12 && b - a <= 12; };
  std::size_t compte = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < l; ++x) {
      const guchar* q = p + y * pas + x * n;
      if (proche(q[0], couleur.r) && proche(q[1], couleur.v) && proche(q[2], couleur.b)) ++compte;
    }
  }
  g_object_unref(image);
  return compte;
}

std::string programme(const char* nom) {
  char* chemin = g_find_program_in_path(nom);
  std::string r = chemin != nullptr ? chemin : nom;
  g_free(chemin);
  return r;
}

// A session bus of its own, started with `env`: the services it starts (dconf, which keeps
// GTK's settings) write under that environment's home, not the test runner's.
std::map<std::string, std::string> avec_bus(Processus& bus,
                                            std::map<std::string, std::string> env) {
  const auto adresse = bus.attendre_ligne("unix:", 10s);
  EXPECT_TRUE(adresse) << "dbus-daemon ne donne pas son adresse : " << bus.erreurs();
  env["DBUS_SESSION_BUS_ADDRESS"] = adresse.value_or("");
  return env;
}

// One run of the test build on the real page, on its own session bus.
class Essai {
 public:
  // `dossier`: the program's working folder, where GTK's print-to-file writes by default.
  explicit Essai(const std::map<std::string, std::string>& env, const std::string& dossier = "")
      : bus_({programme("dbus-daemon"), "--session", "--nofork", "--print-address=1"}, env),
        p_({REEL}, avec_bus(bus_, env), dossier) {}

  Processus& processus() { return p_; }

  std::vector<Window> fenetres(std::size_t nombre, Duree delai = 30s) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    std::vector<Window> f;
    do {
      f = x_.fenetres_visibles(p_.pid());
      if (f.size() == nombre) return f;
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < fin);
    return f;
  }

  // The script's result, or "erreur: …".
  std::string script(const std::string& corps) {
    p_.ecrire_ligne("script " + corps);
    const auto l = p_.attendre_ligne("script", 60s);
    if (!l) return "erreur: pas de réponse";
    if (l->starts_with("script: ")) return l->substr(8);
    return "erreur: " + *l;
  }

  // Prints into `pdf` without a dialog, on `papier` ("iso_a4"…) or GTK's default page.
  std::string imprimer(const std::string& pdf, const std::string& papier = "") {
    p_.ecrire_ligne(papier.empty() ? "imprimer " + pdf : "imprimer-sur " + papier + " " + pdf);
    return p_.attendre_ligne("imprimé: ", 60s).value_or("pas de réponse");
  }

  // Picks `fichier` in the norms banner's file chooser by typing its path, as a user would; the
  // norms are then in force, and kept by this computer unless `gardees` is false.
  void importer(const std::string& fichier, bool gardees = true) {
    const std::string cliquer_champ =
        "(await attendre('.bandeau input[type=file]')).click(); return 'ok';";
    ASSERT_EQ(script(OUTILS + cliquer_champ), "ok");
    const auto f = fenetres(2, 60s);
    ASSERT_EQ(f.size(), 2u) << "le sélecteur de fichier ne s'ouvre pas";
    const Window choix = f[0] == principale() ? f[1] : f[0];
    // On a loaded machine the chooser may take keys before its location field is up: the path
    // is typed again over whatever the field holds until the chooser closes.
    for (int essai = 0; essai < 3 && fenetres(1, essai == 0 ? 0s : 20s).size() != 1; ++essai) {
      x_.donner_focus(choix);
      std::this_thread::sleep_for(300ms);
      x_.touches("Control_L+l");
      std::this_thread::sleep_for(200ms);
      x_.touches("Control_L+a");
      x_.taper(fichier);
      std::this_thread::sleep_for(200ms);
      x_.touches("Return");
    }
    ASSERT_EQ(fenetres(1, 30s).size(), 1u) << "le sélecteur de fichier ne se ferme pas";
    EXPECT_EQ(script(OUTILS + "return texte(await attendre('.message p'));"),
              gardees ? "✓ Normes chargées. Elles restent sur ce poste, l'import ne sera pas à "
                        "refaire."
                      : "✗ Normes chargées pour cette séance seulement : ce poste a refusé de "
                        "les enregistrer, l'import sera à refaire au prochain lancement.");
  }

  // The window, once the page is loaded (its title set): scripts run in it from then on.
  Window principale() {
    if (principale_ == 0) {
      const auto f = fenetres(1);
      if (!f.empty() && p_.attendre_ligne("titre: ", 30s)) principale_ = f[0];
    }
    return principale_;
  }

  EcranX& x() { return x_; }

  void fermer() {
    x_.demander_fermeture(principale());
    EXPECT_EQ(p_.attendre_fin(20s), 0) << p_.erreurs();
  }

 private:
  EcranX x_;
  Processus bus_;
  Processus p_;
  Window principale_ = 0;
};

// A full case file: the child, the assessment, fifteen lines of observations, and scores.
std::string observations() {
  std::string r;
  for (int i = 1; i <= 15; ++i) {
    char ligne[80];
    std::snprintf(ligne, sizeof ligne, "%sObservationLigne%02d : attentif, coopérant, concentré.",
                  i > 1 ? "\\n" : "", i);
    r += ligne;
  }
  return r;
}

const std::string DOSSIER_PLEIN =
    "{\"format\": \"vidu-v/dossier\", \"version\": 1, \"notesBrutes\": {\"CU\": \"25\","
    " \"SI\": \"26\", \"MA\": \"11\", \"MC\": \"16\", \"CO\": \"21\", \"VO\": \"33\","
    " \"BA\": \"12\", \"PV\": \"12\", \"MI\": \"16\", \"SY\": \"15\", \"IN\": \"15\","
    " \"LC\": \"9\", \"BR\": \"44\", \"CP\": \"18\", \"AR\": \"14\"}, \"notesStandard\": {},"
    " \"patient\": {\"service\": \"Service de psychologie de l'enfant\", \"nom\": \"Delacroix\","
    " \"prenom\": \"Léonie\", \"dateNaissance\": \"2015-03-14\", \"dateTest\": \"2024-11-05\","
    " \"sexe\": \"F\", \"etablissement\": \"École Jean Jaurès\", \"classe\": \"CM1\","
    " \"examinateur\": \"Anne Marchal\", \"fonction\": \"Psychologue\", \"lieu\": \"Lyon\","
    " \"questionnement\": \"Difficultés d'attention en classe.\","
    " \"anamnese\": \"Développement sans particularité.\", \"observations\": \"" +
    observations() + "\", \"conclusion\": \"Profil homogène.\"}}";

// The stored case file replaced by `dossier`, then the page started again from its storage.
void charger_dossier(Essai& e, const std::string& dossier) {
  ASSERT_EQ(e.script(OUTILS + "localStorage.setItem('vidu-v.dossier', JSON.stringify(" + dossier +
                     ")); setTimeout(() => location.reload(), 50); return 'ok';"),
            "ok");
  std::this_thread::sleep_for(1s);
  ASSERT_EQ(e.script(OUTILS + "await attendre('main.carte input'); return 'ok';"), "ok");
}

TEST(PageReelle, LaPageImprimeeNeMontreQueLEnTeteEtLaCarteAvecOuSansNormes) {
  const struct {
    const char* nom;
    bool normes;
  } cas[] = {{"sans-normes", false}, {"normes-importees", true}};
  // The banner's left edge: amber without norms, green with them.
  const Pixel bords[] = {{0xb4, 0x53, 0x09}, {0x16, 0xa3, 0x4a}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    DossierTemporaire d;
    Essai e(maison(d));
    ASSERT_NE(e.principale(), 0u);
    if (c.normes) {
      fs::copy_file(NORMES, d.chemin() + "/normes.json");
      e.importer(d.chemin() + "/normes.json");
    }
    const auto textes = decouper(e.script(ONGLET_RESULTATS), '\x1f');
    ASSERT_EQ(textes.size(), c.normes ? 4u : 3u) << textes[0];  // tabs, banner, message?
    // On screen the banner shows its coloured edge (once the window is drawn again where the
    // file chooser was).
    const auto bord_ecran = [&] {
      Dimensions t;
      std::size_t n = 0;
      const Pixel b = bords[c.normes ? 1 : 0];
      for (const auto& p : e.x().capture(e.principale(), t)) {
        if (p.r == b.r && p.v == b.v && p.b == b.b) ++n;
      }
      return n;
    };
    const auto fin = std::chrono::steady_clock::now() + 10s;
    while (bord_ecran() <= 100 && std::chrono::steady_clock::now() < fin) {
      std::this_thread::sleep_for(100ms);
    }
    EXPECT_GT(bord_ecran(), 100u);

    const std::string pdf = d.chemin() + "/" + c.nom + ".pdf";
    ASSERT_EQ(e.imprimer(pdf), "imprimé: ok");
    const auto texte = sortie_de({"pdftotext", "-enc", "UTF-8", pdf, "-"});
    ASSERT_TRUE(texte) << "pdftotext n'a pas lu " << pdf;
    const std::string imprime = normaliser(*texte);
    EXPECT_EQ(mots(imprime), mots(textes[0])) << "imprimé : " << imprime;
    for (std::size_t i = 1; i < textes.size(); ++i) {
      EXPECT_EQ(imprime.find(textes[i]), std::string::npos) << "imprimé : " << textes[i];
    }
    for (const Pixel& b : bords) {
      const auto n = pixels_pdf(pdf, b);
      ASSERT_TRUE(n) << "pdftoppm n'a pas lu " << pdf;
      EXPECT_EQ(*n, 0u) << "le bord coloré du bandeau est imprimé";
    }
    // The header's title, in the accent colour, is there.
    EXPECT_GT(pixels_pdf(pdf, {0x25, 0x63, 0xeb}).value_or(0), 50u);
    fs::create_directories(ECRANS);
    fs::copy_file(pdf + "-page.png", ECRANS + "/impression-" + c.nom + ".png",
                  fs::copy_options::overwrite_existing);
    e.fermer();
  }
}

// The SHA-256 of a file's bytes as `sha256sum` gives it (64 lowercase hexadecimal digits), or
// an empty text.
std::string sha256(const std::string& chemin) {
  const auto s = sortie_de({"sha256sum", "-b", chemin});
  return s && s->size() >= 64 ? s->substr(0, 64) : "";
}

// With norms converted by the norms tool from a workbook and imported through the chooser, the
// printed sheet names them: their edition, then « empreinte » and the first 16 digits of the
// SHA-256 of the file picked (the digest that the page computes in the window, with Web Crypto
// under the page's own scheme), which is the short fingerprint that the tool printed.
TEST(PageReelle, LaFicheImprimeeNommeLesNormesParLEmpreinteDuFichierImporte) {
  DossierTemporaire d;
  const std::string classeur = d.chemin() + "/normes-du-manuel.ods";
  const std::string fichier = d.chemin() + "/normes.json";
  const auto rempli = executer({OUTIL_NORMES, "classeur", NORMES, classeur});
  ASSERT_EQ(rempli.code, 0) << rempli.erreurs;
  const auto converti = executer({OUTIL_NORMES, "convertir", classeur, fichier});
  ASSERT_EQ(converti.code, 0) << converti.erreurs;
  const std::string empreinte = sha256(fichier);
  ASSERT_EQ(empreinte.size(), 64u);
  EXPECT_NE(converti.sortie.find("Empreinte courte : " + empreinte.substr(0, 16) + "\n"),
            std::string::npos)
      << converti.sortie;
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  e.importer(fichier);
  const std::string ligne =
      "Normes : Normes fictives de démonstration — pas les valeurs du "
      "manuel · empreinte " +
      empreinte.substr(0, 16);
  EXPECT_EQ(
      e.script(OUTILS + "return texte(await attendre('.identification p.normes-imprimees'));"),
      ligne);
  // Print only: nothing of it on screen.
  EXPECT_EQ(e.script(OUTILS + "return document.querySelector('.normes-imprimees')"
                              ".getClientRects().length;"),
            "0");
  const std::string pdf = d.chemin() + "/fiche.pdf";
  ASSERT_EQ(e.imprimer(pdf, "iso_a4"), "imprimé: ok");
  const auto texte = sortie_de({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(texte) << "pdftotext n'a pas lu " << pdf;
  const std::string imprime = normaliser(*texte);
  EXPECT_NE(imprime.find("empreinte " + empreinte.substr(0, 16)), std::string::npos) << imprime;
  EXPECT_NE(imprime.find(ligne), std::string::npos) << imprime;
  e.fermer();
}

// A file of several pieces of the page's reading, on disk and held in memory (WebKit streams the
// first in pieces; the second it hands over whole, so the page reads it in slices, several at a
// time): every byte arrives in its place, as the fingerprint of the text shows. The edition, of
// 14 MiB, is printed cut short; the store keeps no such text.
TEST(PageReelle, UnGrandFichierArriveOctetPourOctetSurDisqueOuEnMemoire) {
  DossierTemporaire d;
  std::ifstream source(NORMES, std::ios::binary);
  const std::string normes((std::istreambuf_iterator<char>(source)),
                           std::istreambuf_iterator<char>());
  const std::string edition = "\"edition\": \"";
  const auto i = normes.find(edition);
  ASSERT_NE(i, std::string::npos);
  const std::string motif = "Édition recopiée à la main — ";
  const std::size_t fois = (14u << 20) / motif.size() + 1;
  std::string bourrage;
  for (std::size_t k = 0; k < fois; ++k) bourrage += motif;
  std::string texte = normes;
  texte.insert(i + edition.size(), bourrage);
  const std::string fichier = d.chemin() + "/grand.json";
  std::ofstream(fichier, std::ios::binary) << texte;
  const std::string empreinte = sha256(fichier);
  ASSERT_EQ(empreinte.size(), 64u);
  const std::string ligne = "return texte(await attendre('.identification p.normes-imprimees'));";
  const auto verifier = [&](const std::string& vue, const char* cas) {
    EXPECT_TRUE(vue.starts_with("Normes : Édition recopiée à la main — Édition")) << cas << vue;
    EXPECT_TRUE(vue.ends_with("… · empreinte " + empreinte.substr(0, 16))) << cas << vue;
  };
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  e.importer(fichier, false);
  verifier(e.script(OUTILS + ligne), "sur disque : ");

  // The same text made in the page, as a file held in memory, picked in the input.
  gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(normes.data()), normes.size());
  const std::string choisir =
      "document.querySelector('.bandeau.normes-ok button.lien').click();"
      "const champ = await attendre('.bandeau.normes-absentes input[type=file]');"
      "const normes = new TextDecoder().decode(Uint8Array.from(atob('" + std::string(base64) +
      "'), (c) => c.charCodeAt(0)));"
      "const grand = normes.replace('\"edition\": \"', '\"edition\": \"' + '" + motif +
      "'.repeat(" + std::to_string(fois) + "));"
      "const transfert = new DataTransfer();"
      "transfert.items.add(new File([grand], 'grand.json', { type: 'application/json' }));"
      "champ.files = transfert.files;"
      "champ.dispatchEvent(new Event('change', { bubbles: true }));"
      "await attendre('.bandeau.normes-ok');"
      "return 'ok';";
  g_free(base64);
  ASSERT_EQ(e.script(OUTILS + choisir), "ok");
  verifier(e.script(OUTILS + ligne), "en mémoire : ");
  e.fermer();
}

// The window's position of the centre of the first element matching `selecteur`.
std::optional<std::pair<int, int>> centre(Essai& e, const std::string& selecteur) {
  const auto r = decouper(
      e.script(OUTILS + "const b = (await attendre('" + selecteur +
               "')).getBoundingClientRect(); return Math.round(b.x + b.width / 2) + ' ' +"
               " Math.round(b.y + b.height / 2);"),
      ' ');
  if (r.size() != 2) return std::nullopt;
  return std::pair{std::atoi(r[0].c_str()), std::atoi(r[1].c_str())};
}

// Waits for the print dialog: another titled window of the program; 0 when none comes.
Window dialogue(Essai& e) {
  const auto fin = std::chrono::steady_clock::now() + 20s;
  do {
    for (const Window w : e.x().fenetres_visibles(e.processus().pid())) {
      if (w != e.principale() && !e.x().titre(w).empty()) return w;
    }
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < fin);
  return 0;
}

// Ctrl+P, and "Imprimer…" at the end of a text field's context menu, open the print dialog;
// cancelled, it goes and the window stays; confirmed on GTK's print-to-file printer, it writes
// the page into a PDF file named after the child and the assessment.
TEST(PageReelle, CtrlPEtLeMenuContextuelOuvrentLaBoiteDImpressionQuiImprimeDansUnFichier) {
  DossierTemporaire d;
  Essai e(maison(d), d.chemin());
  const Window w = e.principale();
  ASSERT_NE(w, 0u);
  charger_dossier(e, DOSSIER_PLEIN);
  const auto champ = centre(e, "main.carte input");
  ASSERT_TRUE(champ);
  const auto ctrl_p = [&] { e.x().touches("Control_L+p"); };
  const struct {
    const char* nom;
    std::function<void()> geste;
  } cas[] = {
      {"Ctrl+P", ctrl_p},
      // The menu opens under the pointer; its last item is "Imprimer…".
      {"menu contextuel d'un champ de texte",
       [&] {
         e.x().cliquer(w, champ->first, champ->second, 3);
         std::this_thread::sleep_for(500ms);
         e.x().touches("Up");
         e.x().touches("Return");
       }},
  };
  std::string titre;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    e.x().donner_focus(w);
    std::this_thread::sleep_for(200ms);
    c.geste();
    const Window boite = dialogue(e);
    ASSERT_NE(boite, 0u) << "la boîte d'impression ne s'ouvre pas";
    // The same dialog both ways: its title, whatever the language, is the first one's.
    if (titre.empty()) titre = e.x().titre(boite);
    EXPECT_EQ(e.x().titre(boite), titre);
    e.x().donner_focus(boite);
    std::this_thread::sleep_for(200ms);
    e.x().touches("Escape");
    EXPECT_EQ(e.fenetres(1, 10s), std::vector<Window>{w});
  }

  // Under the virtual display the only printer is GTK's print-to-file one, first in the list.
  e.x().donner_focus(w);
  std::this_thread::sleep_for(200ms);
  ctrl_p();
  const Window boite = dialogue(e);
  ASSERT_NE(boite, 0u);
  e.x().donner_focus(boite);
  std::this_thread::sleep_for(500ms);
  e.x().touches("Down");
  e.x().touches("Return");
  const std::string pdf = d.chemin() + "/VIDU-V Delacroix Léonie 2024-11-05 — Identité.pdf";
  std::optional<std::string> texte;
  const auto fin = std::chrono::steady_clock::now() + 30s;
  while (!(texte = sortie_de({"pdftotext", "-enc", "UTF-8", pdf, "-"})) &&
         std::chrono::steady_clock::now() < fin) {
    std::this_thread::sleep_for(200ms);
  }
  ASSERT_TRUE(texte) << "aucun PDF lisible en " << pdf;
  const std::string imprime = normaliser(*texte);
  EXPECT_NE(imprime.find("VIDU-V Cotation et compte-rendu psychologique"), std::string::npos)
      << imprime;
  EXPECT_NE(imprime.find("Identité"), std::string::npos) << imprime;
  EXPECT_EQ(imprime.find("Ce logiciel ne contient aucune table du manuel"), std::string::npos)
      << imprime;
  e.fermer();
}

// One day's prints, through the real dialog and real keys, each accepted as proposed: the
// identity tab, then the results twice. Each one proposes its own file, named after the child
// and the tab, in the folder of the one before, never one that exists: three PDF files, each
// with its pages; GTK's print-to-file printer is chosen from the first dialog on (no printer
// here), and nothing critical is logged.
TEST(PageReelle, ChaqueImpressionDUneJourneeProposeSonFichierEtReussit) {
  DossierTemporaire d;
  Essai e(maison(d), d.chemin());
  const Window w = e.principale();
  ASSERT_NE(w, 0u);
  fs::copy_file(NORMES, d.chemin() + "/normes.json");
  e.importer(d.chemin() + "/normes.json");
  charger_dossier(e, DOSSIER_PLEIN);
  const std::string base = d.chemin() + "/VIDU-V Delacroix Léonie 2024-11-05 — ";
  const struct {
    const char* onglet;
    std::string pdf;
    const char* imprime;  // a text the sheet holds
  } cas[] = {
      {"1. Identité & contexte", base + "Identité.pdf", "ObservationLigne15"},
      {"3. Résultats", base + "Résultats.pdf", "Indices primaires"},
      {"3. Résultats", base + "Résultats (2).pdf", "Indices primaires"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.pdf);
    ASSERT_EQ(e.script(OUTILS +
                       "[...document.querySelectorAll('nav.onglets button')].find((b) => "
                       "b.textContent === '" +
                       c.onglet + "').click(); return 'ok';"),
              "ok");
    e.x().donner_focus(w);
    std::this_thread::sleep_for(300ms);
    e.x().touches("Control_L+p");
    const Window boite = dialogue(e);
    ASSERT_NE(boite, 0u) << "la boîte d'impression ne s'ouvre pas";
    e.x().donner_focus(boite);
    // The printers listed and the file's name proposed, as a user sees them before pressing.
    std::this_thread::sleep_for(1500ms);
    e.x().touches("Return");
    std::optional<std::string> texte;
    const auto fin = std::chrono::steady_clock::now() + 30s;
    while (!(texte = sortie_de({"pdftotext", "-enc", "UTF-8", c.pdf, "-"})) &&
           std::chrono::steady_clock::now() < fin) {
      std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(texte) << "aucun PDF lisible en " << c.pdf << "\n" << e.processus().erreurs();
    EXPECT_NE(normaliser(*texte).find(c.imprime), std::string::npos) << *texte;
    EXPECT_EQ(e.fenetres(1, 10s), std::vector<Window>{w}) << "la boîte est restée ouverte";
  }
  std::size_t pdfs = 0;
  for (const auto& f : fs::directory_iterator(d.chemin())) pdfs += f.path().extension() == ".pdf";
  EXPECT_EQ(pdfs, 3u);
  e.fermer();
  EXPECT_EQ(e.processus().erreurs().find("CRITICAL"), std::string::npos) << e.processus().erreurs();
}

// The print dialog goes with the window: the end of the session (SIGTERM) while it is open ends
// the program normally. (The window's close button waits, as in every GTK program, until the
// modal dialog is closed.)
TEST(PageReelle, SigtermPendantLaBoiteDImpressionTermineLeProgramme) {
  DossierTemporaire d;
  Essai e(maison(d));
  const Window w = e.principale();
  ASSERT_NE(w, 0u);
  e.x().donner_focus(w);
  std::this_thread::sleep_for(200ms);
  e.x().touches("Control_L+p");
  ASSERT_NE(dialogue(e), 0u);
  e.processus().signaler(SIGTERM);
  EXPECT_EQ(e.processus().attendre_fin(20s), 0) << e.processus().erreurs();
}

std::string contenu(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The addresses in a list of recently used files, in order; "illisible" when it cannot be read.
std::vector<std::string> adresses_recentes(const fs::path& chemin) {
  GBookmarkFile* liste = g_bookmark_file_new();
  std::vector<std::string> r;
  if (g_bookmark_file_load_from_file(liste, chemin.c_str(), nullptr)) {
    gsize n = 0;
    char** uris = g_bookmark_file_get_uris(liste, &n);
    for (gsize i = 0; i < n; ++i) r.emplace_back(uris[i]);
    g_strfreev(uris);
  } else {
    r.emplace_back("illisible");
  }
  g_bookmark_file_free(liste);
  return r;
}

// The norms file picked in the chooser is not added to the desktop's recently used files, which
// keep what they held (GTK may write the list again, unchanged), and nothing else is written
// under the user's home outside the program's data and cache folders.
TEST(PageReelle, LeFichierChoisiNeLaissePasDeTraceHorsDesDossiersDuProgramme) {
  DossierTemporaire d;
  const fs::path home = d.chemin() + "/maison";
  const fs::path recents = home / ".local/share/recently-used.xbel";
  fs::create_directories(recents.parent_path());
  // The user's list as another program left it today (GTK drops entries older than a month).
  GDateTime* maintenant = g_date_time_new_now_utc();
  char* horodatage = g_date_time_format(maintenant, "%Y-%m-%dT%H:%M:%S.000000Z");
  const std::string date = horodatage;
  g_free(horodatage);
  g_date_time_unref(maintenant);
  std::string liste =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<xbel version=\"1.0\""
      " xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\""
      " xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <bookmark href=\"file:///tmp/lettre.txt\" added=\"2026-01-05T10:00:00.000000Z\""
      " modified=\"2026-01-05T10:00:00.000000Z\" visited=\"2026-01-05T10:00:00.000000Z\">\n"
      "    <info>\n      <metadata owner=\"http://freedesktop.org\">\n"
      "        <mime:mime-type type=\"text/plain\"/>\n"
      "        <bookmark:applications>\n"
      "          <bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\""
      " modified=\"2026-01-05T10:00:00.000000Z\" count=\"1\"/>\n"
      "        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>\n"
      "</xbel>\n";
  for (std::size_t i; (i = liste.find("2026-01-05T10:00:00.000000Z")) != std::string::npos;) {
    liste.replace(i, 27, date);
  }
  { std::ofstream(recents, std::ios::binary) << liste; }
  {
    Essai e(maison(d));
    ASSERT_NE(e.principale(), 0u);
    fs::copy_file(NORMES, d.chemin() + "/normes.json");
    e.importer(d.chemin() + "/normes.json");
    e.fermer();
  }
  EXPECT_EQ(adresses_recentes(recents), std::vector<std::string>{"file:///tmp/lettre.txt"});
  // GTK's file chooser keeps its view settings (sort order, window size…) in the desktop's
  // settings, shared by every GTK program: allowed, as long as they do not name the file.
  const fs::path reglages_gtk = home / ".config/dconf/user";
  if (fs::exists(reglages_gtk)) {
    EXPECT_EQ(contenu(reglages_gtk).find(d.chemin()), std::string::npos)
        << reglages_gtk << " nomme le fichier choisi";
  }
  const fs::path propres[] = {home / ".local/share/vidu-v", home / ".cache/vidu-v", recents,
                              reglages_gtk};
  std::vector<std::string> ailleurs;
  for (auto i = fs::recursive_directory_iterator(home); i != fs::recursive_directory_iterator();
       ++i) {
    const fs::path& p = i->path();
    if (std::find(std::begin(propres), std::end(propres), p) != std::end(propres)) {
      i.disable_recursion_pending();
      continue;
    }
    if (!i->is_directory()) ailleurs.push_back(fs::relative(p, home).string());
  }
  EXPECT_EQ(ailleurs, std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(propres[0])) << "les données du programme ne sont pas sous " << propres[0];
}

std::string cliquer_onglet(const std::string& libelle) {
  return OUTILS + "[...document.querySelectorAll('nav.onglets button')]"
                  ".find(b => b.textContent === '" + libelle + "').click();"
                  "await new Promise(r => requestAnimationFrame(() => setTimeout(r, 100)));"
                  "return 'ok';";
}

// The words of a `pdftotext -bbox` page list beyond `droite` points from their page's left
// edge, each with its right end; and the number of pages.
struct Debordements {
  std::vector<std::string> mots;
  int pages = 0;
};
Debordements au_dela(const std::string& html, double droite) {
  Debordements r;
  const auto nombre = [](const std::string& balise, const char* nom) {
    const auto i = balise.find(std::string(nom) + "=\"");
    return i == std::string::npos ? 0.0 : std::atof(balise.c_str() + i + std::strlen(nom) + 2);
  };
  for (std::size_t i = html.find("<word"); i != std::string::npos; i = html.find("<word", i + 1)) {
    const std::string balise = html.substr(i, html.find('>', i) - i);
    const auto fin = html.find("</word>", i);
    const double x = nombre(balise, "xMax");
    if (x > droite) {
      r.mots.push_back(html.substr(html.find('>', i) + 1, fin - html.find('>', i) - 1) + " @" +
                       std::to_string(x));
    }
  }
  for (std::size_t i = html.find("<page"); i != std::string::npos; i = html.find("<page", i + 1))
    ++r.pages;
  return r;
}

// The printed sheet names the child and the assessment, fits the printable width of A4 and US
// Letter in portrait (GTK's default margins: a quarter of an inch), prints every line of a long
// text area, and shows neither the banner, the tab bar nor the message.
TEST(PageReelle, LaFicheImprimeeNommeLEnfantEtTientDansLaLargeurDuPapier) {
  DossierTemporaire d;
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  fs::copy_file(NORMES, d.chemin() + "/normes.json");
  e.importer(d.chemin() + "/normes.json");
  charger_dossier(e, DOSSIER_PLEIN);
  // The import's success message is drawn again: the page starts without one.
  ASSERT_EQ(e.script(OUTILS + "return document.querySelectorAll('.message').length;"), "0");
  const struct {
    const char* papier;
    double largeur;  // points
  } papiers[] = {{"iso_a4", 595.28}, {"na_letter", 612.0}};
  const double marge = 72.0 / 4;
  for (const char* onglet : {"3. Résultats", "1. Identité & contexte"}) {
    ASSERT_EQ(e.script(cliquer_onglet(onglet)), "ok");
    for (const auto& p : papiers) {
      SCOPED_TRACE(std::string(onglet) + " sur " + p.papier);
      const std::string pdf = d.chemin() + "/" + p.papier + "-" + onglet[0] + ".pdf";
      ASSERT_EQ(e.imprimer(pdf, p.papier), "imprimé: ok");
      const auto texte = sortie_de({"pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"});
      ASSERT_TRUE(texte) << "pdftotext n'a pas lu " << pdf;
      const std::string imprime = normaliser(*texte);
      for (const char* attendu :
           {"Delacroix", "Léonie", "14/03/2015", "05/11/2024", "9 ans 7 mois 22 j — 9:4-9:7",
            "Anne Marchal", "Date d'impression"}) {
        EXPECT_NE(imprime.find(attendu), std::string::npos) << attendu << " manque : " << imprime;
      }
      for (const char* absent : {"2. Notes", "Normes chargées", "Retirer"}) {
        EXPECT_EQ(imprime.find(absent), std::string::npos) << absent << " imprimé : " << imprime;
      }
      if (onglet[0] == '3') {
        // Headings whole, intervals unbroken (a break would put a line's other cells between
        // the bounds).
        for (const char* entier : {"SIGNIFICATIVITÉ", "IC 95 %", "115–131", "99–117", "73–92",
                                   "106–119", "IC 95 % 98–110"}) {
          EXPECT_NE(imprime.find(entier), std::string::npos) << entier << " : " << imprime;
        }
      } else {
        for (int i = 1; i <= 15; ++i) {
          char ligne[64];
          std::snprintf(ligne, sizeof ligne, "ObservationLigne%02d : attentif", i);
          EXPECT_NE(imprime.find(ligne), std::string::npos) << ligne << " manque : " << imprime;
        }
      }
      const auto boites = sortie_de({"pdftotext", "-bbox", "-enc", "UTF-8", pdf, "-"});
      ASSERT_TRUE(boites);
      const auto debord = au_dela(*boites, p.largeur - marge + 0.5);
      EXPECT_GT(debord.pages, 0);
      EXPECT_EQ(debord.mots, std::vector<std::string>{}) << "au-delà de la marge droite";
      // The banner's green edge and the message's border are nowhere on the first page.
      for (const Pixel& absent : {Pixel{0x16, 0xa3, 0x4a}, Pixel{0xbb, 0xf7, 0xd0}}) {
        EXPECT_EQ(pixels_pdf(pdf, absent).value_or(1), 0u);
      }
      if (std::string(p.papier) == "iso_a4") {
        fs::create_directories(ECRANS);
        fs::copy_file(pdf + "-page.png",
                      ECRANS + "/fiche-" + (onglet[0] == '3' ? "resultats" : "identite") + ".png",
                      fs::copy_options::overwrite_existing);
      }
    }
  }
  e.fermer();
}

// GTK's print-to-file backend records every file it writes in the desktop's recently used list;
// the program takes its own entry out again: the list, which held another program's entry,
// ends byte for byte as it was.
TEST(PageReelle, ImprimerDansUnFichierLaisseLaListeDesRecentsIntacte) {
  DossierTemporaire d;
  const fs::path recents = d.chemin() + "/maison/.local/share/recently-used.xbel";
  fs::create_directories(recents.parent_path());
  // The list as GLib writes it (any GTK program's), holding one entry of today.
  GBookmarkFile* liste = g_bookmark_file_new();
  g_bookmark_file_set_mime_type(liste, "file:///tmp/lettre.txt", "text/plain");
  g_bookmark_file_add_application(liste, "file:///tmp/lettre.txt", "gedit", "gedit %u");
  ASSERT_TRUE(g_bookmark_file_to_file(liste, recents.c_str(), nullptr));
  g_bookmark_file_free(liste);
  const std::string avant = contenu(recents);
  ASSERT_NE(avant.find("lettre.txt"), std::string::npos);

  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  const std::string pdf = d.chemin() + "/fiche.pdf";
  ASSERT_EQ(e.imprimer(pdf), "imprimé: ok");
  // GTK writes the list a quarter of a second after a change.
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(contenu(recents), avant);
  e.fermer();
  EXPECT_EQ(contenu(recents), avant);
  EXPECT_TRUE(fs::exists(pdf));
}

// A word of pdftotext's XHTML as it prints: its five entities written back.
std::string sans_entites(const std::string& mot) {
  static const std::pair<const char*, char> entites[] = {
      {"&apos;", '\''}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
  std::string r;
  for (std::size_t i = 0; i < mot.size();) {
    bool remplacee = false;
    for (const auto& [entite, c] : entites) {
      if (mot.compare(i, std::strlen(entite), entite) == 0) {
        r += c;
        i += std::strlen(entite);
        remplacee = true;
        break;
      }
    }
    if (!remplacee) r += mot[i++];
  }
  return r;
}

// The lines of each page of a PDF, from top to bottom, as `pdftotext -bbox-layout` finds them
// (each line's words joined by a space).
std::vector<std::vector<std::string>> lignes_par_page(const std::string& pdf) {
  std::vector<std::vector<std::string>> pages;
  const auto html = sortie_de({"pdftotext", "-bbox-layout", "-enc", "UTF-8", pdf, "-"});
  if (!html) return pages;
  const auto attribut = [](const std::string& balise, const char* nom) {
    const auto i = balise.find(std::string(" ") + nom + "=\"");
    return i == std::string::npos ? 0.0 : std::atof(balise.c_str() + i + std::strlen(nom) + 3);
  };
  std::vector<std::pair<double, std::string>> lignes;
  const auto finir_page = [&] {
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    pages.emplace_back();
    for (auto& l : lignes) pages.back().push_back(std::move(l.second));
    lignes.clear();
  };
  bool dans_page = false;
  for (std::size_t i = html->find('<'); i != std::string::npos; i = html->find('<', i + 1)) {
    if (html->compare(i, 6, "<page ") == 0) {
      if (dans_page) finir_page();
      dans_page = true;
    } else if (html->compare(i, 6, "<line ") == 0) {
      const std::string balise = html->substr(i, html->find('>', i) - i);
      const auto fin = html->find("</line>", i);
      std::string texte;
      for (std::size_t m = html->find("<word", i); m < fin; m = html->find("<word", m + 1)) {
        const auto debut = html->find('>', m) + 1;
        if (!texte.empty()) texte += ' ';
        texte += sans_entites(html->substr(debut, html->find("</word>", m) - debut));
      }
      lignes.emplace_back(attribut(balise, "yMin"), normaliser(texte));
    }
  }
  if (dans_page) finir_page();
  return pages;
}

// Sets a field of the identity tab as the user's typing would, then opens `onglet`.
std::string remplir_puis_ouvrir(const std::string& libelle, const std::string& valeur,
                                const std::string& onglet) {
  return OUTILS +
         "const cliquer = async (t) => { [...document.querySelectorAll('nav.onglets button')]"
         ".find(b => b.textContent === t).click();"
         " await new Promise(r => requestAnimationFrame(() => setTimeout(r, 50))); };"
         "await cliquer('1. Identité & contexte');"
         "const span = [...document.querySelectorAll('main.carte label span')]"
         ".find(e => e.textContent === " +
         libelle +
         ");"
         "const champ = span.parentElement.querySelector('input, textarea');"
         "champ.value = " +
         valeur +
         "; champ.dispatchEvent(new Event('input'));"
         "await cliquer('" +
         onglet + "'); return 'ok';";
}

// A JavaScript string literal of `s`, whose line feeds are already written \n.
std::string js(const std::string& s) {
  std::string r = "'";
  for (const char c : s) {
    if (c == '\'') r += '\\';
    r += c;
  }
  return r + "'";
}

// On paper, at A4 and US Letter, for the results and the identity sheets: whatever the length
// of the service's letterhead above them (which moves everything down a line at a time), or of
// a text area's text, every page starts with the line naming the child and the date of the
// assessment and holds more than that line, no page ends on a heading or a text area's label,
// the letterhead prints whole, and neither "95 %", "IC 95 %" nor an interval is broken across
// two lines.
TEST(PageReelle, SurPapierAucunTitreNeFinitUnePageEtRienNEstCoupe) {
  const std::string FIL = "Delacroix Léonie · Date de l'intervention : 05/11/2024";
  DossierTemporaire d;
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  fs::copy_file(NORMES, d.chemin() + "/normes.json");
  e.importer(d.chemin() + "/normes.json");
  charger_dossier(e, DOSSIER_PLEIN);
  const std::vector<std::string> titres = {
      "Indices primaires", "QIT",          "Analyses complémentaires",
      "Identité",          "Contexte",     "Questionnement à l'origine de l'intervention",
      "Anamnèse",          "Observations", "Conclusion"};
  // n lines' worth of words, each line of it numbered.
  const auto lignes = [](int n, const char* separateur) {
    std::string t = "Texte";
    for (int i = 1; i <= n; ++i)
      t += separateur + ("ligne" + std::to_string(i)) +
           " de la circonscription, service de psychologie scolaire et de santé";
    return t;
  };
  // What grows, a line at a time, until every heading has crossed a page's bottom: the
  // letterhead above everything, or the first text area, above the identity sheet's labels.
  const struct {
    const char* onglet;
    const char* champ;
    int lignes_max;
  } remplissages[] = {
      {"1. Identité & contexte", "Questionnement à l'origine de l'intervention", 60},
      {"3. Résultats", "En-tête du service", 44},
      {"1. Identité & contexte", "En-tête du service", 24}};
  int pdfs = 0, pages_vues = 0, titres_en_bas = 0;
  bool deux_pages_gardee = false;
  for (const auto& o : remplissages) {
    for (int n = 0; n <= o.lignes_max; ++n) {
      const bool service = std::string(o.champ) == "En-tête du service";
      const std::string texte = lignes(n, service ? " " : "\\n");
      ASSERT_EQ(e.script(remplir_puis_ouvrir(js(o.champ), js(texte), o.onglet)), "ok");
      for (const char* papier : {"iso_a4", "na_letter"}) {
        SCOPED_TRACE(std::string(o.onglet) + " sur " + papier + ", « " + o.champ + " » de " +
                     std::to_string(n) + " lignes");
        const std::string pdf = d.chemin() + "/fiche.pdf";
        ASSERT_EQ(e.imprimer(pdf, papier), "imprimé: ok");
        const auto pages = lignes_par_page(pdf);
        ASSERT_FALSE(pages.empty());
        ++pdfs;
        std::string tout;
        for (std::size_t p = 0; p < pages.size(); ++p) {
          ++pages_vues;
          if (pages[p].empty()) {
            fs::create_directories(ECRANS);
            fs::copy_file(pdf, ECRANS + "/page-vide.pdf", fs::copy_options::overwrite_existing);
          }
          ASSERT_FALSE(pages[p].empty()) << "page " << p + 1 << " vide";
          // Every page starts with the line naming the child and the assessment, and holds more.
          EXPECT_EQ(pages[p].front(), FIL) << "page " << p + 1;
          EXPECT_GT(pages[p].size(), 1u) << "la page " << p + 1 << " ne tient que la ligne de l'enfant";
          if (pages[p].front() != FIL || pages[p].size() < 2) {
            fs::create_directories(ECRANS);
            fs::copy_file(pdf, ECRANS + "/page-sans-enfant.pdf",
                          fs::copy_options::overwrite_existing);
          }
          const std::string& derniere = pages[p].back();
          for (const auto& t : titres) {
            EXPECT_NE(derniere, t) << "la page " << p + 1 << " finit sur son titre";
            if (derniere == t) {
              fs::create_directories(ECRANS);
              fs::copy_file(pdf, ECRANS + "/titre-en-bas-de-page.pdf",
                            fs::copy_options::overwrite_existing);
            }
          }
          // The text as it reads across pages: the child's line that heads each one left out.
          for (std::size_t l = 0; l < pages[p].size(); ++l) {
            const std::string& ligne = pages[p][l];
            if (l > 0 || p == 0) tout += ligne + "\n";
            // "IC" is always followed by "95 %", and "%" never opens a line but where "95 %" was
            // cut; an interval cut leaves its dash at one end of a line.
            EXPECT_FALSE(ligne.ends_with(" IC") || ligne == "IC" || ligne.ends_with("–"))
                << "coupé en fin de ligne : " << ligne;
            EXPECT_FALSE(ligne.starts_with("%") || ligne.starts_with("–"))
                << "coupé en début de ligne : " << ligne;
          }
        }
        titres_en_bas += pages.size() > 1;
        // One results sheet of two pages on A4, kept to be looked at.
        if (o.onglet[0] == '3' && pages.size() == 2 && std::string(papier) == "iso_a4" &&
            !deux_pages_gardee) {
          fs::create_directories(ECRANS);
          fs::copy_file(pdf, ECRANS + "/fiche-resultats-deux-pages.pdf",
                        fs::copy_options::overwrite_existing);
          deux_pages_gardee = true;
        }
        // The letterhead, or the text area's text, whole and in order, wherever a page cuts it.
        EXPECT_NE(normaliser(tout).find(normaliser(lignes(n, " "))), std::string::npos)
            << "texte incomplet : " << tout;
      }
    }
  }
  // Each sheet ran over two pages in some of the fills: the headings did pass a page's bottom.
  EXPECT_GT(titres_en_bas, 4);
  std::cout << pdfs << " PDF, " << pages_vues << " pages\n";
  e.fermer();
}

// The sheet carries the date of the moment printing starts, not of the last drawing: the date
// is changed in the page after its last drawing, then the sheet is printed.
TEST(PageReelle, LaDateDImpressionEstCelleDuDebutDeLImpression) {
  DossierTemporaire d;
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  charger_dossier(e, DOSSIER_PLEIN);
  ASSERT_EQ(
      e.script(OUTILS +
               "const Vraie = Date;"
               "window.Date = class extends Vraie {"
               " constructor(...a) { if (a.length) super(...a); else super(2031, 1, 3, 10); } };"
               "return 'ok';"),
      "ok");
  const std::string pdf = d.chemin() + "/fiche.pdf";
  ASSERT_EQ(e.imprimer(pdf, "iso_a4"), "imprimé: ok");
  const auto texte = sortie_de({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(texte);
  const std::string imprime = normaliser(*texte);
  EXPECT_NE(imprime.find("03/02/2031"), std::string::npos) << imprime;
  GDateTime* maintenant = g_date_time_new_now_local();
  char* aujourdhui = g_date_time_format(maintenant, "%d/%m/%Y");
  EXPECT_EQ(imprime.find(aujourdhui), std::string::npos) << imprime;
  g_free(aujourdhui);
  g_date_time_unref(maintenant);
  // The identification's dates, on paper as JJ/MM/AAAA.
  EXPECT_NE(imprime.find("14/03/2015"), std::string::npos) << imprime;
  EXPECT_NE(imprime.find("05/11/2024"), std::string::npos) << imprime;
  e.fermer();
}

// Whatever GTK's timing, the recently used list never keeps a printed file: 24 prints into a
// file, among them some just after the list was removed and some just after another program
// created it empty, at several delays; the list is read before each print and, every few
// milliseconds, for a second after it (GTK writes it a quarter of a second after a change).
TEST(PageReelle, LaListeDesRecentsNeGardeAucuneFicheEn24Impressions) {
  DossierTemporaire d;
  const fs::path recents = d.chemin() + "/maison/.local/share/recently-used.xbel";
  fs::create_directories(recents.parent_path());
  const auto ecrire_liste = [&](bool avec_entree) {
    GBookmarkFile* liste = g_bookmark_file_new();
    if (avec_entree) {
      g_bookmark_file_set_mime_type(liste, "file:///tmp/lettre.txt", "text/plain");
      g_bookmark_file_add_application(liste, "file:///tmp/lettre.txt", "gedit", "gedit %u");
    }
    EXPECT_TRUE(g_bookmark_file_to_file(liste, recents.c_str(), nullptr));
    g_bookmark_file_free(liste);
  };
  ecrire_liste(true);
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  charger_dossier(e, DOSSIER_PLEIN);
  enum class Avant { rien, liste_retiree, liste_creee_vide, entree_ajoutee };
  const Avant gestes[] = {Avant::rien, Avant::liste_retiree, Avant::liste_creee_vide,
                          Avant::entree_ajoutee};
  const int attentes_ms[] = {0, 5, 40, 120, 240, 300};
  int gardees = 0;
  for (int i = 0; i < 24; ++i) {
    const Avant geste = gestes[i % 4];
    SCOPED_TRACE("impression " + std::to_string(i + 1));
    switch (geste) {
      case Avant::rien: break;
      case Avant::liste_retiree: fs::remove(recents); break;
      case Avant::liste_creee_vide: ecrire_liste(false); break;
      case Avant::entree_ajoutee: ecrire_liste(true); break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(attentes_ms[(i / 4) % 6]));
    // Absent reads as empty: GTK may create the list, empty, after it was removed.
    const auto lire = [&] {
      return fs::exists(recents) ? adresses_recentes(recents) : std::vector<std::string>{};
    };
    const auto avant = lire();
    const std::string pdf = d.chemin() + "/fiche " + std::to_string(i + 1) + ".pdf";
    char* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
    const std::string adresse = uri;
    g_free(uri);
    ASSERT_EQ(e.imprimer(pdf), "imprimé: ok");
    bool gardee = false;
    const auto fin = std::chrono::steady_clock::now() + 1s;
    std::vector<std::string> apres;
    do {
      apres = lire();
      if (std::find(apres.begin(), apres.end(), adresse) != apres.end()) gardee = true;
      std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < fin);
    EXPECT_FALSE(gardee) << adresse << " est passé dans la liste";
    EXPECT_EQ(apres, avant);
    gardees += gardee;
    EXPECT_TRUE(fs::exists(pdf));
  }
  std::cout << "fiches gardées dans la liste : " << gardees << " sur 24\n";
  e.fermer();
}

// The import chooser opens in the user's documents folder, or the home folder when there is
// none: a bare file name typed there is found.
TEST(PageReelle, LeSelecteurSOuvreDansLesDocumentsSinonDansLeDossierPersonnel) {
  const struct {
    const char* nom;
    const char* documents;  // the documents folder declared under the home, or none
  } cas[] = {{"dossier des documents déclaré", "Mes documents"}, {"aucun", nullptr}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    DossierTemporaire d;
    const fs::path home = d.chemin() + "/maison";
    fs::path dossier = home;
    if (c.documents != nullptr) {
      dossier = home / c.documents;
      fs::create_directories(home / ".config");
      std::ofstream(home / ".config/user-dirs.dirs")
          << "XDG_DOCUMENTS_DIR=\"$HOME/" << c.documents << "\"\n";
    }
    fs::create_directories(dossier);
    fs::copy_file(NORMES, dossier / "normes-du-manuel.json");
    Essai e(maison(d));
    ASSERT_NE(e.principale(), 0u);
    e.importer("normes-du-manuel.json");
    e.fermer();
  }
}

// The page's exports reach the disk as the web view's downloads of the page's own blobs.

// Makes the page offer `octets` as a download proposed under `nom`: a blob of the page and an
// `<a download>` clicked, as the report's export buttons do. Every test of the exports starts
// one here.
std::string exporter(Essai& e, const std::string& nom, const std::string& octets) {
  std::string tableau;
  for (const unsigned char o : octets) tableau += std::to_string(o) + ",";
  return e.script(OUTILS +
                  "const a = document.createElement('a'); a.href = URL.createObjectURL("
                  "new Blob([new Uint8Array([" +
                  tableau + "])])); a.download = '" + nom +
                  "'; document.body.append(a); a.click(); a.remove(); return 'ok';");
}

// Clicks a link to `adresse` that asks for a download.
std::string cliquer_telechargement(Essai& e, const std::string& adresse) {
  return e.script(OUTILS + "const a = document.createElement('a'); a.href = '" + adresse +
                  "'; a.download = 'compte-rendu.docx'; document.body.append(a); a.click();"
                  " a.remove(); return 'ok';");
}

// The save dialog, once shown with its title; 0 when none comes.
Window dialogue_enregistrement(Essai& e) {
  const Window w = dialogue(e);
  if (w != 0) {
    EXPECT_EQ(e.x().titre(w), "Enregistrer le compte-rendu");
  }
  return w;
}

// Answers the save dialog `w` as a user would: `nom` typed over the proposed name (left as it is
// when empty), then Enter. On a loaded machine the dialog may take keys before it is ready: the
// answer is given again until the dialog has gone, or another one (the question before
// replacing a file) has come.
void repondre(Essai& e, Window w, const std::string& nom) {
  // True when, for `delai`, `w` stayed the program's one dialog.
  const auto sans_effet = [&](Duree delai) {
    const auto fin = std::chrono::steady_clock::now() + delai;
    do {
      const auto f = e.x().fenetres_visibles(e.processus().pid());
      if (std::find(f.begin(), f.end(), w) == f.end() || f.size() > 2) return false;
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < fin);
    return true;
  };
  for (int essai = 0; essai < 3 && (essai == 0 || sans_effet(20s)); ++essai) {
    e.x().donner_focus(w);
    std::this_thread::sleep_for(300ms);
    if (!nom.empty()) {
      e.x().touches("Control_L+a");
      e.x().taper(nom);
      std::this_thread::sleep_for(200ms);
    }
    e.x().touches("Return");
  }
}

// Answers with Enter (its default button) the dialog shown over the save dialog `w`: the
// question before replacing a file, or a failure.
void valider_boite_au_dessus(Essai& e, Window w) {
  for (const Window b : e.fenetres(3, 0s)) {
    if (b != e.principale() && b != w) e.x().donner_focus(b);
  }
  std::this_thread::sleep_for(300ms);
  e.x().touches("Return");
}

// Closes the save dialog `w` with Escape, as a user would, again until it has gone.
void annuler(Essai& e, Window w) {
  for (int essai = 0; essai < 3 && e.fenetres(1, essai == 0 ? 0s : 10s).size() != 1; ++essai) {
    e.x().donner_focus(w);
    std::this_thread::sleep_for(300ms);
    e.x().touches("Escape");
  }
}

// The names of the files under `dossier` (relative paths, sorted), once they are `attendus` or
// after 30 s. Folders of the program (`exclus`) are left out.
std::vector<std::string> fichiers_sous(const fs::path& dossier, std::vector<std::string> attendus,
                                       const std::vector<fs::path>& exclus = {}) {
  std::sort(attendus.begin(), attendus.end());
  const auto fin = std::chrono::steady_clock::now() + 30s;
  std::vector<std::string> r;
  do {
    r.clear();
    std::error_code ec;
    for (auto i = fs::recursive_directory_iterator(dossier, ec);
         i != fs::recursive_directory_iterator(); i.increment(ec)) {
      if (std::find(exclus.begin(), exclus.end(), i->path()) != exclus.end()) {
        i.disable_recursion_pending();
        continue;
      }
      if (!i->is_directory()) r.push_back(fs::relative(i->path(), dossier).string());
    }
    std::sort(r.begin(), r.end());
    if (r == attendus) return r;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < fin);
  return r;
}

// Every byte value, then the file's own mark: two exports never hold the same bytes.
std::string octets_d_export(char marque) {
  std::string r;
  for (int o = 0; o < 256; ++o) r += static_cast<char>(o);
  return r + marque;
}

// An export is saved where the user says, whole, under the name the page proposes, in the folder
// of the last export; cancelled, it writes nothing; an existing file is replaced once the user
// confirms. No temporary file is left, and the recently used list stays as it was.
TEST(Telechargement, LExportEstEnregistreEntierLaOuLUtilisateurLeDit) {
  DossierTemporaire d;
  const fs::path home = d.chemin() + "/maison";
  const fs::path recents = home / ".local/share/recently-used.xbel";
  fs::create_directories(recents.parent_path());
  fs::create_directories(home / "exports");
  GBookmarkFile* liste = g_bookmark_file_new();
  g_bookmark_file_set_mime_type(liste, "file:///tmp/lettre.txt", "text/plain");
  g_bookmark_file_add_application(liste, "file:///tmp/lettre.txt", "gedit", "gedit %u");
  ASSERT_TRUE(g_bookmark_file_to_file(liste, recents.c_str(), nullptr));
  g_bookmark_file_free(liste);
  const std::string avant = contenu(recents);
  const std::string propose = "Compte-rendu Martin Lina 2024-11-05.docx";
  const std::vector<fs::path> du_programme = {home / ".local/share/vidu-v", home / ".cache/vidu-v",
                                              recents, home / ".config/dconf/user"};

  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  const struct {
    const char* nom;
    std::string tape;  // typed over the proposed name; "" keeps it, "Escape" cancels
    std::string octets;
    std::vector<std::string> fichiers;  // under the home, once saved
  } cas[] = {
      {"annulé", "Escape", octets_d_export('0'), {}},
      {"nom tapé, dans un autre dossier",
       "exports/premier.docx",
       octets_d_export('1'),
       {"exports/premier.docx"}},
      {"nom proposé, dans le dossier du dernier export",
       "",
       octets_d_export('2'),
       {"exports/" + propose, "exports/premier.docx"}},
      {"fichier remplacé",
       "",
       octets_d_export('3'),
       {"exports/" + propose, "exports/premier.docx"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const bool remplace = fs::exists(home / "exports" / propose);
    ASSERT_EQ(exporter(e, propose, c.octets), "ok");
    const Window w = dialogue_enregistrement(e);
    ASSERT_NE(w, 0u) << "la boîte d'enregistrement ne s'ouvre pas";
    if (c.tape == "Escape") {
      annuler(e, w);
    } else {
      repondre(e, w, c.tape);
    }
    if (remplace && e.fenetres(3, 30s).size() == 3) {
      // « _Remplacer » is the question's default answer.
      valider_boite_au_dessus(e, w);
    }
    ASSERT_EQ(e.fenetres(1, 30s).size(), 1u) << "la boîte d'enregistrement ne se ferme pas";
    EXPECT_EQ(fichiers_sous(home, c.fichiers, du_programme), c.fichiers);
    if (!c.fichiers.empty()) {
      const fs::path ecrit = home / (c.tape.empty() ? "exports/" + propose : c.tape);
      EXPECT_EQ(contenu(ecrit), c.octets) << ecrit;
    }
  }
  e.fermer();
  EXPECT_EQ(contenu(recents), avant);
}

// What the program wrote under `home` outside its own folders (names relative to `home`),
// once it is nothing or after 30 s. GTK makes the recently used list when a file dialog opens:
// it must name nothing.
std::vector<std::string> ecrit_sous(const fs::path& home) {
  const fs::path recents = home / ".local/share/recently-used.xbel";
  if (fs::exists(recents)) {
    EXPECT_EQ(adresses_recentes(recents), std::vector<std::string>{});
  }
  return fichiers_sous(
      home, {},
      {home / ".local/share/vidu-v", home / ".cache/vidu-v", home / ".config/dconf/user", recents});
}

// A download of anything but the page's own blobs is refused: no dialog, nothing written.
TEST(Telechargement, UnAutreTelechargementEstRefuseSansRienEcrire) {
  DossierTemporaire d;
  const fs::path home = d.chemin() + "/maison";
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  const char* adresses[] = {
      "data:application/octet-stream;base64,UEsDBAoAAAAAAA==",
      "blob:http://example.com/3f2a9c1e-5b7d-4e8a-9c0f-1a2b3c4d5e6f",
      "http://example.com/compte-rendu.docx",
      "vidu://localhost/index.html",
  };
  for (const char* a : adresses) {
    SCOPED_TRACE(a);
    EXPECT_EQ(cliquer_telechargement(e, a), "ok");
  }
  // A download the host accepts, after them: once its dialog is up, they have all been decided.
  ASSERT_EQ(exporter(e, "témoin.docx", "x"), "ok");
  const Window w = dialogue_enregistrement(e);
  ASSERT_NE(w, 0u);
  EXPECT_EQ(e.fenetres(2, 0s).size(), 2u) << "une autre boîte s'est ouverte";
  annuler(e, w);
  ASSERT_EQ(e.fenetres(1, 30s).size(), 1u);
  e.fermer();
  EXPECT_EQ(ecrit_sous(home), std::vector<std::string>{});
}

// A file that cannot be written is said in a dialog over the save dialog, which stays for
// another choice; nothing is left behind.
TEST(Telechargement, UnEchecEstDitEtNeLaisseRien) {
  DossierTemporaire d;
  const fs::path home = d.chemin() + "/maison";
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  ASSERT_EQ(exporter(e, "Compte-rendu.docx", "x"), "ok");
  const Window w = dialogue_enregistrement(e);
  ASSERT_NE(w, 0u);
  repondre(e, w, "absent/compte-rendu.docx");
  ASSERT_EQ(e.fenetres(3, 30s).size(), 3u) << "aucune boîte ne dit l'échec";
  valider_boite_au_dessus(e, w);
  ASSERT_EQ(e.fenetres(2, 30s).size(), 2u) << "la boîte d'enregistrement n'est pas restée";
  annuler(e, w);
  ASSERT_EQ(e.fenetres(1, 30s).size(), 1u);
  e.fermer();
  EXPECT_EQ(ecrit_sous(home), std::vector<std::string>{});
}
// SIGTERM while the save dialog is open (the window's close button waits for the modal
// dialog, as in any GTK program) ends the program normally, the export cancelled: nothing is
// written.
TEST(Telechargement, SigtermPendantLaBoiteAnnuleLExport) {
  DossierTemporaire d;
  const fs::path home = d.chemin() + "/maison";
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  ASSERT_EQ(exporter(e, "Compte-rendu.docx", "x"), "ok");
  ASSERT_NE(dialogue_enregistrement(e), 0u);
  e.processus().signaler(SIGTERM);
  EXPECT_EQ(e.processus().attendre_fin(20s), 0) << e.processus().erreurs();
  EXPECT_EQ(ecrit_sous(home), std::vector<std::string>{});
}

// The report's own button, in the real window: « Exporter (.docx) » on a full case file, saved
// through the dialog; the file holds exactly the bytes the page made, which are the bytes the
// native build of the same code makes (as Chromium's are: the engines give the same file), and
// LibreOffice reads it as the report.
TEST(Telechargement, LeBoutonDuCompteRenduEnregistreLeDocument) {
  DossierTemporaire d;
  const fs::path home = d.chemin() + "/maison";
  Essai e(maison(d));
  ASSERT_NE(e.principale(), 0u);
  fs::copy_file(NORMES, d.chemin() + "/normes.json");
  e.importer(d.chemin() + "/normes.json");
  charger_dossier(e, DOSSIER_PLEIN);
  ASSERT_EQ(e.script(cliquer_onglet("4. Compte-rendu")), "ok");
  // The blob the page offers, kept aside as it is made.
  ASSERT_EQ(e.script(OUTILS +
                     "const creer = URL.createObjectURL.bind(URL);"
                     "URL.createObjectURL = (b) => { window.viduOffert = b; return creer(b); };"
                     "[...document.querySelectorAll('button')]"
                     ".find(b => b.textContent === 'Exporter (.docx)').click(); return 'ok';"),
            "ok");
  const Window w = dialogue_enregistrement(e);
  ASSERT_NE(w, 0u) << "la boîte d'enregistrement ne s'ouvre pas";
  repondre(e, w, "rapport.docx");
  ASSERT_EQ(e.fenetres(1, 30s).size(), 1u);
  const std::string offert64 = e.script(
      OUTILS +
      "const o = new Uint8Array(await window.viduOffert.arrayBuffer()); let t = '';"
      "for (const x of o) t += String.fromCharCode(x); return btoa(t);");
  gsize n = 0;
  guchar* brut = g_base64_decode(offert64.c_str(), &n);
  const std::string offert(reinterpret_cast<const char*>(brut), n);
  g_free(brut);
  ASSERT_GT(offert.size(), 1000u);
  const fs::path fichier = home / "rapport.docx";
  for (int i = 0; i < 100 && !fs::exists(fichier); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_EQ(contenu(fichier), offert);

  // The same case file, norms and day, written natively.
  const std::string aujourdhui = e.script(
      OUTILS + "const j = new Date(); const deux = (v) => String(v).padStart(2, '0');"
               "return j.getFullYear() + '-' + deux(j.getMonth() + 1) + '-' + deux(j.getDate());");
  {
    std::ofstream f(d.chemin() + "/dossier.json", std::ios::binary);
    f << e.script(OUTILS + "return localStorage.getItem('vidu-v.dossier');");
  }
  const fs::path natif = d.chemin() + "/natif.docx";
  ASSERT_TRUE(sortie_de({ECRIRE_COMPTE_RENDU, d.chemin() + "/dossier.json", NORMES, aujourdhui,
                         "docx", natif.string()}));
  EXPECT_EQ(contenu(natif), offert) << "WebKitGTK et le code natif ne font pas le même fichier";

  const auto texte = sortie_de({"soffice", "-env:UserInstallation=file://" + d.chemin() + "/lo",
                                "--headless", "--cat", fichier.string()});
  ASSERT_TRUE(texte) << "LibreOffice ne lit pas le fichier";
  for (const char* attendu : {"Compte-rendu du bilan psychométrique", "Analyse par domaine cognitif",
                              "Delacroix", "Compréhension Verbale (ICV) : note composite"}) {
    EXPECT_NE(texte->find(attendu), std::string::npos) << attendu;
  }
  e.fermer();
}

}  // namespace
}  // namespace vidu::essai
