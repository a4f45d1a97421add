// Every difference between the GTK, GLib, libsoup and WebKitGTK versions the host builds against.
// The rest of the GTK backend calls these and never tests a version itself.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace vidu::hote::compat {

inline constexpr GApplicationFlags DRAPEAUX_APPLICATION =
#if GLIB_CHECK_VERSION(2, 74, 0)
    G_APPLICATION_DEFAULT_FLAGS;
#else
    G_APPLICATION_FLAGS_NONE;
#endif

// A data manager that keeps everything (local storage included) under `donnees`.
inline WebKitWebsiteDataManager* nouveau_gestionnaire_donnees(const char* donnees,
                                                              const char* cache) {
  return webkit_website_data_manager_new("base-data-directory", donnees,
                                         "base-cache-directory", cache, nullptr);
}

inline WebKitWebContext* nouveau_contexte(WebKitWebsiteDataManager* gestionnaire) {
  return webkit_web_context_new_with_website_data_manager(gestionnaire);
}

inline WebKitWebView* nouvelle_vue(WebKitWebContext* contexte, WebKitSettings* reglages) {
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte,
                                      "settings", reglages, nullptr));
}

// Response headers handed over to WebKit (which takes ownership).
inline SoupMessageHeaders* nouvelles_entetes_reponse() {
  return soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
}

inline void mettre_enfant(GtkWindow* fenetre, GtkWidget* enfant) {
  gtk_container_add(GTK_CONTAINER(fenetre), enfant);
}

// Shows a toplevel window and gives it the focus.
inline void montrer(GtkWidget* fenetre) {
  gtk_widget_show_all(fenetre);
  gtk_window_present(GTK_WINDOW(fenetre));
}

// Paints the window's own background in `couleur`, for the instant before the web view draws.
inline void peindre_fond(GtkWidget* fenetre, const GdkRGBA& couleur) {
  gchar* teinte = gdk_rgba_to_string(&couleur);
  gchar* css = g_strdup_printf("window { background-color: %s; }", teinte);
  GtkCssProvider* fournisseur = gtk_css_provider_new();
  gtk_css_provider_load_from_data(fournisseur, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(fenetre),
                                 GTK_STYLE_PROVIDER(fournisseur),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(fournisseur);
  g_free(css);
  g_free(teinte);
}

// The window's label: its widget name and, on X11, its WM_WINDOW_ROLE.
inline void nommer(GtkWidget* fenetre, const char* libelle) {
  gtk_widget_set_name(fenetre, libelle);
  gtk_window_set_role(GTK_WINDOW(fenetre), libelle);
}

inline void cacher(GtkWidget* fenetre) { gtk_widget_hide(fenetre); }

inline void detruire_fenetre(GtkWidget* fenetre) { gtk_widget_destroy(fenetre); }

// Opens the display; false when there is none.
inline bool initialiser() { return gtk_init_check(nullptr, nullptr) != FALSE; }

// Calls `rappel(donnees)` when the user or the window manager asks to close the window; the
// window then stays until the program destroys it.
inline void sur_demande_de_fermeture(GtkWidget* fenetre, void (*rappel)(gpointer),
                                     gpointer donnees) {
  struct Relais {
    void (*rappel)(gpointer);
    gpointer donnees;
  };
  g_signal_connect_data(
      fenetre, "delete-event",
      G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer r) -> gboolean {
        const auto* relais = static_cast<Relais*>(r);
        relais->rappel(relais->donnees);
        return TRUE;
      }),
      new Relais{rappel, donnees},
      [](gpointer r, GClosure*) { delete static_cast<Relais*>(r); }, GConnectFlags{});
}

// The page is a document with no animation: drawn without GPU compositing, the web process
// starts several times faster (no GL context to set up, on real hardware or in software).
inline constexpr WebKitHardwareAccelerationPolicy ACCELERATION =
    WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;

// The signal emitted when the web process stops unexpectedly.
inline constexpr const char* SIGNAL_PROCESSUS_WEB_ARRETE = "web-process-terminated";

// Calls `rappel(contexte, telechargement, donnees)` for every download that starts in the web
// views of `contexte` (WebKitGTK 6 moves the signal to the network session); `liberer` releases
// `donnees` with the context.
inline void sur_telechargement(WebKitWebContext* contexte,
                               void (*rappel)(WebKitWebContext*, WebKitDownload*, gpointer),
                               gpointer donnees, GClosureNotify liberer) {
  g_signal_connect_data(contexte, "download-started", G_CALLBACK(rappel), donnees, liberer,
                        GConnectFlags{});
}

// Has `telechargement` written into the file `chemin` (a URI with the 4.x API, a path with
// WebKitGTK 6). Answering "decide-destination" later than the signal needs WebKitGTK 2.40.
inline void destination_telechargement(WebKitDownload* telechargement, const char* chemin) {
  char* uri = g_filename_to_uri(chemin, nullptr, nullptr);
  if (uri == nullptr) {
    webkit_download_cancel(telechargement);
    return;
  }
  webkit_download_set_destination(telechargement, uri);
  g_free(uri);
}

}  // namespace vidu::hote::compat
