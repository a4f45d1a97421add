/*
 * Drives a WebKit view for Pilote. executer runs a JavaScript function body asynchronously and
 * gives its callback either the result as a string or an error message. imprimer hands printing
 * into a file to imprimer_dans_fichier. vue_ is a weak pointer that GObject sets to null when the
 * view is finalised. After that, both calls answer "la vue est fermée" at once.
 */
#include "gtk/pilote.h"

#include "gtk/impression.h"

namespace vidu::hote {
namespace {

using FinScript = std::function<void(Resultat<std::string, std::string>)>;

class PiloteGtk final : public Pilote {
 public:
  explicit PiloteGtk(WebKitWebView* vue) : vue_(vue) {
    g_object_add_weak_pointer(G_OBJECT(vue_), reinterpret_cast<gpointer*>(&vue_));
  }
  // The weak pointer is removed only while the view still exists; once finalised, vue_ is already
  // null.
  ~PiloteGtk() override {
    if (vue_ != nullptr) {
      g_object_remove_weak_pointer(G_OBJECT(vue_), reinterpret_cast<gpointer*>(&vue_));
    }
  }

  void executer(std::string corps, FinScript fin) override {
    if (vue_ == nullptr) {
      fin(echec(std::string("la vue est fermée")));
      return;
    }
    // The callback is moved onto the heap and passed as user data; sur_resultat takes it back, so
    // it is freed after its single call.
    webkit_web_view_call_async_javascript_function(vue_, corps.c_str(), -1, nullptr, nullptr,
                                                   nullptr, nullptr, sur_resultat,
                                                   new FinScript(std::move(fin)));
  }

  void imprimer(std::string chemin, std::function<void(std::optional<std::string>)> fin) override {
    if (vue_ == nullptr) {
      fin("la vue est fermée");
      return;
    }
    imprimer_dans_fichier(vue_, chemin, std::move(fin));
  }

 private:
  static void sur_resultat(GObject* vue, GAsyncResult* r, gpointer donnees) {
    // Owning the callback here frees it on both the error and the success path.
    std::unique_ptr<FinScript> fin(static_cast<FinScript*>(donnees));
    GError* e = nullptr;
    JSCValue* valeur =
        webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(vue), r, &e);
    if (valeur == nullptr) {
      std::string raison = e->message;
      g_error_free(e);
      (*fin)(echec(std::move(raison)));
      return;
    }
    char* texte = jsc_value_to_string(valeur);
    // A null string from the conversion is passed on as an empty result.
    std::string resultat = texte != nullptr ? texte : "";
    g_free(texte);
    g_object_unref(valeur);
    (*fin)(std::move(resultat));
  }

  WebKitWebView* vue_;
};

}  // namespace

std::unique_ptr<Pilote> nouveau_pilote(WebKitWebView* vue) {
  return std::make_unique<PiloteGtk>(vue);
}

}  // namespace vidu::hote
