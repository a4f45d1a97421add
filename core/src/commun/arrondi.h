// Rounding to the nearest integer with halves away from zero.
#pragma once

#include <cmath>

namespace vidu {

// 2.5 → 3, -2.5 → -3, 97.5 → 98.
[[nodiscard]] inline double arrondir(double x) { return std::round(x); }

// Rounded to one decimal, halves away from zero: 100.666… → 100.7, -0.666… → -0.7.
[[nodiscard]] inline double arrondir_au_dixieme(double x) { return std::round(x * 10.0) / 10.0; }

}  // namespace vidu
