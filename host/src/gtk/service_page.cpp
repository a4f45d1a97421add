/*
 * Answers the custom scheme's requests from the page's embedded, gzip-compressed files.
 * enregistrer_schema registers servir with the PageEmbarquee as user data and marks the scheme
 * secure and CORS-enabled. For each request, servir checks the host and looks the path up with
 * trouver_fichier. A miss fails the request with a not-found error through refuser. A hit is
 * streamed out decompressed on the fly, with its content type, the page's Content-Security-Policy
 * and nosniff.
 */
#include "gtk/service_page.h"

#include <gio/gio.h>

#include <memory>
#include <string>

#include "gtk/compat.h"
#include "gtk/objet.h"
#include "recherche_fichier.h"

namespace vidu::hote {
namespace {

void refuser(WebKitURISchemeRequest* requete, const char* chemin) {
  Erreur e;
  g_set_error(e.sortie(), G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s ne fait pas partie de la page",
              chemin);
  // The error stays owned by Erreur and is cleared when the function returns.
  webkit_uri_scheme_request_finish_error(requete, const_cast<GError*>(e.get()));
}

void servir(WebKitURISchemeRequest* requete, gpointer donnees) {
  const auto& page = *static_cast<const PageEmbarquee*>(donnees);
  const char* chemin = webkit_uri_scheme_request_get_path(requete);
  const char* uri = webkit_uri_scheme_request_get_uri(requete);
  // Only vidu://localhost/… is the page's origin.
  const std::unique_ptr<GUri, decltype(&g_uri_unref)> u(
      g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr), &g_uri_unref);
  // A URI that does not parse or has no host is refused like a wrong host, so any other host under
  // the scheme gets "not found".
  const bool bon_hote =
      u != nullptr && g_uri_get_host(u.get()) != nullptr && g_uri_get_host(u.get()) == HOTE;
  const FichierEmbarque* f =
      bon_hote && chemin != nullptr ? trouver_fichier(page, chemin) : nullptr;
  if (f == nullptr) {
    refuser(requete, chemin != nullptr ? chemin : "");
    return;
  }
  // The bytes live in the program for its whole life: no copy, nothing to free.
  auto compresse = Ref<GInputStream>::adopter(g_memory_input_stream_new_from_data(
      f->gzip.data(), static_cast<gssize>(f->gzip.size()), nullptr));
  auto decompresseur =
      Ref<GZlibDecompressor>::adopter(g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP));
  // The converter stream reads the compressed bytes through the decompressor, so WebKit receives
  // decompressed content and no decompressed copy is kept in memory.
  auto flux = Ref<GInputStream>::adopter(
      g_converter_input_stream_new(compresse.get(), G_CONVERTER(decompresseur.get())));
  auto reponse = Ref<WebKitURISchemeResponse>::adopter(
      webkit_uri_scheme_response_new(flux.get(), static_cast<gint64>(f->taille)));
  webkit_uri_scheme_response_set_status(reponse.get(), 200, "OK");
  // Copied into std::string so that a NUL-terminated string can be passed to the C calls; the
  // policy below is copied for the same reason.
  const std::string type(f->type_contenu);
  webkit_uri_scheme_response_set_content_type(reponse.get(), type.c_str());
  SoupMessageHeaders* entetes = compat::nouvelles_entetes_reponse();
  const std::string politique(page.politique);
  soup_message_headers_append(entetes, "Content-Security-Policy", politique.c_str());
  soup_message_headers_append(entetes, "Content-Type", type.c_str());
  // The Content-Type header repeats the response's type, and nosniff keeps the view from guessing
  // another.
  soup_message_headers_append(entetes, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(reponse.get(), entetes);
  webkit_uri_scheme_request_finish_with_response(requete, reponse.get());
}

}  // namespace

void enregistrer_schema(WebKitWebContext* contexte, const PageEmbarquee& page) {
  const std::string schema(SCHEMA);
  // servir only reads the page, so the const_cast merely fits the gpointer user data. No destroy
  // notify is given because the page outlives the context.
  webkit_web_context_register_uri_scheme(contexte, schema.c_str(), servir,
                                         const_cast<PageEmbarquee*>(&page), nullptr);
  WebKitSecurityManager* securite = webkit_web_context_get_security_manager(contexte);
  // Secure: local storage and the other secure-context features work for the page.
  webkit_security_manager_register_uri_scheme_as_secure(securite, schema.c_str());
  // CORS-enabled: the module script and the compiled module are fetched in CORS mode.
  webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, schema.c_str());
}

}  // namespace vidu::hote
