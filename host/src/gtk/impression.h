// Printing the page: the window's "Imprimer…" action (Ctrl+P and the context menu) opens the
// system's print dialog; test builds print into a PDF file without a dialog.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

namespace vidu::hote {

// Adds the action "win.imprimer" to `fenetre`, bound to Ctrl+P, which prints `vue` through the
// print dialog. Returns the action (owned by the window).
GAction* installer_impression(GtkApplication* application, GtkApplicationWindow* fenetre,
                              WebKitWebView* vue);

// Prints `vue` into the PDF file `chemin` through GTK's print-to-file printer, with no dialog;
// `fin` receives nothing on success, the reason otherwise.
void imprimer_dans_fichier(WebKitWebView* vue, const std::string& chemin,
                           std::function<void(std::optional<std::string> erreur)> fin);

}  // namespace vidu::hote
