// The web view's right-click menu: the stock items that act on text, and "Imprimer…".
#pragma once

#include <gio/gio.h>
#include <webkit2/webkit2.h>

namespace vidu::hote {

// The label of the print item, in the context menu as on the print action.
inline constexpr const char* LIBELLE_IMPRIMER = "Imprimer…";

// True for the stock items kept in the menu: those acting on text (clipboard, selection,
// deletion, input methods, emoji, spelling and font). Navigation, reload, inspector, link,
// image and media items, and any action not listed, are dropped.
[[nodiscard]] bool action_gardee(WebKitContextMenuAction action);

// Removes from `menu` the items not kept, then the separators left at either end or doubled,
// and appends "Imprimer…" bound to `imprimer`, the print action of the window.
void arranger_menu(WebKitContextMenu* menu, GAction* imprimer);

// Connects the arrangement above to every context menu of `vue`; `imprimer` lives at least as
// long as the view.
void installer_menu_contextuel(WebKitWebView* vue, GAction* imprimer);

}  // namespace vidu::hote
