/*
 * Places read cells into a sheet's rows while one Remplissage keeps running totals of text bytes,
 * cells and sheets across all calls on it, refusing any total past the limits of
 * classeur_limites.h. The free helpers grow a cell's text within TEXTE_CELLULE_MAX and build the
 * error for a text past it.
 */
#include "classeur/remplissage.h"

#include "classeur/classeur_limites.h"
#include "classeur/erreurs.h"

namespace vidu::outil {

std::optional<ErreurClasseur> Remplissage::placer(Feuille& feuille, std::uint64_t ligne,
                                                  std::uint64_t colonne, Cellule cellule) {
  if (ligne >= LIGNES_MAX) return erreur_classeur(Refus::TropDeLignes, {.feuille = feuille.nom});
  if (colonne >= COLONNES_MAX) {
    return erreur_classeur(Refus::TropDeColonnes, {.feuille = feuille.nom});
  }
  if (cellule.texte.size() > TEXTE_CELLULE_MAX) return texte_trop_long(feuille, ligne, colonne);
  // Bytes and cells add up over every call on this object, whatever the sheet.
  octets_ += cellule.texte.size();
  if (octets_ > TEXTE_TOTAL_MAX) return erreur_classeur(Refus::TexteTotalTropLong);
  const auto l = static_cast<std::size_t>(ligne);
  const auto c = static_cast<std::size_t>(colonne);
  if (feuille.lignes.size() <= l) feuille.lignes.resize(l + 1);
  auto& cellules = feuille.lignes[l];
  if (cellules.size() <= c) {
    // Counts every slot the resize adds, the empty ones included: placing at column 4 of an empty
    // row counts 5 cells.
    cellules_ += c + 1 - cellules.size();
    if (cellules_ > CELLULES_MAX) return erreur_classeur(Refus::TropDeCellules);
    cellules.resize(c + 1);
  }
  // The style is reset to Normal whatever the caller set in `cellule`.
  cellule.style = Style::Normal;
  cellules[c] = std::move(cellule);
  return std::nullopt;
}

std::optional<ErreurClasseur> Remplissage::compter_feuille() {
  if (++feuilles_ > FEUILLES_MAX) return erreur_classeur(Refus::TropDeFeuilles);
  return std::nullopt;
}

bool ajouter_borne(std::string& texte, std::string_view morceau) {
  // The bound is compared by subtraction so that the sum never overflows. This needs `texte` to
  // hold at most TEXTE_CELLULE_MAX bytes already.
  if (morceau.size() > TEXTE_CELLULE_MAX - texte.size()) return false;
  texte += morceau;
  return true;
}

bool repeter_borne(std::string& texte, std::uint64_t n, char c) {
  // `n` is checked before the cast to size_t, so the cast cannot truncate a huge count.
  if (n > TEXTE_CELLULE_MAX - texte.size()) return false;
  texte.append(static_cast<std::size_t>(n), c);
  return true;
}

// Names the cell in A1 notation, so (0, 27) is cited as "AB1".
ErreurClasseur texte_trop_long(const Feuille& feuille, std::uint64_t ligne, std::uint64_t colonne) {
  return erreur_classeur(Refus::TexteTropLong,
                         {.feuille = feuille.nom,
                          .cellule = reference_cellule(static_cast<std::size_t>(ligne),
                                                       static_cast<std::size_t>(colonne))});
}

}  // namespace vidu::outil
