// The 33 four-month norm bands from 6:0 to 16:11 and their labels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vidu::vocabulaire {

inline constexpr int32_t NB_TRANCHES = 33;

inline constexpr std::array<std::string_view, NB_TRANCHES> LIBELLES_TRANCHES = {
    "6:0-6:3",    "6:4-6:7",    "6:8-6:11",   "7:0-7:3",    "7:4-7:7",    "7:8-7:11",
    "8:0-8:3",    "8:4-8:7",    "8:8-8:11",   "9:0-9:3",    "9:4-9:7",    "9:8-9:11",
    "10:0-10:3",  "10:4-10:7",  "10:8-10:11", "11:0-11:3",  "11:4-11:7",  "11:8-11:11",
    "12:0-12:3",  "12:4-12:7",  "12:8-12:11", "13:0-13:3",  "13:4-13:7",  "13:8-13:11",
    "14:0-14:3",  "14:4-14:7",  "14:8-14:11", "15:0-15:3",  "15:4-15:7",  "15:8-15:11",
    "16:0-16:3",  "16:4-16:7",  "16:8-16:11"};

// Bands before 8 years: the first six, where CO and SY use their shorter form.
inline constexpr int32_t TRANCHES_AVANT_8_ANS = 6;

// One of the 33 bands, numbered 0 to 32; band n covers total ages 72 + 4n to 75 + 4n months.
struct Tranche {
  int32_t numero = 0;
  [[nodiscard]] std::string_view libelle() const {
    return LIBELLES_TRANCHES[static_cast<std::size_t>(numero)];
  }
  friend bool operator==(const Tranche&, const Tranche&) = default;
};

}  // namespace vidu::vocabulaire
