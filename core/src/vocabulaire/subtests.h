// The fifteen subtests, their highest raw scores, and the range of a standard score.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vidu::vocabulaire {

// The fifteen subtests, in the order of every loop and every list shown.
enum class Subtest : uint8_t { CU, SI, MA, MC, CO, VO, BA, PV, MI, SY, IN, LC, BR, CP, AR };

inline constexpr std::size_t NB_SUBTESTS = 15;

struct InfoSubtest {
  Subtest subtest;
  std::string_view code;
  std::string_view nom;
  int32_t brute_max;  // highest raw score, whatever the age
};

inline constexpr std::array<InfoSubtest, NB_SUBTESTS> SUBTESTS = {{
    {Subtest::CU, "CU", "Cubes", 58},
    {Subtest::SI, "SI", "Similitudes", 46},
    {Subtest::MA, "MA", "Matrices", 32},
    {Subtest::MC, "MC", "Mémoire des chiffres", 54},
    {Subtest::CO, "CO", "Code", 117},
    {Subtest::VO, "VO", "Vocabulaire", 54},
    {Subtest::BA, "BA", "Balances", 34},
    {Subtest::PV, "PV", "Puzzles visuels", 29},
    {Subtest::MI, "MI", "Mémoire des images", 49},
    {Subtest::SY, "SY", "Symboles", 60},
    {Subtest::IN, "IN", "Information", 31},
    {Subtest::LC, "LC", "Séquence lettres-chiffres", 30},
    {Subtest::BR, "BR", "Barrage", 128},
    {Subtest::CP, "CP", "Compréhension", 38},
    {Subtest::AR, "AR", "Arithmétique", 34},
}};

// Position of the subtest in the fixed order, from 0.
[[nodiscard]] constexpr std::size_t rang(Subtest s) { return static_cast<std::size_t>(s); }
[[nodiscard]] constexpr const InfoSubtest& info(Subtest s) { return SUBTESTS[rang(s)]; }
[[nodiscard]] constexpr std::string_view code(Subtest s) { return info(s).code; }
[[nodiscard]] constexpr std::string_view nom(Subtest s) { return info(s).nom; }
[[nodiscard]] constexpr int32_t brute_max(Subtest s) { return info(s).brute_max; }

// The subtest whose code is exactly `texte` (case-sensitive, no trimming), or none.
[[nodiscard]] std::optional<Subtest> subtest_par_code(std::string_view texte);

// A raw score runs from 0 to the subtest's `brute_max`; a standard score from 1 to 19.
inline constexpr int32_t BRUTE_MIN = 0;
inline constexpr int32_t NOTE_STANDARD_MIN = 1;
inline constexpr int32_t NOTE_STANDARD_MAX = 19;

// True when `note` lies within the standard-score range.
[[nodiscard]] constexpr bool est_note_standard(int64_t note) {
  return note >= NOTE_STANDARD_MIN && note <= NOTE_STANDARD_MAX;
}

}  // namespace vidu::vocabulaire
