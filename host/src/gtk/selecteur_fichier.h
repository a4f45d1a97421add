// The file chooser shown for the page's file inputs (the norms import).
#pragma once

#include <webkit2/webkit2.h>

namespace vidu::hote {

// Shows, for every file input of `vue`, GTK's open dialog with the input's filter, and hands
// the chosen file back to the page. Unlike the web view's own chooser, it does not add the
// chosen file to the desktop's list of recently used files.
void installer_selecteur_fichier(WebKitWebView* vue);

}  // namespace vidu::hote
