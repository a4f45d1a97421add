// Printing the page: the window's "Imprimer…" action (Ctrl+P and the context menu) opens the
// system's print dialog.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace vidu::hote {

// Adds the action "win.imprimer" to `fenetre`, bound to Ctrl+P, which prints `vue` through the
// print dialog. Returns the action (owned by the window).
GAction* installer_impression(GtkApplication* application, GtkApplicationWindow* fenetre,
                              WebKitWebView* vue);

// Prints `vue` with `operation` (made for it, its settings and page set, GTK's default page when
// none): the page is first told the size of one printed page, so that it can start each page
// with the line naming the child (WebKitGTK repeats no header on a new page).
void imprimer(WebKitPrintOperation* operation, WebKitWebView* vue);

// Once `operation` (its print settings set) has printed into a file, takes that file out of the
// desktop's list of recently used files when GTK's print-to-file backend adds it, which it
// always does; the list keeps every other entry as it was.
void oublier_fichier_imprime(WebKitPrintOperation* operation);

// The one sentence said when a print job fails, `e` its reason (or none).
[[nodiscard]] std::string message_echec_impression(const GError* e);

}  // namespace vidu::hote
