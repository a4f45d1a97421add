/*
 * Builds the French message of an ErreurClasseur from a Refus and its Precisions. erreur_classeur
 * hands both to message, which holds one sentence per reason and fills in the part, sheet, cell,
 * detail or byte offset that reason uses. Where the reason is a bound, message also adds the limit
 * from classeur_limites.h. Byte sizes pass through taille and counts through nombre, so the limits
 * print in French usage, and part and sheet names are set between guillemets.
 */
#include "classeur/erreurs.h"

#include "classeur/classeur_limites.h"

namespace vidu::outil {
namespace {

// A size as a French text names it: "16 Mio" for whole mebibytes, else the digits.
std::string taille(std::size_t octets) {
  // Any exact multiple of 2^20 prints as mebibytes: 16 << 20 gives « 16 Mio » and 32 << 20 gives «
  // 32 Mio »; zero is a multiple too and prints « 0 Mio ».
  if (octets % (std::size_t{1} << 20) == 0) return std::to_string(octets >> 20) + " Mio";
  // Any other size prints its exact digits, with no grouping: 1000 gives « 1000 octets ».
  return std::to_string(octets) + " octets";
}

// A count with a narrow no-break space between groups of three digits: "1 000 000".
std::string nombre(std::size_t n) {
  std::string chiffres = std::to_string(n);
  std::string texte;
  for (std::size_t i = 0; i < chiffres.size(); ++i) {
    // A separator goes before digit i when the digits from i to the end number a multiple of
    // three, and never before the first digit. For "1000000" (7 digits), that happens at i = 1 (6
    // left) and i = 4 (3 left), giving 1 000 000; "200" gets none.
    if (i > 0 && (chiffres.size() - i) % 3 == 0) texte += "\u202f";
    texte += chiffres[i];
  }
  return texte;
}

// Plain spaces sit inside the marks, as the tests' expected messages spell them: « content.xml ».
std::string guillemets(const std::string& texte) { return "« " + texte + " »"; }

// Fields that a reason does not use are ignored, and an empty field a reason does use is inserted
// as is, leaving the quotes or parentheses around nothing.
std::string message(Refus refus, const Precisions& p) {
  switch (refus) {
    case Refus::FichierTropGrand:
      return "Le fichier dépasse " + taille(TAILLE_FICHIER_MAX) +
             ", la taille admise d'un classeur.";
    case Refus::FichierVide: return "Ce fichier est vide.";
    case Refus::MemoireInsuffisante: return "La mémoire manque pour lire ce classeur.";
    case Refus::PasUneArchive:
      return "Ce fichier n'est pas un classeur : ce n'est pas une archive zip.";
    case Refus::ProtegeParMotDePasse:
      return "Ce classeur est protégé par un mot de passe : ouvrez-le dans le tableur, "
             "enregistrez-en une copie sans mot de passe et convertissez cette copie.";
    case Refus::ArchiveAbimee:
      // The free detail goes in parentheses, for example « son répertoire central est illisible »
      // for a truncated file.
      return "Ce fichier est une archive zip abîmée ou tronquée (" + p.detail + ").";
    case Refus::TropDElements:
      // The count is grouped by nombre, so a bound of 1000 reads « 1 000 ».
      return "L'archive compte plus de " + nombre(ELEMENTS_ARCHIVE_MAX) +
             " éléments, le nombre admis dans un classeur.";
    case Refus::PartieManquante:
      return "Le classeur ne contient pas la partie " + guillemets(p.partie) + " : " + p.detail +
             ".";
    case Refus::PartieTropGrande:
      return "La partie " + guillemets(p.partie) + " dépasse, une fois décompressée, " +
             taille(TAILLE_PARTIE_MAX) + ", la taille admise d'une partie.";
    case Refus::PartiesTropGrandes:
      return "Les parties du classeur dépassent, une fois décompressées, " +
             taille(TAILLE_PARTIES_MAX) + " en tout, la taille admise.";
    case Refus::PartieIllisible:
      return "La partie " + guillemets(p.partie) + " ne peut pas être décompressée (" + p.detail +
             ").";
    case Refus::XmlMalForme:
      return "La partie " + guillemets(p.partie) + " n'est pas du XML bien formé (" + p.detail +
             (p.position ? ", octet " + std::to_string(*p.position) : "") + ").";
    case Refus::XmlDeclarationDeType:
      return "La partie " + guillemets(p.partie) +
             " contient une déclaration de type de document (DOCTYPE), refusée dans un classeur.";
    case Refus::Utf8Invalide:
      return "La partie " + guillemets(p.partie) + " contient un texte qui n'est pas de l'UTF-8.";
    case Refus::StructureInvalide:
      return "La partie " + guillemets(p.partie) + " est incohérente : " + p.detail + ".";
    case Refus::TropDeFeuilles:
      return "Le classeur compte plus de " + nombre(FEUILLES_MAX) + " feuilles, le nombre admis.";
    case Refus::TropDeLignes:
      return "La feuille " + guillemets(p.feuille) + " a du contenu au-delà de la ligne " +
             nombre(LIGNES_MAX) + ", la dernière admise.";
    case Refus::TropDeColonnes:
      return "La feuille " + guillemets(p.feuille) + " a du contenu au-delà de la colonne " +
             nombre(COLONNES_MAX) + ", la dernière admise.";
    case Refus::TropDeCellules:
      return "Le classeur compte plus de " + nombre(CELLULES_MAX) + " cellules, le nombre admis.";
    case Refus::TexteTropLong:
      return "La cellule " + p.cellule + " de la feuille " + guillemets(p.feuille) +
             " contient plus de " + nombre(TEXTE_CELLULE_MAX) +
             " octets de texte, la longueur admise.";
    case Refus::TexteTotalTropLong:
      return "Les textes du classeur dépassent " + taille(TEXTE_TOTAL_MAX) +
             " en tout, la taille admise.";
    case Refus::TropDeFusions:
      return "La feuille " + guillemets(p.feuille) + " compte plus de " + nombre(FUSIONS_MAX) +
             " plages de cellules fusionnées, le nombre admis.";
    case Refus::NomDeFeuilleInvalide:
      return "Le nom de feuille " + guillemets(p.feuille) + " n'est pas admis : " + p.detail + ".";
    case Refus::NomDeFeuilleEnDouble:
      return "Deux feuilles portent le nom " + guillemets(p.feuille) + ".";
    case Refus::CaractereInterdit:
      return "La cellule " + p.cellule + " de la feuille " + guillemets(p.feuille) +
             " contient un caractère qu'un classeur ne peut pas contenir (" + p.detail + ").";
    case Refus::EcritureImpossible:
      return "Le classeur n'a pas pu être composé (" + p.detail + ").";
  }
  // Reached only by a value outside the listed enumerators, which yields an empty message.
  return {};
}

}  // namespace

// precisions defaults to an empty Precisions in the declaration, for the reasons that name
// nothing.
ErreurClasseur erreur_classeur(Refus refus, const Precisions& precisions) {
  // The worded message is the only value given to the ErreurClasseur, and it is what callers and
  // tests read back as .message.
  return ErreurClasseur{message(refus, precisions)};
}

}  // namespace vidu::outil
