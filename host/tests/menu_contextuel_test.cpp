// The right-click menu: which stock items stay, and how the menu reads once arranged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gtk/menu_contextuel.h"

namespace vidu::hote {
namespace {

// Each row pairs a stock action with whether action_gardee keeps it: editing, spelling,
// input-method and emoji actions stay; navigation, inspector, link, image, frame, media, custom
// and no-action entries go.
TEST(MenuContextuel, GardeLesActionsSurLeTexteEtRetireLaNavigationLInspecteurEtLesMedias) {
  const struct {
    WebKitContextMenuAction action;
    bool gardee;
  } cas[] = {
      {WEBKIT_CONTEXT_MENU_ACTION_COPY, true},
      {WEBKIT_CONTEXT_MENU_ACTION_CUT, true},
      {WEBKIT_CONTEXT_MENU_ACTION_PASTE, true},
      {WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, true},
      {WEBKIT_CONTEXT_MENU_ACTION_DELETE, true},
      {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, true},
      {WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS, true},
      {WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND, true},
      {WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING, true},
      {WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING, true},
      {WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS, true},
      {WEBKIT_CONTEXT_MENU_ACTION_UNICODE, true},
      {WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI, true},
      {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, false},
      {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, false},
      {WEBKIT_CONTEXT_MENU_ACTION_STOP, false},
      {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, false},
      {WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT, false},
      {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, false},
      {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW, false},
      {WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, false},
      {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK, false},
      {WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW, false},
      {WEBKIT_CONTEXT_MENU_ACTION_MEDIA_PLAY, false},
      {WEBKIT_CONTEXT_MENU_ACTION_TOGGLE_MEDIA_CONTROLS, false},
      {WEBKIT_CONTEXT_MENU_ACTION_ENTER_VIDEO_FULLSCREEN, false},
      {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK, false},
      {WEBKIT_CONTEXT_MENU_ACTION_CUSTOM, false},
      {WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION, false},
  };
  for (const auto& c : cas) {
    // Names the failing row by the action's value, so a failed expectation shows which action
    // broke.
    SCOPED_TRACE(c.action);
    EXPECT_EQ(action_gardee(c.action), c.gardee);
  }
}

// A marker only: the loop that builds each test menu turns it into a separator item, so no stock
// item with this action is ever appended.
constexpr auto SEP = WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;  // a separator, in the tables below

// The menu as a list: the stock action's number, "—" for a separator, the action name of an
// item of the application's own.
std::vector<std::string> lire(WebKitContextMenu* menu) {
  std::vector<std::string> r;
  // Walks the items in menu order, so the resulting list keeps their positions.
  for (GList* l = webkit_context_menu_get_items(menu); l != nullptr; l = l->next) {
    auto* item = WEBKIT_CONTEXT_MENU_ITEM(l->data);
    const auto action = webkit_context_menu_item_get_stock_action(item);
    // The separator test comes before any use of the stock action, so a separator reads as "—"
    // whatever action it reports.
    if (webkit_context_menu_item_is_separator(item)) {
      r.emplace_back("—");
    } else if (action == WEBKIT_CONTEXT_MENU_ACTION_CUSTOM) {
      // An item of the application's own is read by its GAction's name; "?" marks one that has
      // none.
      GAction* a = webkit_context_menu_item_get_gaction(item);
      r.emplace_back(a != nullptr ? g_action_get_name(a) : "?");
    } else {
      // A stock item reads as its enum's number, the same form nom() gives in the tables.
      r.push_back(std::to_string(action));
    }
  }
  return r;
}

// Per the expected lists: removed actions go, separators at either end or doubled collapse, and
// print comes last, after one separator when other items remain and alone otherwise.
TEST(MenuContextuel, SeparateursAuxBordsOuDoublesRetiresEtImprimerAjouteALaFin) {
  const auto nom = [](WebKitContextMenuAction a) { return std::to_string(a); };
  const auto COPY = WEBKIT_CONTEXT_MENU_ACTION_COPY, CUT = WEBKIT_CONTEXT_MENU_ACTION_CUT,
             PASTE = WEBKIT_CONTEXT_MENU_ACTION_PASTE,
             TOUT = WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
             ORTHO = WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
             INSPECTER = WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT,
             RECHARGER = WEBKIT_CONTEXT_MENU_ACTION_RELOAD;
  // Each case is a menu as WebKit might offer it, and the list lire() should read once it is
  // arranged.
  const struct {
    const char* nom;
    std::vector<WebKitContextMenuAction> menu;
    std::vector<std::string> attendu;
  } cas[] = {
      {"navigation seule (clic sur le fond de la page)",
       {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
        WEBKIT_CONTEXT_MENU_ACTION_STOP, RECHARGER, SEP, INSPECTER},
       {"imprimer"}},
      {"champ de texte",
       {CUT, COPY, PASTE, SEP, TOUT, SEP, INSPECTER},
       {nom(CUT), nom(COPY), nom(PASTE), "—", nom(TOUT), "—", "imprimer"}},
      {"suggestions, séparateurs en tête et doublés",
       {SEP, ORTHO, SEP, SEP, RECHARGER, SEP, COPY, SEP},
       {nom(ORTHO), "—", nom(COPY), "—", "imprimer"}},
      {"menu vide", {}, {"imprimer"}},
  };
  // One print action serves every case; its reference is dropped after the loop.
  GSimpleAction* imprimer = g_simple_action_new("imprimer", nullptr);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // A fresh menu per case, because arranger_menu changes the menu it is given in place.
    WebKitContextMenu* menu = webkit_context_menu_new();
    for (const auto a : c.menu) {
      // SEP becomes a separator item; every other value becomes a stock item of that action.
      webkit_context_menu_append(menu,
                                 a == SEP ? webkit_context_menu_item_new_separator()
                                          : webkit_context_menu_item_new_from_stock_action(a));
    }
    arranger_menu(menu, G_ACTION(imprimer));
    EXPECT_EQ(lire(menu), c.attendu);
    // Releases this case's menu before the next is built.
    g_object_unref(menu);
  }
  g_object_unref(imprimer);
}

}  // namespace
}  // namespace vidu::hote
