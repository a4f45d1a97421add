#include "classeur/classeur.h"

#include <set>

#include "classeur/archive.h"
#include "classeur/classeur_limites.h"
#include "classeur/erreurs.h"
#include "classeur/formats.h"
#include "commun/texte.h"

namespace vidu::outil {
namespace {

// Spreadsheets allow at most 31 characters in a sheet's name.
constexpr std::size_t LONGUEUR_NOM_MAX = 31;

std::string minuscules(std::string_view texte) {
  std::string m(texte);
  for (char& c : m) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return m;
}

std::size_t caracteres(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Why a sheet's name cannot be written, none when it can: both formats then read it back as is.
std::optional<std::string> defaut_du_nom(const std::string& nom) {
  if (nom.empty()) return "il est vide";
  if (!utf8_valide(nom)) return "il n'est pas en UTF-8";
  if (caracteres(nom) > LONGUEUR_NOM_MAX) return "il dépasse 31 caractères";
  for (const char c : nom) {
    if (static_cast<unsigned char>(c) < 0x20) return "il contient un caractère de contrôle";
    if (std::string_view(":\\/?*[]").find(c) != std::string_view::npos) {
      return std::string("il contient « ") + c + " »";
    }
  }
  if (nom.front() == '\'' || nom.back() == '\'') return "il commence ou finit par une apostrophe";
  return std::nullopt;
}

// Why a cell's text cannot be written, none when it can: tab and line feed aside, control
// characters have no place in XML 1.0.
std::optional<std::string> defaut_du_texte(const std::string& texte) {
  if (!utf8_valide(texte)) return "texte qui n'est pas en UTF-8";
  for (const char c : texte) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\n') return "caractère de contrôle";
  }
  return std::nullopt;
}

std::optional<ErreurClasseur> verifier(const Classeur& classeur) {
  std::set<std::string> noms;
  for (const Feuille& f : classeur.feuilles) {
    if (auto defaut = defaut_du_nom(f.nom)) {
      return erreur_classeur(Refus::NomDeFeuilleInvalide, {.feuille = f.nom, .detail = *defaut});
    }
    if (!noms.insert(minuscules(f.nom)).second) {
      return erreur_classeur(Refus::NomDeFeuilleEnDouble, {.feuille = f.nom});
    }
    for (std::size_t l = 0; l < f.lignes.size(); ++l) {
      for (std::size_t c = 0; c < f.lignes[l].size(); ++c) {
        if (auto defaut = defaut_du_texte(f.lignes[l][c].texte)) {
          return erreur_classeur(
              Refus::CaractereInterdit,
              {.feuille = f.nom, .cellule = reference_cellule(l, c), .detail = *defaut});
        }
      }
    }
  }
  return std::nullopt;
}

// An .xlsx saved with a password is no longer a zip archive but a compound file holding the
// encrypted package.
bool xlsx_chiffre(std::string_view octets) {
  using namespace std::string_view_literals;
  constexpr auto FICHIER_COMPOSE = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;
  // The stream's name as the compound file's directory writes it, in UTF-16LE.
  constexpr auto PAQUET = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0"sv;
  return octets.starts_with(FICHIER_COMPOSE) && octets.find(PAQUET) != std::string_view::npos;
}

}  // namespace

std::optional<Format> format_selon_extension(std::string_view chemin) {
  const std::string nom = minuscules(chemin);
  if (nom.ends_with(".ods")) return Format::Ods;
  if (nom.ends_with(".xlsx")) return Format::Xlsx;
  return std::nullopt;
}

Resultat<Classeur, ErreurClasseur> lire_classeur(std::string_view octets, Format format) {
  if (octets.size() > TAILLE_FICHIER_MAX) return echec(erreur_classeur(Refus::FichierTropGrand));
  if (xlsx_chiffre(octets)) return echec(erreur_classeur(Refus::ProtegeParMotDePasse));
  auto archive = ArchiveLue::ouvrir(octets);
  if (!archive) return echec(std::move(archive).erreur());
  return format == Format::Ods ? lire_ods(*archive) : lire_xlsx(*archive);
}

Resultat<std::string, ErreurClasseur> ecrire_classeur(const Classeur& classeur, Format format) {
  if (auto e = verifier(classeur)) return echec(std::move(*e));
  return format == Format::Ods ? ecrire_ods(classeur) : ecrire_xlsx(classeur);
}

}  // namespace vidu::outil
