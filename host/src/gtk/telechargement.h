// The page's exports saved to disk: the web view's downloads of the page's own blobs, through
// GTK's save dialog; every other download refused.
#pragma once

#include <webkit2/webkit2.h>

namespace vidu::hote {

// Saves every download of `contexte` that is a blob of the page where the user chooses in GTK's
// save dialog (opened in the folder of the last export of this run, at first the documents
// folder, else the home folder, on the name the page proposes), whole or not at all, without
// adding it to the desktop's list of recently used files; a failure is shown in a dialog.
// Cancels every other download at once, before anything is written.
void installer_telechargement(WebKitWebContext* contexte);

}  // namespace vidu::hote
