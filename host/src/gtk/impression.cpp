#include "gtk/impression.h"

#include <glib/gstdio.h>
#include <gtk/gtkunixprint.h>

#include <string>
#include <vector>

#include "gtk/objet.h"
#include "nom_fichier.h"
#include "page_imprimee.h"

namespace vidu::hote {

std::string message_echec_impression(const GError* e) {
  return std::string("L'impression a échoué : ") + (e != nullptr ? e->message : "raison inconnue");
}

namespace {

void sur_echec_dialogue(WebKitPrintOperation* operation, GError* e, gpointer) {
  // The window of the moment: the job may end after the window has gone. (The operation's
  // "web-view" property gives no reference of its own: none is dropped.)
  WebKitWebView* vue = nullptr;
  g_object_get(operation, "web-view", &vue, nullptr);
  GtkWidget* fenetre = vue != nullptr ? gtk_widget_get_toplevel(GTK_WIDGET(vue)) : nullptr;
  GtkWidget* d = gtk_message_dialog_new(
      fenetre != nullptr && gtk_widget_is_toplevel(fenetre) ? GTK_WINDOW(fenetre) : nullptr,
      GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s",
      message_echec_impression(e).c_str());
  g_signal_connect(d, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(d);
}

void liberer_operation(WebKitPrintOperation* operation, gpointer) { g_object_unref(operation); }

// The files just printed that the recently used list must not keep. GTK's print-to-file backend
// adds each file it writes to the list (after an asynchronous look at the file's type), and the
// list writes itself out later, in the default handler of its "changed" signal (a quarter of a
// second after a change, or at once after a burst, or when another program's write or removal
// of the file is noticed). That handler is the one place every write goes through: taking the
// entry out just before it, whatever the moment of the addition, keeps it off the disk.
struct Oublis {
  struct Entree {
    std::string uri;
    bool fini = false;  // the job has ended: past DELAI_OUBLI, the entry is no longer awaited
    gint64 fin = 0;     // when the job ended (monotonic, µs)
  };
  std::vector<Entree> entrees;
  void (*changement_gtk)(GtkRecentManager*) = nullptr;
};

// GTK adds the entry within milliseconds of the job's end; past this delay it was not added,
// and an entry of that file is another program's.
constexpr gint64 DELAI_OUBLI_US = 30 * G_USEC_PER_SEC;

// One for the process, as the list's class and its default instance are.
Oublis& oublis() {
  static Oublis o;
  return o;
}

// Whether the list holds `uri`. Asked by a lookup: `gtk_recent_manager_has_item` answers a
// list not read yet (no file on disk when the program started) with a critical warning.
bool contient(GtkRecentManager* liste, const char* uri) {
  GtkRecentInfo* info = gtk_recent_manager_lookup_item(liste, uri, nullptr);
  if (info == nullptr) return false;
  gtk_recent_info_unref(info);
  return true;
}

// Runs in place of the list's own "changed" handler, then hands over to it.
void avant_ecriture_liste(GtkRecentManager* liste) {
  auto& o = oublis();
  const gint64 maintenant = g_get_monotonic_time();
  bool retiree = false;
  std::erase_if(o.entrees, [&](const Oublis::Entree& e) {
    if (contient(liste, e.uri.c_str())) {
      gtk_recent_manager_remove_item(liste, e.uri.c_str(), nullptr);
      retiree = true;
      return true;  // taken out once: a later entry of the file is another program's
    }
    return e.fini && maintenant - e.fin > DELAI_OUBLI_US;
  });
  if (!retiree) {
    o.changement_gtk(liste);
    return;
  }
  // The list changed in this program by that addition alone, now undone, yet GTK writes out what
  // it holds in memory, which may be older than the file: another program may have written or
  // removed the file since GTK last read it. The file is left as it was just before.
  char* chemin = nullptr;
  g_object_get(liste, "filename", &chemin, nullptr);
  GBookmarkFile* sur_disque = g_bookmark_file_new();
  const bool present = chemin != nullptr && g_file_test(chemin, G_FILE_TEST_EXISTS);
  const bool lue = present && g_bookmark_file_load_from_file(sur_disque, chemin, nullptr);
  o.changement_gtk(liste);
  if (lue) {
    g_bookmark_file_to_file(sur_disque, chemin, nullptr);
  } else if (chemin != nullptr && !present) {
    g_unlink(chemin);
  }
  g_bookmark_file_free(sur_disque);
  g_free(chemin);
}

void installer_oubli(GtkRecentManager* liste) {
  auto* classe = GTK_RECENT_MANAGER_GET_CLASS(liste);
  if (classe->changed == avant_ecriture_liste) return;
  oublis().changement_gtk = classe->changed;
  classe->changed = avant_ecriture_liste;
}

void sur_fin_impression_fichier(WebKitPrintOperation*, gpointer donnees) {
  const auto* uri = static_cast<const std::string*>(donnees);
  for (auto& e : oublis().entrees) {
    if (e.uri == *uri && !e.fini) {
      e.fini = true;
      e.fin = g_get_monotonic_time();
      break;
    }
  }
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
  imprimer(operation, vue);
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

// The folder a sheet is proposed in: the one the last sheet was printed into, else GTK's own
// choice (the documents folder, else the working folder). A local path: GTK's print-to-file
// backend joins the folder and the file's name as paths and makes a URI of the result, so a
// folder given as a URI ("file:///…") leaves it with no file at all (an empty « Fichier »
// field, then a print that fails: "Opération non prise en charge").
std::string dossier_propose(GtkPrintSettings* r) {
  if (const char* uri = gtk_print_settings_get(r, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
    std::string chemin;
    GFile* fichier = g_file_new_for_uri(uri);
    if (GFile* dossier = g_file_get_parent(fichier)) {
      if (char* c = g_file_get_path(dossier)) {
        chemin = c;
        g_free(c);
      }
      g_object_unref(dossier);
    }
    g_object_unref(fichier);
    if (!chemin.empty()) return chemin;
  }
  const char* dossier = gtk_print_settings_get(r, GTK_PRINT_SETTINGS_OUTPUT_DIR);
  if (dossier != nullptr && g_path_is_absolute(dossier)) return dossier;
  if (const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS)) return documents;
  char* courant = g_get_current_dir();
  std::string chemin = courant;
  g_free(courant);
  return chemin;
}

// The last choices, with the file named after the sheet: the page's title names the child, the
// assessment and the tab (the page sets it; the host reads nothing else of the page). A file is
// proposed in the folder of the last one printed, under a name no file there has yet.
Ref<GtkPrintSettings> reglages_proposes(const Impression& impression) {
  auto reglages = Ref<GtkPrintSettings>::adopter(
      impression.reglages ? gtk_print_settings_copy(impression.reglages.get())
                          : gtk_print_settings_new());
  GtkPrintSettings* r = reglages.get();
  const std::string dossier = dossier_propose(r);
  gtk_print_settings_unset(r, GTK_PRINT_SETTINGS_OUTPUT_URI);
  gtk_print_settings_set(r, GTK_PRINT_SETTINGS_OUTPUT_DIR, dossier.c_str());
  const char* format = gtk_print_settings_get(r, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT);
  const std::string extension = std::string(".") + (format != nullptr ? format : "pdf");
  const char* titre = webkit_web_view_get_title(impression.vue);
  const std::string nom =
      nom_sans_remplacer(nom_fichier_impression(titre != nullptr ? titre : ""), extension,
                         [&dossier](const std::string& f) {
                           char* chemin = g_build_filename(dossier.c_str(), f.c_str(), nullptr);
                           const bool existe = g_file_test(chemin, G_FILE_TEST_EXISTS);
                           g_free(chemin);
                           return existe;
                         });
  gtk_print_settings_set(r, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, nom.c_str());
  return reglages;
}

// Printers looked for while the first dialog opens: on a machine without a printer, GTK's
// print-to-file one is chosen in it, which GTK leaves unselected (« Imprimer » greyed).
struct RechercheImprimantes {
  GtkWidget* dialogue = nullptr;  // weak: null once the dialog is gone
  Ref<GtkPrintSettings> reglages;
  std::string fichier;  // the print-to-file printer's name
  bool reelle = false;  // a printer that is not a virtual one
};

gboolean sur_imprimante(GtkPrinter* imprimante, gpointer donnees) {
  auto& r = *static_cast<RechercheImprimantes*>(donnees);
  if (!gtk_printer_is_virtual(imprimante)) r.reelle = true;
  GtkPrintBackend* moteur = gtk_printer_get_backend(imprimante);
  if (moteur != nullptr && g_strcmp0(G_OBJECT_TYPE_NAME(moteur), "GtkPrintBackendFile") == 0)
    r.fichier = gtk_printer_get_name(imprimante);
  return FALSE;  // every printer
}

void fin_recherche(gpointer donnees) {
  auto* r = static_cast<RechercheImprimantes*>(donnees);
  if (r->dialogue != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(r->dialogue), reinterpret_cast<gpointer*>(&r->dialogue));
    auto* dialogue = GTK_PRINT_UNIX_DIALOG(r->dialogue);
    if (!r->reelle && !r->fichier.empty() &&
        gtk_print_unix_dialog_get_selected_printer(dialogue) == nullptr) {
      gtk_print_settings_set_printer(r->reglages.get(), r->fichier.c_str());
      gtk_print_unix_dialog_set_settings(dialogue, r->reglages.get());
    }
  }
  delete r;
}

void choisir_fichier_sans_imprimante(GtkWidget* dialogue, Ref<GtkPrintSettings> reglages) {
  auto* r = new RechercheImprimantes;
  r->dialogue = dialogue;
  g_object_add_weak_pointer(G_OBJECT(dialogue), reinterpret_cast<gpointer*>(&r->dialogue));
  r->reglages = std::move(reglages);
  gtk_enumerate_printers(sur_imprimante, r, fin_recherche, FALSE);
}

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
  Ref<GtkPrintSettings> reglages = reglages_proposes(impression);
  gtk_print_unix_dialog_set_settings(dialogue, reglages.get());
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
  // A printer chosen once is chosen again: only the first dialog needs it.
  if (!impression.reglages) choisir_fichier_sans_imprimante(d, std::move(reglages));
}

// The page told the size of the printed page (or could not be): the job starts.
void sur_taille_donnee(GObject* vue, GAsyncResult* resultat, gpointer donnees) {
  auto* operation = static_cast<WebKitPrintOperation*>(donnees);
  if (JSCValue* v = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(vue),
                                                                         resultat, nullptr)) {
    g_object_unref(v);
  }
  webkit_print_operation_print(operation);
  g_object_unref(operation);
}

// The page's one function for printing, called with numbers only.
constexpr const char* DONNER_TAILLE =
    "return typeof viduPapier === 'function' && viduPapier(largeur, hauteur);";

}  // namespace

void imprimer(WebKitPrintOperation* operation, WebKitWebView* vue) {
  if (webkit_print_operation_get_page_setup(operation) == nullptr) {
    auto defaut = Ref<GtkPageSetup>::adopter(gtk_page_setup_new());
    webkit_print_operation_set_page_setup(operation, defaut.get());
  }
  GtkPageSetup* page = webkit_print_operation_get_page_setup(operation);
  constexpr GtkUnit PT = GTK_UNIT_POINTS;
  const TaillePage taille = taille_page_imprimee(
      gtk_page_setup_get_paper_width(page, PT) - gtk_page_setup_get_left_margin(page, PT) -
          gtk_page_setup_get_right_margin(page, PT),
      gtk_page_setup_get_paper_height(page, PT) - gtk_page_setup_get_top_margin(page, PT) -
          gtk_page_setup_get_bottom_margin(page, PT));
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "largeur", "d", static_cast<double>(taille.largeur));
  g_variant_dict_insert(&arguments, "hauteur", "d", static_cast<double>(taille.hauteur));
  webkit_web_view_call_async_javascript_function(vue, DONNER_TAILLE, -1,
                                                 g_variant_dict_end(&arguments), nullptr, nullptr,
                                                 nullptr, sur_taille_donnee, g_object_ref(operation));
}

void oublier_fichier_imprime(WebKitPrintOperation* operation) {
  GtkPrintSettings* reglages = webkit_print_operation_get_print_settings(operation);
  const char* uri =
      reglages != nullptr ? gtk_print_settings_get(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI) : nullptr;
  if (uri == nullptr) return;  // not printed into a file
  GtkRecentManager* liste = gtk_recent_manager_get_default();
  // Already in the list: the entry is the user's own, from another program; GTK updates it.
  if (contient(liste, uri)) return;
  installer_oubli(liste);
  oublis().entrees.push_back({uri});
  g_signal_connect_data(
      operation, "finished", G_CALLBACK(sur_fin_impression_fichier), new std::string(uri),
      [](gpointer u, GClosure*) { delete static_cast<std::string*>(u); }, GConnectFlags{});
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
