// Conformance of the norms reader and of number writing with the shared corpus of cases: every
// line of lecture-normes.jsonl and nombres.jsonl, read at run time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "json/analyse.h"
#include "json/nombres.h"
#include "normes/decodeur.h"

namespace vidu {
namespace {

// One line of a corpus file. `genre` stays empty when the line has no "kind".
struct Cas {
  std::string id;
  std::string genre;  // nombres.jsonl only
  std::string entree;
  std::string attendu;
};

std::string chemin(const char* variable, const char* fichier) {
  // A non-empty environment variable overrides the default path, which is built from
  // `VIDU_RACINE`. An empty value is ignored.
  if (const char* valeur = std::getenv(variable); valeur != nullptr && *valeur != '\0') return valeur;
  return std::string(VIDU_RACINE) + "/../shared/conformance/" + fichier;
}

// Returns a pointer into `objet`. It is null when the value is not an object, the field is absent,
// or the field is not a string. When a name repeats, the first member wins.
const std::string* texte_du_champ(const json::Valeur& objet, std::string_view nom) {
  const auto* membres = std::get_if<json::Valeur::Objet>(&objet.v);
  if (membres == nullptr) return nullptr;
  for (const auto& membre : *membres) {
    if (membre.cle == nom) return std::get_if<std::string>(&membre.valeur.v);
  }
  return nullptr;
}

// Every case of the file; a line that is not a case object fails the test with its number.
std::vector<Cas> lire_cas(const std::string& fichier) {
  std::ifstream flux(fichier);
  // `EXPECT` rather than `ASSERT` here, so an unreadable file returns an empty list, and the
  // caller's `ASSERT_FALSE(cas.empty())` then stops the test.
  EXPECT_TRUE(flux.good()) << "corpus introuvable : " << fichier;
  std::vector<Cas> cas;
  std::string ligne;
  // Blank lines are skipped but still counted, so `numero` matches the file's line numbers.
  for (int numero = 1; std::getline(flux, ligne); ++numero) {
    if (ligne.empty()) continue;
    const auto valeur = json::analyser(ligne);
    if (!valeur) {
      ADD_FAILURE() << fichier << " ligne " << numero << " : " << valeur.erreur();
      continue;
    }
    const auto* id = texte_du_champ(*valeur, "id");
    const auto* entree = texte_du_champ(*valeur, "input");
    const auto* attendu = texte_du_champ(*valeur, "expected");
    const auto* genre = texte_du_champ(*valeur, "kind");
    // "kind" is optional. The other three fields must all be strings.
    if (id == nullptr || entree == nullptr || attendu == nullptr) {
      ADD_FAILURE() << fichier << " ligne " << numero << " : champ manquant";
      continue;
    }
    cas.push_back({*id, genre != nullptr ? *genre : "", *entree, *attendu});
  }
  return cas;
}

TEST(conformite, lecture_des_normes) {
  const auto cas = lire_cas(chemin("VIDU_CONFORMITE_NORMES", "lecture-normes.jsonl"));
  ASSERT_FALSE(cas.empty());
  size_t reussis = 0;
  for (const auto& c : cas) {
    const auto resultat = normes::decoder_normes(c.entree);
    // Success is compared as the text "ok", and a failure as the decoder's error text.
    const std::string obtenu = resultat ? "ok" : resultat.erreur();
    if (obtenu == c.attendu) {
      ++reussis;
    } else {
      ADD_FAILURE() << c.id << "\n  attendu : " << c.attendu << "\n  obtenu  : " << obtenu;
    }
  }
  // A pass count is printed even when cases fail, alongside the individual failures.
  std::printf("lecture-normes.jsonl : %zu / %zu\n", reussis, cas.size());
}

TEST(conformite, ecriture_des_nombres) {
  const auto cas = lire_cas(chemin("VIDU_CONFORMITE_NOMBRES", "nombres.jsonl"));
  ASSERT_FALSE(cas.empty());
  size_t reussis = 0;
  for (const auto& c : cas) {
    std::string obtenu;
    // Each kind of case tests a different writer, and an unknown kind is a failure of its own.
    if (c.genre == "json-number") {
      obtenu = json::texte_nombre_json(c.entree);
    } else if (c.genre == "f64-display") {
      obtenu = json::ecrire_f64(json::valeur_nombre_json(c.entree));
    } else {
      ADD_FAILURE() << c.id << " : genre inconnu « " << c.genre << " »";
      continue;
    }
    if (obtenu == c.attendu) {
      ++reussis;
    } else {
      ADD_FAILURE() << c.id << " (" << c.genre << ")\n  attendu : " << c.attendu
                    << "\n  obtenu  : " << obtenu;
    }
  }
  std::printf("nombres.jsonl : %zu / %zu\n", reussis, cas.size());
}

}  // namespace
}  // namespace vidu
