/*
 * Maps a composite score to its classification and label, and to its position relative to the band
 * norms of 85 to 115.
 */
#include "vocabulaire/seuils.h"

#include <array>
#include <cstddef>

namespace vidu::vocabulaire {

Classification classification(int32_t score) {
  // Each test is an exclusive lower bound checked from the top: 130+ TresSuperieur, 120-129
  // Superieur, 110-119 MoyenSuperieur, 90-109 Moyen, 80-89 MoyenInferieur, 70-79 Limite.
  if (score > 129) return Classification::TresSuperieur;
  if (score > 119) return Classification::Superieur;
  if (score > 109) return Classification::MoyenSuperieur;
  if (score > 89) return Classification::Moyen;
  if (score > 79) return Classification::MoyenInferieur;
  if (score > 69) return Classification::Limite;
  return Classification::TresInferieur;
}

std::string_view libelle(Classification c) {
  static constexpr std::array<std::string_view, 7> LIBELLES = {
      "Très inférieur", "Limite", "Moyen inférieur", "Moyen", "Moyen supérieur", "Supérieur",
      "Très supérieur"};
  // Indexed by the enum value, so the labels must stay in Classification's declaration order.
  return LIBELLES[static_cast<std::size_t>(c)];
}

Position position(int32_t score) {
  if (score > NORMES_HAUT) return Position::Dessus;
  if (score >= NORMES_BAS) return Position::Dans;
  return Position::Dessous;
}

}  // namespace vidu::vocabulaire
