#include "gtk/selecteur_fichier.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <vector>

namespace vidu::hote {
namespace {

// GTK's dialog adds the chosen files to the desktop's recently used list when it answers one
// of the standard accept responses (through the chooser's check of the choice). The "Ouvrir"
// button answers this response of its own instead, so nothing is added; the dialog's checks
// are done here.
constexpr int REPONSE_OUVRIR = 1;

void sur_reponse(GtkDialog* dialogue, int reponse, gpointer donnees) {
  auto* requete = static_cast<WebKitFileChooserRequest*>(donnees);
  GtkFileChooser* choix = GTK_FILE_CHOOSER(dialogue);
  if (reponse == REPONSE_OUVRIR) {
    GSList* fichiers = gtk_file_chooser_get_files(choix);
    if (fichiers == nullptr) return;  // nothing chosen yet: the dialog stays
    // A folder typed or activated is opened, as the standard dialog does.
    auto* premier = G_FILE(fichiers->data);
    if (fichiers->next == nullptr &&
        g_file_query_file_type(premier, G_FILE_QUERY_INFO_NONE, nullptr) ==
            G_FILE_TYPE_DIRECTORY) {
      gtk_file_chooser_set_current_folder_file(choix, premier, nullptr);
      g_slist_free_full(fichiers, g_object_unref);
      return;
    }
    std::vector<char*> chemins;
    for (GSList* f = fichiers; f != nullptr; f = f->next) {
      if (char* chemin = g_file_get_path(G_FILE(f->data))) chemins.push_back(chemin);
    }
    chemins.push_back(nullptr);
    if (chemins.size() > 1) {
      webkit_file_chooser_request_select_files(requete, chemins.data());
    } else {
      webkit_file_chooser_request_cancel(requete);
    }
    for (char* c : chemins) g_free(c);
    g_slist_free_full(fichiers, g_object_unref);
  } else {
    webkit_file_chooser_request_cancel(requete);
  }
  gtk_widget_destroy(GTK_WIDGET(dialogue));
}

// A tree view has no row headers, and GTK's accessible tree view leaves the question out: a cell
// of the dialog's file list answers no array at all when assistive technology (Orca, presenting
// the cell) asks for its row headers. The accessibility bridge releases that answer without
// looking, and GLib logs « g_ptr_array_unref: assertion 'array' failed ». An empty array is the
// answer the bridge expects.
GPtrArray* aucune_entete_de_ligne(GtkCellAccessibleParent*, GtkCellAccessible*) {
  return g_ptr_array_new_with_free_func(g_object_unref);
}

// Gives GTK's accessible tree views the missing answer (again and again does nothing more). The
// class stays referenced, so that the table of its functions lives as long as the program.
void completer_arbres_accessibles() {
  gpointer classe = g_type_class_ref(GTK_TYPE_TREE_VIEW_ACCESSIBLE);
  auto* parent = static_cast<GtkCellAccessibleParentIface*>(
      g_type_interface_peek(classe, GTK_TYPE_CELL_ACCESSIBLE_PARENT));
  if (parent != nullptr && parent->get_row_header_cells == nullptr)
    parent->get_row_header_cells = aucune_entete_de_ligne;
}

gboolean sur_choix(WebKitWebView* vue, WebKitFileChooserRequest* requete, gpointer) {
  GtkWidget* parent = gtk_widget_get_toplevel(GTK_WIDGET(vue));
  const bool plusieurs = webkit_file_chooser_request_get_select_multiple(requete) != FALSE;
  GtkWidget* dialogue = gtk_file_chooser_dialog_new(
      plusieurs ? "Choisir des fichiers" : "Choisir un fichier",
      gtk_widget_is_toplevel(parent) ? GTK_WINDOW(parent) : nullptr,
      GTK_FILE_CHOOSER_ACTION_OPEN, "_Annuler", GTK_RESPONSE_CANCEL, "_Ouvrir", REPONSE_OUVRIR,
      nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialogue), REPONSE_OUVRIR);
  gtk_window_set_modal(GTK_WINDOW(dialogue), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialogue), TRUE);
  GtkFileChooser* choix = GTK_FILE_CHOOSER(dialogue);
  gtk_file_chooser_set_local_only(choix, TRUE);
  gtk_file_chooser_set_select_multiple(choix, plusieurs);
  // GTK would open on its list of recent files, which this program never adds to: the
  // documents folder is where a file is looked for first.
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  gtk_file_chooser_set_current_folder(
      choix, documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR) ? documents
                                                                                : g_get_home_dir());
  if (GtkFileFilter* filtre = webkit_file_chooser_request_get_mime_types_filter(requete)) {
    gtk_file_chooser_set_filter(choix, filtre);
  }
  // The request lives as long as the dialog; a dialog destroyed unanswered (with the window)
  // cancels it when the request is released.
  g_signal_connect_data(dialogue, "response", G_CALLBACK(sur_reponse), g_object_ref(requete),
                        [](gpointer r, GClosure*) { g_object_unref(r); }, GConnectFlags{});
  gtk_widget_show(dialogue);
  return TRUE;
}

}  // namespace

void installer_selecteur_fichier(WebKitWebView* vue) {
  completer_arbres_accessibles();
  g_signal_connect(vue, "run-file-chooser", G_CALLBACK(sur_choix), nullptr);
}

}  // namespace vidu::hote
