#include "gtk/telechargement.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <fcntl.h>
#include <cerrno>
#include <memory>
#include <string>

#include "gtk/compat.h"
#include "gtk/objet.h"
#include "telechargement_page.h"

namespace vidu::hote {
namespace {

// What the downloads of one run share: the folder of the last export.
struct Telechargements {
  std::string dernier_dossier;
};

// One accepted download, from the dialog to the file in place. It lives as long as the
// download (attached to it).
struct Enregistrement {
  std::shared_ptr<Telechargements> etat;
  std::string chemin;      // the file the user chose
  std::string temporaire;  // the file WebKit writes into, beside it; empty until chosen
  bool echoue = false;
};

constexpr const char* CLE_ENREGISTREMENT = "vidu-enregistrement";

Enregistrement* enregistrement_de(WebKitDownload* telechargement) {
  return static_cast<Enregistrement*>(
      g_object_get_data(G_OBJECT(telechargement), CLE_ENREGISTREMENT));
}

// The dialog's "Enregistrer" answers this response of its own: GTK's chooser adds the chosen
// file to the desktop's recently used list when it answers one of the standard accept
// responses, and the list would then name the child. The chooser's checks of the choice (a
// folder typed, a file that exists) are done here.
constexpr int REPONSE_ENREGISTRER = 1;
constexpr int REPONSE_REMPLACER = 2;

GtkWindow* fenetre_de(GtkWidget* w) {
  GtkWidget* haut = w != nullptr ? gtk_widget_get_toplevel(w) : nullptr;
  return haut != nullptr && gtk_widget_is_toplevel(haut) ? GTK_WINDOW(haut) : nullptr;
}

void montrer_echec(GtkWindow* parent, std::string_view raison) {
  GtkWidget* d =
      gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s",
                             message_echec_enregistrement(raison).c_str());
  gtk_dialog_add_button(GTK_DIALOG(d), "_Fermer", GTK_RESPONSE_CLOSE);
  gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_CLOSE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(d), TRUE);
  g_signal_connect(d, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(d);
}

// The window of the download's web view while it is shown; none once the window is closing.
GtkWindow* fenetre_du_telechargement(WebKitDownload* telechargement) {
  WebKitWebView* vue = webkit_download_get_web_view(telechargement);
  GtkWindow* f = vue != nullptr ? fenetre_de(GTK_WIDGET(vue)) : nullptr;
  return f != nullptr && gtk_widget_get_visible(GTK_WIDGET(f)) ? f : nullptr;
}

std::string dossier_de(const char* chemin) {
  char* d = g_path_get_dirname(chemin);
  std::string r = d;
  g_free(d);
  return r;
}

// The save dialog of one download. A dialog that goes unanswered (with the window) cancels it.
struct Choix {
  Ref<WebKitDownload> telechargement;
  bool repondu = false;
};

// The file chosen: WebKit writes into a temporary file of the same folder, made here so that it
// is this download's alone, and the file takes its place once whole.
void enregistrer_sous(GtkWidget* dialogue, Choix& c, const char* chemin) {
  std::string temporaire = dossier_de(chemin) + "/.vidu-v-XXXXXX.part";
  const int fd = g_mkstemp_full(temporaire.data(), O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // The dialog stays: another folder may do.
    montrer_echec(GTK_WINDOW(dialogue), g_strerror(errno));
    return;
  }
  g_close(fd, nullptr);
  Enregistrement& e = *enregistrement_de(c.telechargement.get());
  e.chemin = chemin;
  e.temporaire = temporaire;
  webkit_download_set_allow_overwrite(c.telechargement.get(), TRUE);
  compat::destination_telechargement(c.telechargement.get(), temporaire.c_str());
  c.repondu = true;
  gtk_widget_destroy(dialogue);
}

struct Remplacement {
  GtkWidget* dialogue;  // the save dialog, which outlives this question (its transient child)
  Choix* choix;
  std::string chemin;
};

// Asks before the export replaces an existing file; the save dialog stays open on a refusal.
void confirmer_remplacement(GtkWidget* dialogue, Choix& c, const char* chemin) {
  char* nom = g_path_get_basename(chemin);
  GtkWidget* q =
      gtk_message_dialog_new(GTK_WINDOW(dialogue), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                             GTK_BUTTONS_NONE, "%s", question_remplacement(nom).c_str());
  g_free(nom);
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(q), "%s",
                                           detail_remplacement(dossier_de(chemin)).c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(q), "_Annuler", GTK_RESPONSE_CANCEL, "_Remplacer",
                         REPONSE_REMPLACER, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(q), REPONSE_REMPLACER);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(q), TRUE);
  g_signal_connect_data(
      q, "response", G_CALLBACK(+[](GtkDialog* d, int reponse, gpointer r) {
        // Copied: destroying the question releases `r`.
        const Remplacement rempl = *static_cast<Remplacement*>(r);
        gtk_widget_destroy(GTK_WIDGET(d));
        if (reponse == REPONSE_REMPLACER) {
          enregistrer_sous(rempl.dialogue, *rempl.choix, rempl.chemin.c_str());
        }
      }),
      new Remplacement{dialogue, &c, chemin},
      [](gpointer r, GClosure*) { delete static_cast<Remplacement*>(r); }, GConnectFlags{});
  gtk_widget_show(q);
}

void sur_reponse(GtkDialog* dialogue, int reponse, gpointer donnees) {
  auto& c = *static_cast<Choix*>(donnees);
  if (reponse != REPONSE_ENREGISTRER) {
    c.repondu = true;
    webkit_download_cancel(c.telechargement.get());
    gtk_widget_destroy(GTK_WIDGET(dialogue));
    return;
  }
  GtkFileChooser* choix = GTK_FILE_CHOOSER(dialogue);
  GFile* fichier = gtk_file_chooser_get_file(choix);
  if (fichier == nullptr) return;  // no name yet: the dialog stays
  if (g_file_query_file_type(fichier, G_FILE_QUERY_INFO_NONE, nullptr) == G_FILE_TYPE_DIRECTORY) {
    // A folder typed or activated is opened, as the standard dialog does.
    gtk_file_chooser_set_current_folder_file(choix, fichier, nullptr);
    g_object_unref(fichier);
    return;
  }
  char* chemin = g_file_get_path(fichier);
  g_object_unref(fichier);
  if (chemin == nullptr) return;  // not a local file: the dialog stays
  if (g_file_test(chemin, G_FILE_TEST_EXISTS)) {
    confirmer_remplacement(GTK_WIDGET(dialogue), c, chemin);
  } else {
    enregistrer_sous(GTK_WIDGET(dialogue), c, chemin);
  }
  g_free(chemin);
}

// The folder the dialog opens in: the last export's, else the documents folder, else home.
std::string premier_dossier(const Telechargements& etat) {
  if (!etat.dernier_dossier.empty() &&
      g_file_test(etat.dernier_dossier.c_str(), G_FILE_TEST_IS_DIR)) {
    return etat.dernier_dossier;
  }
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  return documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR) ? documents
                                                                            : g_get_home_dir();
}

// Answered later, from the dialog (the download waits for its destination meanwhile).
gboolean sur_destination(WebKitDownload* telechargement, char* nom_propose, gpointer) {
  const Enregistrement& e = *enregistrement_de(telechargement);
  WebKitWebView* vue = webkit_download_get_web_view(telechargement);
  GtkWidget* dialogue = gtk_file_chooser_dialog_new(
      "Enregistrer le compte-rendu", vue != nullptr ? fenetre_de(GTK_WIDGET(vue)) : nullptr,
      GTK_FILE_CHOOSER_ACTION_SAVE, "_Annuler", GTK_RESPONSE_CANCEL, "_Enregistrer",
      REPONSE_ENREGISTRER, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialogue), REPONSE_ENREGISTRER);
  gtk_window_set_modal(GTK_WINDOW(dialogue), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialogue), TRUE);
  GtkFileChooser* choix = GTK_FILE_CHOOSER(dialogue);
  gtk_file_chooser_set_local_only(choix, TRUE);
  gtk_file_chooser_set_current_folder(choix, premier_dossier(*e.etat).c_str());
  gtk_file_chooser_set_current_name(choix, nom_propose != nullptr ? nom_propose : "");
  g_signal_connect_data(
      dialogue, "response", G_CALLBACK(sur_reponse),
      new Choix{Ref<WebKitDownload>::partager(telechargement)},
      [](gpointer donnees, GClosure*) {
        std::unique_ptr<Choix> c(static_cast<Choix*>(donnees));
        if (!c->repondu) webkit_download_cancel(c->telechargement.get());
      },
      GConnectFlags{});
  gtk_widget_show(dialogue);
  return TRUE;
}

void sur_echec(WebKitDownload* telechargement, GError* erreur, gpointer) {
  Enregistrement& e = *enregistrement_de(telechargement);
  e.echoue = true;
  if (!e.temporaire.empty()) g_unlink(e.temporaire.c_str());
  if (g_error_matches(erreur, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
    return;
  }
  if (GtkWindow* f = fenetre_du_telechargement(telechargement)) {
    montrer_echec(f, erreur != nullptr ? erreur->message : "");
  }
}

// Also emitted after "failed".
void sur_fin(WebKitDownload* telechargement, gpointer) {
  Enregistrement& e = *enregistrement_de(telechargement);
  if (e.echoue || e.temporaire.empty()) return;
  if (g_rename(e.temporaire.c_str(), e.chemin.c_str()) != 0) {
    const int code = errno;
    g_unlink(e.temporaire.c_str());
    if (GtkWindow* f = fenetre_du_telechargement(telechargement)) {
      montrer_echec(f, g_strerror(code));
    }
    return;
  }
  e.etat->dernier_dossier = dossier_de(e.chemin.c_str());
}

// A refused download never gets a destination: WebKit's default one is the downloads folder.
gboolean refuser_destination(WebKitDownload* telechargement, char*, gpointer) {
  webkit_download_cancel(telechargement);
  return TRUE;
}

void sur_telechargement(WebKitWebContext*, WebKitDownload* telechargement, gpointer donnees) {
  WebKitURIRequest* requete = webkit_download_get_request(telechargement);
  const char* uri = requete != nullptr ? webkit_uri_request_get_uri(requete) : nullptr;
  if (uri == nullptr || !blob_de_la_page(uri)) {
    g_signal_connect(telechargement, "decide-destination", G_CALLBACK(refuser_destination),
                     nullptr);
    webkit_download_cancel(telechargement);
    return;
  }
  auto& etat = *static_cast<std::shared_ptr<Telechargements>*>(donnees);
  g_object_set_data_full(G_OBJECT(telechargement), CLE_ENREGISTREMENT,
                         new Enregistrement{etat, {}, {}, false},
                         [](gpointer e) { delete static_cast<Enregistrement*>(e); });
  g_signal_connect(telechargement, "decide-destination", G_CALLBACK(sur_destination), nullptr);
  g_signal_connect(telechargement, "failed", G_CALLBACK(sur_echec), nullptr);
  g_signal_connect(telechargement, "finished", G_CALLBACK(sur_fin), nullptr);
}

}  // namespace

void installer_telechargement(WebKitWebContext* contexte) {
  compat::sur_telechargement(
      contexte, sur_telechargement,
      new std::shared_ptr<Telechargements>(std::make_shared<Telechargements>()),
      [](gpointer e, GClosure*) { delete static_cast<std::shared_ptr<Telechargements>*>(e); });
}

}  // namespace vidu::hote
