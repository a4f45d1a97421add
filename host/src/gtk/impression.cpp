#include "gtk/impression.h"

#include <gtk/gtkunixprint.h>

#include "gtk/objet.h"

namespace vidu::hote {

std::string message_echec_impression(const GError* e) {
  return std::string("L'impression a échoué : ") + (e != nullptr ? e->message : "raison inconnue");
}

namespace {

void sur_echec_dialogue(WebKitPrintOperation* operation, GError* e, gpointer) {
  // The window of the moment: the job may end after the window has gone.
  WebKitWebView* vue = nullptr;
  g_object_get(operation, "web-view", &vue, nullptr);
  GtkWidget* fenetre = vue != nullptr ? gtk_widget_get_toplevel(GTK_WIDGET(vue)) : nullptr;
  if (vue != nullptr) g_object_unref(vue);
  GtkWidget* d = gtk_message_dialog_new(
      fenetre != nullptr && gtk_widget_is_toplevel(fenetre) ? GTK_WINDOW(fenetre) : nullptr,
      GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
      message_echec_impression(e).c_str());
  g_signal_connect(d, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(d);
}

void liberer_operation(WebKitPrintOperation* operation, gpointer) { g_object_unref(operation); }

// The entry of one printed file, watched for in the recently used list from the end of its job.
// GTK adds it once the job is done, after querying the file's type: it is removed as soon as it
// is in memory, before the list is written out (a quarter of a second after a change), or at the
// latest when the list reports the change.
struct Oubli {
  std::string uri;
  GtkRecentManager* liste = nullptr;
  gulong changement = 0;
  guint attente = 0;
  int essais = 0;
};

// How often, and how long, the list is looked at after the job: GTK adds the entry within a
// few milliseconds; past 10 s it was not added.
constexpr guint PAS_MS = 10;
constexpr int ESSAIS = 1000;

void finir_oubli(Oubli* oubli) {
  g_signal_handler_disconnect(oubli->liste, oubli->changement);
  if (oubli->attente != 0) g_source_remove(oubli->attente);
  delete oubli;
}

// True once the entry is gone (removed here).
bool retirer_si_present(Oubli& oubli) {
  if (!gtk_recent_manager_has_item(oubli.liste, oubli.uri.c_str())) return false;
  gtk_recent_manager_remove_item(oubli.liste, oubli.uri.c_str(), nullptr);
  return true;
}

gboolean sur_attente(gpointer donnees) {
  auto* oubli = static_cast<Oubli*>(donnees);
  if (retirer_si_present(*oubli) || ++oubli->essais >= ESSAIS) {
    oubli->attente = 0;
    finir_oubli(oubli);
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void sur_liste_changee(GtkRecentManager*, gpointer donnees) {
  auto* oubli = static_cast<Oubli*>(donnees);
  if (retirer_si_present(*oubli)) finir_oubli(oubli);
}

void sur_fin_impression_fichier(WebKitPrintOperation*, gpointer donnees) {
  auto* oubli = static_cast<Oubli*>(donnees);
  oubli->liste = gtk_recent_manager_get_default();
  oubli->changement =
      g_signal_connect(oubli->liste, "changed", G_CALLBACK(sur_liste_changee), oubli);
  oubli->attente = g_timeout_add(PAS_MS, sur_attente, oubli);
}

// Prints `vue` with the settings chosen in the dialog, without another dialog.
void lancer_impression(WebKitWebView* vue, GtkPrintSettings* reglages,
                       GtkPageSetup* mise_en_page) {
  WebKitPrintOperation* operation = webkit_print_operation_new(vue);
  webkit_print_operation_set_print_settings(operation, reglages);
  if (mise_en_page != nullptr) webkit_print_operation_set_page_setup(operation, mise_en_page);
  g_signal_connect(operation, "failed", G_CALLBACK(sur_echec_dialogue), nullptr);
  oublier_fichier_imprime(operation);
  g_signal_connect(operation, "finished", G_CALLBACK(liberer_operation), nullptr);
  webkit_print_operation_print(operation);
}

// The print dialog of one window: at most one open, the last choices kept for the next one.
struct Impression {
  WebKitWebView* vue = nullptr;
  GtkWidget* dialogue = nullptr;
  Ref<GtkPrintSettings> reglages;
  Ref<GtkPageSetup> mise_en_page;

  ~Impression() {
    if (dialogue != nullptr) {
      g_signal_handlers_disconnect_by_data(dialogue, this);
      gtk_widget_destroy(dialogue);
    }
  }
};

void sur_reponse(GtkDialog* d, int reponse, gpointer donnees) {
  auto& impression = *static_cast<Impression*>(donnees);
  auto* dialogue = GTK_PRINT_UNIX_DIALOG(d);
  if (reponse == GTK_RESPONSE_OK) {
    impression.reglages =
        Ref<GtkPrintSettings>::adopter(gtk_print_unix_dialog_get_settings(dialogue));
    impression.mise_en_page =
        Ref<GtkPageSetup>::partager(gtk_print_unix_dialog_get_page_setup(dialogue));
    if (GtkPrinter* imprimante = gtk_print_unix_dialog_get_selected_printer(dialogue)) {
      gtk_print_settings_set_printer(impression.reglages.get(), gtk_printer_get_name(imprimante));
    }
  }
  gtk_widget_destroy(GTK_WIDGET(d));
  if (reponse == GTK_RESPONSE_OK) {
    lancer_impression(impression.vue, impression.reglages.get(), impression.mise_en_page.get());
  }
}

// The dialog is not run in a loop of its own (as WebKit's would be): closing the window, or a
// signal, while it is open ends the program normally; it goes with the window.
void sur_imprimer(GSimpleAction*, GVariant*, gpointer donnees) {
  auto& impression = *static_cast<Impression*>(donnees);
  if (impression.dialogue != nullptr) {
    gtk_window_present(GTK_WINDOW(impression.dialogue));
    return;
  }
  GtkWidget* fenetre = gtk_widget_get_toplevel(GTK_WIDGET(impression.vue));
  GtkWidget* d = gtk_print_unix_dialog_new(nullptr, GTK_WINDOW(fenetre));
  auto* dialogue = GTK_PRINT_UNIX_DIALOG(d);
  gtk_print_unix_dialog_set_embed_page_setup(dialogue, TRUE);
  gtk_print_unix_dialog_set_manual_capabilities(
      dialogue, static_cast<GtkPrintCapabilities>(
                    GTK_PRINT_CAPABILITY_NUMBER_UP | GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT |
                    GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_REVERSE |
                    GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                    GTK_PRINT_CAPABILITY_SCALE));
  if (impression.reglages) gtk_print_unix_dialog_set_settings(dialogue, impression.reglages.get());
  if (impression.mise_en_page) {
    gtk_print_unix_dialog_set_page_setup(dialogue, impression.mise_en_page.get());
  }
  gtk_window_set_modal(GTK_WINDOW(d), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(d), TRUE);
  impression.dialogue = d;
  g_signal_connect(d, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer i) {
                     static_cast<Impression*>(i)->dialogue = nullptr;
                   }),
                   &impression);
  g_signal_connect(d, "response", G_CALLBACK(sur_reponse), &impression);
  gtk_widget_show(d);
}

}  // namespace

void oublier_fichier_imprime(WebKitPrintOperation* operation) {
  GtkPrintSettings* reglages = webkit_print_operation_get_print_settings(operation);
  const char* uri =
      reglages != nullptr ? gtk_print_settings_get(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
  if (uri == nullptr) return;  // not printed into a file
  g_signal_connect(operation, "finished", G_CALLBACK(sur_fin_impression_fichier),
                   new Oubli{uri});
}

GAction* installer_impression(GtkApplication* application, GtkApplicationWindow* fenetre,
                              WebKitWebView* vue) {
  GSimpleAction* action = g_simple_action_new("imprimer", nullptr);
  // The dialog's state lives as long as the action.
  auto* impression = new Impression;
  impression->vue = vue;
  g_signal_connect_data(action, "activate", G_CALLBACK(sur_imprimer), impression,
                        [](gpointer i, GClosure*) { delete static_cast<Impression*>(i); },
                        GConnectFlags{});
  g_action_map_add_action(G_ACTION_MAP(fenetre), G_ACTION(action));
  g_object_unref(action);  // the window holds it
  const char* touches[] = {"<Primary>p", nullptr};
  gtk_application_set_accels_for_action(application, "win.imprimer", touches);
  return G_ACTION(action);
}

}  // namespace vidu::hote
