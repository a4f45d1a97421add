/*
 * Implements the test builds' `Pilote` over a WebKitGTK web view. Scripts go through WebKit's
 * async JavaScript call, and printing goes through a WebKit print operation aimed at GTK's
 * print-to-file printer, with no dialog. The view is held through a GObject weak pointer, so once
 * the view is finalized the pointer turns null and every request answers "la vue est fermée"
 * without touching it. Each asynchronous request carries its callback on the heap, as a
 * `FinScript` or a `TravailFichier`. The completion handler that delivers the result takes that
 * object back and frees it.
 */
#include "essai/pilote_gtk.h"

#include <gtk/gtkunixprint.h>

#include <memory>

#include "gtk/impression.h"
#include "gtk/objet.h"

namespace vidu::essai {

using namespace hote;  // the GTK backend this `Pilote` acts through
namespace {

using FinScript = std::function<void(Resultat<std::string, std::string>)>;

// GTK's print-to-file printer: virtual, and the one named "Print to File" in the user's
// language.
gboolean chercher_imprimante_fichier(GtkPrinter* imprimante, gpointer trouvee) {
  // The name is compared both as is and through GTK's "gtk30" translation domain, because the
  // printer's name follows the user's language. Returning TRUE stops the enumeration at the first
  // match.
  const char* nom = gtk_printer_get_name(imprimante);
  if (gtk_printer_is_virtual(imprimante) &&
      (g_strcmp0(nom, "Print to File") == 0 ||
       g_strcmp0(nom, g_dgettext("gtk30", "Print to File")) == 0)) {
    *static_cast<std::string*>(trouvee) = nom;
    return TRUE;
  }
  return FALSE;
}

// Keeps the caller's callback together with the error that "failed" records, until "finished"
// delivers it. It lives on the heap and is freed only by the "finished" handler.
struct TravailFichier {
  std::function<void(std::optional<std::string>)> fin;
  std::optional<std::string> erreur;
};

// Prints `vue` into the PDF file `chemin` through GTK's print-to-file printer, with no dialog;
// `fin` receives nothing on success, the reason otherwise.
void imprimer_dans_fichier(WebKitWebView* vue, const std::string& chemin,
                           const std::string& papier,
                           std::function<void(std::optional<std::string>)> fin) {
  std::string imprimante;
  // The last argument TRUE makes the enumeration run to its end before returning, so `imprimante`
  // is filled in before the emptiness check below.
  gtk_enumerate_printers(chercher_imprimante_fichier, &imprimante, nullptr, TRUE);
  if (imprimante.empty()) {
    fin("aucune imprimante « Print to File »");
    return;
  }
  // The output setting takes a URI, not a path, so the path is converted first.
  char* uri = g_filename_to_uri(chemin.c_str(), nullptr, nullptr);
  auto reglages = Ref<GtkPrintSettings>::adopter(gtk_print_settings_new());
  gtk_print_settings_set_printer(reglages.get(), imprimante.c_str());
  gtk_print_settings_set(reglages.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(reglages.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);

  WebKitPrintOperation* operation = webkit_print_operation_new(vue);
  webkit_print_operation_set_print_settings(operation, reglages.get());
  // An empty `papier` leaves the page setup to GTK's default. Otherwise the name is a paper name
  // such as "iso_a4".
  if (!papier.empty()) {
    auto page = Ref<GtkPageSetup>::adopter(gtk_page_setup_new());
    GtkPaperSize* taille = gtk_paper_size_new(papier.c_str());
    gtk_page_setup_set_orientation(page.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_paper_size_and_default_margins(page.get(), taille);
    gtk_paper_size_free(taille);
    webkit_print_operation_set_page_setup(operation, page.get());
  }
  oublier_fichier_imprime(operation);
  // Ownership passes to the signal handlers. "failed" only records the message, and "finished"
  // frees the job.
  auto* travail = new TravailFichier{std::move(fin), std::nullopt};
  g_signal_connect(operation, "failed",
                   G_CALLBACK(+[](WebKitPrintOperation*, GError* e, gpointer t) {
                     static_cast<TravailFichier*>(t)->erreur = message_echec_impression(e);
                   }),
                   travail);
  // "finished" follows "failed" too: the job ends there either way.
  g_signal_connect(operation, "finished",
                   G_CALLBACK(+[](WebKitPrintOperation* o, gpointer t) {
                     // The unique_ptr frees the job whatever `fin` does. The unref drops the
                     // reference from webkit_print_operation_new, so the operation lives until the
                     // job ends.
                     std::unique_ptr<TravailFichier> fini(static_cast<TravailFichier*>(t));
                     fini->fin(fini->erreur);
                     g_object_unref(o);
                   }),
                   travail);
  imprimer(operation, vue);
}

class PiloteGtk final : public Pilote {
 public:
  explicit PiloteGtk(WebKitWebView* vue) : vue_(vue) {
    // The weak pointer sets `vue_` to null when the view is finalized, which is what the null
    // checks below rely on.
    g_object_add_weak_pointer(G_OBJECT(vue_), reinterpret_cast<gpointer*>(&vue_));
  }
  ~PiloteGtk() override {
    if (vue_ != nullptr) {
      // The pointer is removed only while the view is still alive. After finalization there is no
      // object left to detach it from.
      g_object_remove_weak_pointer(G_OBJECT(vue_), reinterpret_cast<gpointer*>(&vue_));
    }
  }

  void executer(std::string corps, FinScript fin) override {
    if (vue_ == nullptr) {
      fin(echec(std::string("la vue est fermée")));
      return;
    }
    // A length of -1 means the body is NUL-terminated, and it is called with no arguments, no
    // world, no source URI and no cancellable. The callback goes on the heap because it must
    // outlive this call; `sur_resultat` takes it back.
    webkit_web_view_call_async_javascript_function(vue_, corps.c_str(), -1, nullptr, nullptr,
                                                   nullptr, nullptr, sur_resultat,
                                                   new FinScript(std::move(fin)));
  }

  void imprimer(std::string chemin, std::string papier,
                std::function<void(std::optional<std::string>)> fin) override {
    if (vue_ == nullptr) {
      fin("la vue est fermée");
      return;
    }
    imprimer_dans_fichier(vue_, chemin, papier, std::move(fin));
  }

 private:
  static void sur_resultat(GObject* vue, GAsyncResult* r, gpointer donnees) {
    // The callback is taken back here so it is freed on both the error and the success path.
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
    // The JavaScript string conversion of the value, which for an async function is the value its
    // promise resolved with. A null return becomes an empty string.
    char* texte = jsc_value_to_string(valeur);
    std::string resultat = texte != nullptr ? texte : "";
    g_free(texte);
    g_object_unref(valeur);
    (*fin)(std::move(resultat));
  }

  WebKitWebView* vue_;
};

}  // namespace

// The only way to create the backend; callers see only the abstract `Pilote`.
std::unique_ptr<Pilote> nouveau_pilote(WebKitWebView* vue) {
  return std::make_unique<PiloteGtk>(vue);
}

}  // namespace vidu::essai
