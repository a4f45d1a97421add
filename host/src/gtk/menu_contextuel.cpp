/*
 * Trims WebKit's right-click menu down to the stock items that act on text and appends a print
 * item bound to the window's print action. installer_menu_contextuel connects sur_menu to the
 * view's "context-menu" signal, so each menu about to be shown goes through arranger_menu.
 * arranger_menu removes the items not kept and tidies the separators around them. sur_menu then
 * returns FALSE so that WebKit shows the changed menu. The print action travels as the signal's
 * user data and takes no reference here.
 */
#include "gtk/menu_contextuel.h"

#include <vector>

namespace vidu::hote {

bool action_gardee(WebKitContextMenuAction action) {
  switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_CUT:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT:
    case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
    case WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS:
    case WEBKIT_CONTEXT_MENU_ACTION_UNICODE:
    case WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI:
    case WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS:
    case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING:
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR:
    case WEBKIT_CONTEXT_MENU_ACTION_FONT_MENU:
    case WEBKIT_CONTEXT_MENU_ACTION_BOLD:
    case WEBKIT_CONTEXT_MENU_ACTION_ITALIC:
    case WEBKIT_CONTEXT_MENU_ACTION_UNDERLINE:
    case WEBKIT_CONTEXT_MENU_ACTION_OUTLINE:
      return true;
    default:
      return false;
  }
}

namespace {

bool separateur(WebKitContextMenuItem* item) {
  return webkit_context_menu_item_is_separator(item) != FALSE;
}

gboolean sur_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                  gpointer imprimer) {
  arranger_menu(menu, static_cast<GAction*>(imprimer));
  return FALSE;  // shown by WebKit
}

}  // namespace

void arranger_menu(WebKitContextMenu* menu, GAction* imprimer) {
  // The list is copied first: removing items changes the menu's own list.
  std::vector<WebKitContextMenuItem*> items;
  for (GList* l = webkit_context_menu_get_items(menu); l != nullptr; l = l->next) {
    items.push_back(WEBKIT_CONTEXT_MENU_ITEM(l->data));
  }
  // Trace: [Copy, sep, Back, sep, Paste, sep] keeps Copy and holds the first sep. It drops Back
  // and the second sep, keeps Paste (which confirms the held sep), then drops the trailing sep.
  // The result is [Copy, sep, Paste].
  bool apres_item = false;  // a separator is kept only between two kept items
  WebKitContextMenuItem* separateur_en_attente = nullptr;
  for (WebKitContextMenuItem* item : items) {
    if (separateur(item)) {
      // A separator is held only after a kept item and when none is already held; a leading
      // separator or a second one in a row is removed at once.
      if (apres_item && separateur_en_attente == nullptr) {
        separateur_en_attente = item;
      } else {
        webkit_context_menu_remove(menu, item);
      }
      continue;
    }
    if (!action_gardee(webkit_context_menu_item_get_stock_action(item))) {
      webkit_context_menu_remove(menu, item);
      continue;
    }
    // A kept item confirms the held separator, which stays where it is.
    separateur_en_attente = nullptr;
    apres_item = true;
  }
  // A separator still held here follows the last kept item, so it would end the menu.
  if (separateur_en_attente != nullptr) webkit_context_menu_remove(menu, separateur_en_attente);
  // With no stock item left, the menu holds only the print item, without a separator.
  if (apres_item) webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
  webkit_context_menu_append(
      menu, webkit_context_menu_item_new_from_gaction(imprimer, LIBELLE_IMPRIMER, nullptr));
}

void installer_menu_contextuel(WebKitWebView* vue, GAction* imprimer) {
  g_signal_connect(vue, "context-menu", G_CALLBACK(sur_menu), imprimer);
}

}  // namespace vidu::hote
