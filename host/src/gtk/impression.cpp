#include "gtk/impression.h"

#include <gtk/gtkunixprint.h>

#include <memory>

#include "gtk/objet.h"

namespace vidu::hote {
namespace {

// The one sentence shown when a print job fails.
std::string message_echec_impression(const GError* e) {
  return std::string("L'impression a échoué : ") + (e != nullptr ? e->message : "raison inconnue");
}

void sur_echec_dialogue(WebKitPrintOperation*, GError* e, gpointer fenetre) {
  GtkWidget* d = gtk_message_dialog_new(GTK_WINDOW(fenetre), GTK_DIALOG_MODAL,
                                        GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
                                        message_echec_impression(e).c_str());
  g_signal_connect(d, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(d);
}

void liberer_operation(WebKitPrintOperation* operation, gpointer) { g_object_unref(operation); }

void sur_imprimer(GSimpleAction*, GVariant*, gpointer vue) {
  auto* v = WEBKIT_WEB_VIEW(vue);
  GtkWidget* fenetre = gtk_widget_get_toplevel(GTK_WIDGET(v));
  WebKitPrintOperation* operation = webkit_print_operation_new(v);
  g_signal_connect(operation, "failed", G_CALLBACK(sur_echec_dialogue), fenetre);
  // The dialog runs its own loop; the job, when confirmed, goes on after it returns.
  if (webkit_print_operation_run_dialog(operation, GTK_WINDOW(fenetre)) ==
      WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
    g_signal_connect(operation, "finished", G_CALLBACK(liberer_operation), nullptr);
  } else {
    g_object_unref(operation);
  }
}

// GTK's print-to-file printer: virtual, and the one named "Print to File" in the user's
// language.
gboolean chercher_imprimante_fichier(GtkPrinter* imprimante, gpointer trouvee) {
  const char* nom = gtk_printer_get_name(imprimante);
  if (gtk_printer_is_virtual(imprimante) &&
      (g_strcmp0(nom, "Print to File") == 0 ||
       g_strcmp0(nom, g_dgettext("gtk30", "Print to File")) == 0)) {
    *static_cast<std::string*>(trouvee) = nom;
    return TRUE;
  }
  return FALSE;
}

struct TravailFichier {
  std::function<void(std::optional<std::string>)> fin;
  std::optional<std::string> erreur;
};

}  // namespace

GAction* installer_impression(GtkApplication* application, GtkApplicationWindow* fenetre,
                              WebKitWebView* vue) {
  GSimpleAction* action = g_simple_action_new("imprimer", nullptr);
  g_signal_connect(action, "activate", G_CALLBACK(sur_imprimer), vue);
  g_action_map_add_action(G_ACTION_MAP(fenetre), G_ACTION(action));
  g_object_unref(action);  // the window holds it
  const char* touches[] = {"<Primary>p", nullptr};
  gtk_application_set_accels_for_action(application, "win.imprimer", touches);
  return G_ACTION(action);
}

void imprimer_dans_fichier(WebKitWebView* vue, const std::string& chemin,
                           std::function<void(std::optional<std::string>)> fin) {
  std::string imprimante;
  gtk_enumerate_printers(chercher_imprimante_fichier, &imprimante, nullptr, TRUE);
  if (imprimante.empty()) {
    fin("aucune imprimante « Print to File »");
    return;
  }
  char* uri = g_filename_to_uri(chemin.c_str(), nullptr, nullptr);
  auto reglages = Ref<GtkPrintSettings>::adopter(gtk_print_settings_new());
  gtk_print_settings_set_printer(reglages.get(), imprimante.c_str());
  gtk_print_settings_set(reglages.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(reglages.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);

  WebKitPrintOperation* operation = webkit_print_operation_new(vue);
  webkit_print_operation_set_print_settings(operation, reglages.get());
  auto* travail = new TravailFichier{std::move(fin), std::nullopt};
  g_signal_connect(operation, "failed",
                   G_CALLBACK(+[](WebKitPrintOperation*, GError* e, gpointer t) {
                     static_cast<TravailFichier*>(t)->erreur = message_echec_impression(e);
                   }),
                   travail);
  // "finished" follows "failed" too: the job ends there either way.
  g_signal_connect(operation, "finished",
                   G_CALLBACK(+[](WebKitPrintOperation* o, gpointer t) {
                     std::unique_ptr<TravailFichier> fini(static_cast<TravailFichier*>(t));
                     fini->fin(fini->erreur);
                     g_object_unref(o);
                   }),
                   travail);
  webkit_print_operation_print(operation);
}

}  // namespace vidu::hote
