/*
 * Decides which download URIs are the page's own blobs, and builds the French sentences shown
 * about a failed or replacing export.
 */
#include "telechargement_page.h"

#include "recherche_fichier.h"

namespace vidu::hote {

bool blob_de_la_page(std::string_view uri) {
  constexpr std::string_view BLOB = "blob:";
  if (!uri.starts_with(BLOB)) return false;
  uri.remove_prefix(BLOB.size());
  if (!uri.starts_with(SCHEMA)) return false;
  uri.remove_prefix(SCHEMA.size());
  if (!uri.starts_with("://")) return false;
  uri.remove_prefix(3);
  if (!uri.starts_with(HOTE)) return false;
  uri.remove_prefix(HOTE.size());
  // The origin ends there: a longer host name or a port is another origin.
  return uri.size() > 1 && uri.front() == '/';
}

std::string message_echec_enregistrement(std::string_view raison) {
  std::string m = "Le compte-rendu n'a pas pu être enregistré : ";
  // An empty reason reads "raison inconnue", so the sentence never ends on its colon.
  m += raison.empty() ? std::string_view("raison inconnue") : raison;
  return m;
}

std::string question_remplacement(std::string_view nom) {
  std::string m = "Un fichier nommé « ";
  m += nom;
  m += " » existe déjà. Voulez-vous le remplacer ?";
  return m;
}

std::string detail_remplacement(std::string_view dossier) {
  std::string m = "Le fichier existe déjà dans « ";
  m += dossier;
  m += " ». Le remplacer écrasera son contenu.";
  return m;
}

}  // namespace vidu::hote
