// What the host leaves in the desktop's shared records: nothing.
#pragma once

#include <gtk/gtk.h>

namespace vidu::hote {

// Files picked in the file chooser (the norms file) are not added to the desktop's list of
// recently used files; setting it from the program outranks the desktop's own setting. Needs
// the display open.
inline void sans_fichiers_recents() {
  g_object_set(gtk_settings_get_default(), "gtk-recent-files-enabled", FALSE, nullptr);
}

}  // namespace vidu::hote
