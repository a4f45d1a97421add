// GTK 3 + WebKitGTK backend of the desktop shell.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <sys/wait.h>

#include <csignal>
#include <optional>
#include <string>
#include <utility>

#include "fenetre.h"
#include "gtk/compat.h"
#include "gtk/fenetre_gtk.h"
#include "gtk/impression.h"
#include "gtk/menu_contextuel.h"
#include "gtk/objet.h"
#include "gtk/selecteur_fichier.h"
#include "gtk/service_page.h"
#include "gtk/telechargement.h"
#include "identite.h"
#include "recherche_fichier.h"
#include "telechargement_page.h"

namespace vidu::hote {
namespace {

std::string chemin_sous(const char* base) {
  char* c = g_build_filename(base, std::string(NOM_PROGRAMME).c_str(), nullptr);
  std::string r(c);
  g_free(c);
  return r;
}

std::string uri_de(std::string_view chemin) {
  std::string uri(SCHEMA);
  uri += "://";
  uri += HOTE;
  uri += chemin;
  return uri;
}

// True when `uri` belongs to the page's origin.
bool dans_l_origine(const char* uri) {
  return uri != nullptr && std::string_view(uri).starts_with(uri_de("/"));
}

// How long a close waits at most for WebKit's processes to write what they hold and leave.
constexpr gint64 ATTENTE_MAXIMALE_US = 5'000'000;

// How long a close waits at most for the page's last storage writes to reach WebKit's storage.
constexpr guint ATTENTE_ECRITURES_MS = 5'000;

// Run in the page when it closes: a request to WebKit's storage on the same connection as the
// page's local-storage writes, answered once every write sent before it has been applied there
// (the connection keeps its order; a close then commits them). Without it, a write made just
// before the close could still be in flight when the page's process is let go, and be lost.
constexpr const char* SCRIPT_ECRITURES_LIVREES = "await caches.keys();";

// One run of the application: the window, its web view and the way out.
class Hote {
 public:
  Hote(const ReglagesFenetre& reglages, const PageEmbarquee& page, const Equipement& equiper)
      : reglages_(reglages), page_(page), equiper_(equiper) {}

  Resultat<std::monostate, std::string> executer();

 private:
  void construire();
  void installer_commandes(GtkWidget* fenetre);
  void fermer();
  void terminer();
  void echouer(std::string raison);

  static void sur_activation(GApplication*, gpointer moi);
  static void sur_demande_de_fermeture(gpointer moi);
  static void sur_destruction(GtkWidget*, gpointer moi);
  static gboolean sur_signal(gpointer moi);
  static gboolean sur_attente(gpointer moi);
  static void sur_ecritures_livrees(GObject* vue, GAsyncResult* r, gpointer moi);
  static gboolean sur_delai_ecritures(gpointer moi);
  static gboolean sur_echec_chargement(WebKitWebView*, WebKitLoadEvent, char* uri, GError* e,
                                       gpointer moi);
  static void sur_arret_processus(WebKitWebView*, WebKitWebProcessTerminationReason raison,
                                  gpointer moi);
  static gboolean sur_decision(WebKitWebView*, WebKitPolicyDecision* d,
                               WebKitPolicyDecisionType type, gpointer moi);

  const ReglagesFenetre& reglages_;
  const PageEmbarquee& page_;
  const Equipement& equiper_;
  Ref<GtkApplication> application_;
  Ref<WebKitWebContext> contexte_;
  Ref<WebKitWebView> vue_;
  GtkWidget* fenetre_ = nullptr;  // owned by GTK's list of toplevels
  std::optional<std::string> echec_;
  bool fermeture_ = false;
  gint64 debut_attente_ = 0;
  Ref<GCancellable> annulation_ecritures_;
  guint delai_ecritures_ = 0;  // the source giving up on the page's writes, while it waits
};

Resultat<std::monostate, std::string> Hote::executer() {
  g_set_prgname(std::string(NOM_PROGRAMME).c_str());
  g_set_application_name(std::string(NOM_PRODUIT).c_str());
  if (!compat::initialiser()) {
    const char* ecran = g_getenv("DISPLAY");
    return echec(std::string("impossible d'ouvrir l'affichage") +
                 (ecran != nullptr && *ecran != '\0' ? std::string(" « ") + ecran + " »"
                                                     : std::string(" (aucun écran désigné)")));
  }
  application_ = Ref<GtkApplication>::adopter(
      gtk_application_new(std::string(IDENTIFIANT).c_str(), compat::DRAPEAUX_APPLICATION));
  g_signal_connect(application_.get(), "activate", G_CALLBACK(sur_activation), this);
  Erreur e;
  if (!g_application_register(G_APPLICATION(application_.get()), nullptr, e.sortie())) {
    return echec(std::string(e.get()->message));
  }
  const guint signaux[] = {
      g_unix_signal_add(SIGTERM, sur_signal, this),
      g_unix_signal_add(SIGINT, sur_signal, this),
      g_unix_signal_add(SIGHUP, sur_signal, this),
  };
  // No command line: the application takes no arguments.
  const int code = g_application_run(G_APPLICATION(application_.get()), 0, nullptr);
  for (const guint s : signaux) g_source_remove(s);
  application_.liberer();
  if (echec_) return echec(*echec_);
  if (code != 0) return echec(std::string("la boucle d'événements s'est terminée en erreur"));
  return std::monostate{};
}

void Hote::construire() {
  const std::string donnees = chemin_sous(g_get_user_data_dir());
  const std::string cache = chemin_sous(g_get_user_cache_dir());
  auto gestionnaire = Ref<WebKitWebsiteDataManager>::adopter(
      compat::nouveau_gestionnaire_donnees(donnees.c_str(), cache.c_str()));
  contexte_ = Ref<WebKitWebContext>::adopter(compat::nouveau_contexte(gestionnaire.get()));
  enregistrer_schema(contexte_.get(), page_);

  // No developer tools, no console output, no gestures or pop-ups. The web view binds no zoom
  // keys of its own (browsers add them) and none are added here.
  auto reglages_vue = Ref<WebKitSettings>::adopter(webkit_settings_new_with_settings(
      "enable-developer-extras", FALSE,
      "enable-write-console-messages-to-stdout", FALSE,
      "enable-back-forward-navigation-gestures", FALSE,
      "javascript-can-open-windows-automatically", FALSE,
      "allow-file-access-from-file-urls", FALSE,
      "allow-universal-access-from-file-urls", FALSE,
      "enable-html5-local-storage", TRUE,
      "hardware-acceleration-policy", compat::ACCELERATION,
      nullptr));
  vue_ = Ref<WebKitWebView>::adopter(compat::nouvelle_vue(contexte_.get(), reglages_vue.get()));
  const GdkRGBA fond = {reglages_.fond.rouge, reglages_.fond.vert, reglages_.fond.bleu, 1.0};
  webkit_web_view_set_background_color(vue_.get(), &fond);
  // The minimum inner size is the web view's: the window cannot get smaller than its child.
  gtk_widget_set_size_request(GTK_WIDGET(vue_.get()), reglages_.taille_minimale.largeur,
                              reglages_.taille_minimale.hauteur);
  g_signal_connect(vue_.get(), "load-failed", G_CALLBACK(sur_echec_chargement), this);
  g_signal_connect(vue_.get(), compat::SIGNAL_PROCESSUS_WEB_ARRETE,
                   G_CALLBACK(sur_arret_processus), this);
  g_signal_connect(vue_.get(), "decide-policy", G_CALLBACK(sur_decision), this);

  fenetre_ = gtk_application_window_new(application_.get());
  GtkWindow* w = GTK_WINDOW(fenetre_);
  compat::nommer(fenetre_, std::string(reglages_.libelle).c_str());
  gtk_window_set_title(w, std::string(reglages_.titre).c_str());
  gtk_window_set_default_size(w, reglages_.taille_initiale.largeur,
                              reglages_.taille_initiale.hauteur);
  gtk_window_set_icon_name(w, std::string(NOM_PROGRAMME).c_str());
  compat::peindre_fond(fenetre_, fond);
  compat::mettre_enfant(w, GTK_WIDGET(vue_.get()));
  compat::sur_demande_de_fermeture(fenetre_, sur_demande_de_fermeture, this);
  g_signal_connect(fenetre_, "destroy", G_CALLBACK(sur_destruction), this);
  installer_commandes(fenetre_);

  webkit_web_view_load_uri(vue_.get(), uri_de(reglages_.page).c_str());
  compat::montrer(fenetre_);
}

// Printing (Ctrl+P and the context menu), the context menu's text items, the file chooser of
// file inputs, the saving of the page's exports; what a test build adds.
void Hote::installer_commandes(GtkWidget* fenetre) {
  GAction* imprimer = installer_impression(application_.get(), GTK_APPLICATION_WINDOW(fenetre),
                                           vue_.get());
  installer_menu_contextuel(vue_.get(), imprimer);
  installer_selecteur_fichier(vue_.get());
  installer_telechargement(contexte_.get());
  if (equiper_) equiper_(vue_.get());
}

// Closing: the window disappears at once; once the page's last writes have reached WebKit's
// storage, the web view and its context are released so that they reach the disk before the
// process leaves.
void Hote::fermer() {
  if (fermeture_) return;
  fermeture_ = true;
  if (fenetre_ == nullptr) {
    g_application_quit(G_APPLICATION(application_.get()));
    return;
  }
  compat::cacher(fenetre_);
  // Held until WebKit's processes are gone.
  g_application_hold(G_APPLICATION(application_.get()));
  if (!vue_ || echec_) {
    terminer();
    return;
  }
  annulation_ecritures_ = Ref<GCancellable>::adopter(g_cancellable_new());
  webkit_web_view_call_async_javascript_function(vue_.get(), SCRIPT_ECRITURES_LIVREES, -1,
                                                 nullptr, nullptr, nullptr,
                                                 annulation_ecritures_.get(),
                                                 sur_ecritures_livrees, this);
  delai_ecritures_ = g_timeout_add(ATTENTE_ECRITURES_MS, sur_delai_ecritures, this);
}

// The answer does not matter (a page that cannot ask has nothing in flight either), only that
// it came.
void Hote::sur_ecritures_livrees(GObject* vue, GAsyncResult* r, gpointer moi) {
  JSCValue* valeur =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(vue), r, nullptr);
  if (valeur != nullptr) g_object_unref(valeur);
  auto& h = *static_cast<Hote*>(moi);
  if (h.delai_ecritures_ == 0) return;  // given up already
  g_source_remove(std::exchange(h.delai_ecritures_, 0));
  h.terminer();
}

gboolean Hote::sur_delai_ecritures(gpointer moi) {
  auto& h = *static_cast<Hote*>(moi);
  h.delai_ecritures_ = 0;
  g_cancellable_cancel(h.annulation_ecritures_.get());
  h.terminer();
  return G_SOURCE_REMOVE;
}

void Hote::terminer() {
  // Releasing the context makes the network process commit the local-storage writes it still
  // batches, then leave.
  if (fenetre_ != nullptr) compat::detruire_fenetre(fenetre_);
  vue_.liberer();
  contexte_.liberer();
  debut_attente_ = g_get_monotonic_time();
  g_timeout_add(10, sur_attente, this);
}

gboolean Hote::sur_attente(gpointer moi) {
  auto& h = *static_cast<Hote*>(moi);
  siginfo_t info{};
  // WNOWAIT: GLib reaps its children itself; this only asks whether any is left.
  const bool enfants = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
  if (enfants && g_get_monotonic_time() - h.debut_attente_ < ATTENTE_MAXIMALE_US) {
    return G_SOURCE_CONTINUE;
  }
  g_application_release(G_APPLICATION(h.application_.get()));
  return G_SOURCE_REMOVE;
}

void Hote::echouer(std::string raison) {
  if (!echec_) echec_ = std::move(raison);
  fermer();
}

void Hote::sur_activation(GApplication*, gpointer moi) {
  auto& h = *static_cast<Hote*>(moi);
  if (h.fenetre_ != nullptr) {
    gtk_window_present(GTK_WINDOW(h.fenetre_));
    return;
  }
  if (!h.fermeture_) h.construire();
}

void Hote::sur_demande_de_fermeture(gpointer moi) { static_cast<Hote*>(moi)->fermer(); }

void Hote::sur_destruction(GtkWidget*, gpointer moi) {
  auto& h = *static_cast<Hote*>(moi);
  h.fenetre_ = nullptr;
}

gboolean Hote::sur_signal(gpointer moi) {
  static_cast<Hote*>(moi)->fermer();
  return G_SOURCE_CONTINUE;
}

gboolean Hote::sur_echec_chargement(WebKitWebView*, WebKitLoadEvent, char* uri, GError* e,
                                    gpointer moi) {
  auto& h = *static_cast<Hote*>(moi);
  if (g_error_matches(e, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) || h.fermeture_) {
    return FALSE;
  }
  h.echouer(std::string("la page ") + (uri != nullptr ? uri : "") +
            " n'a pas pu être chargée : " + e->message);
  return TRUE;
}

void Hote::sur_arret_processus(WebKitWebView*, WebKitWebProcessTerminationReason raison,
                               gpointer moi) {
  auto& h = *static_cast<Hote*>(moi);
  if (h.fermeture_) return;
  h.echouer(raison == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                ? "le processus de la page a dépassé sa limite de mémoire"
                : "le processus de la page s'est arrêté brutalement");
}

// The page stays in its origin: links, dropped files and redirections elsewhere are ignored.
// A link to one of the page's own blobs is an export, offered as a download (`<a download>`);
// the downloads themselves are checked again where they start (telechargement.h).
gboolean Hote::sur_decision(WebKitWebView*, WebKitPolicyDecision* d,
                            WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(d));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    if (dans_l_origine(uri)) return FALSE;
    if (uri != nullptr && blob_de_la_page(uri)) {
      webkit_policy_decision_download(d);
      return TRUE;
    }
  }
  webkit_policy_decision_ignore(d);
  return TRUE;
}

}  // namespace

Resultat<std::monostate, std::string> lancer_fenetre_gtk(const ReglagesFenetre& reglages,
                                                         const PageEmbarquee& page,
                                                         const Equipement& equiper) {
  Hote hote(reglages, page, equiper);
  return hote.executer();
}

Resultat<std::monostate, std::string> lancer_fenetre(const ReglagesFenetre& reglages,
                                                     const PageEmbarquee& page) {
  return lancer_fenetre_gtk(reglages, page, {});
}

}  // namespace vidu::hote
