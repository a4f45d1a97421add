// Clinical thresholds on composite scores: classification (with the labels the situation text
// writes), position within the norms, significance of a difference, spread of a profile.
#pragma once

#include <cstdint>
#include <string_view>

namespace vidu::vocabulaire {

// Seven labels qualifying a composite score.
enum class Classification : uint8_t {
  TresInferieur, Limite, MoyenInferieur, Moyen, MoyenSuperieur, Superieur, TresSuperieur
};

[[nodiscard]] Classification classification(int32_t score);
[[nodiscard]] std::string_view libelle(Classification c);

// Level reached by a difference from the mean of the index scores, 0 ("non") to 4 ("p<.01").
enum class Significativite : uint8_t { Non = 0, P15 = 1, P10 = 2, P05 = 3, P01 = 4 };

// The norms of the band: composite scores from 85 to 115.
inline constexpr int32_t NORMES_BAS = 85;
inline constexpr int32_t NORMES_HAUT = 115;

// Where a score places the child with respect to the norms of the band.
enum class Position : uint8_t { Dessous, Dans, Dessus };

// Below up to 84, within 85 to 115, above from 116.
[[nodiscard]] Position position(int32_t score);

// Index scores spreading over more than 22 points: the profile is dispersed.
inline constexpr int32_t ECART_DISPERSION = 22;
// Index scores spreading over 15 points or more: the profile is heterogeneous.
inline constexpr int32_t ECART_HETEROGENE = 15;

}  // namespace vidu::vocabulaire
