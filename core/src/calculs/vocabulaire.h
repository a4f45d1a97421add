// The test's fixed vocabulary: subtests, indices, classification labels, significance levels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vidu::calculs {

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

// Composite scores: five primary indices, the full-scale score, five additional indices.
enum class Indice : uint8_t { ICV, IVS, IRF, IMT, IVT, QIT, IRQ, IMTA, INV, IAG, ICC };

struct InfoIndice {
  Indice indice;
  std::string_view code;
  std::string_view nom;
  std::string_view table;              // "C.1"… for additional indices, empty otherwise
  std::span<const Subtest> subtests;   // summed, in this order
};

namespace detail {
using S = Subtest;
inline constexpr std::array<Subtest, 2> ICV{S::SI, S::VO};
inline constexpr std::array<Subtest, 2> IVS{S::CU, S::PV};
inline constexpr std::array<Subtest, 2> IRF{S::MA, S::BA};
inline constexpr std::array<Subtest, 2> IMT{S::MC, S::MI};
inline constexpr std::array<Subtest, 2> IVT{S::CO, S::SY};
inline constexpr std::array<Subtest, 7> QIT{S::CU, S::SI, S::MA, S::MC, S::CO, S::VO, S::BA};
inline constexpr std::array<Subtest, 2> IRQ{S::BA, S::AR};
inline constexpr std::array<Subtest, 2> IMTA{S::MC, S::LC};
inline constexpr std::array<Subtest, 6> INV{S::CU, S::MA, S::BA, S::PV, S::MI, S::CO};
inline constexpr std::array<Subtest, 5> IAG{S::SI, S::VO, S::CU, S::MA, S::BA};
inline constexpr std::array<Subtest, 4> ICC{S::MC, S::MI, S::CO, S::SY};
}  // namespace detail

inline constexpr std::array<InfoIndice, 11> INDICES = {{
    {Indice::ICV, "ICV", "Compréhension Verbale", "", detail::ICV},
    {Indice::IVS, "IVS", "Visuo-Spatial", "", detail::IVS},
    {Indice::IRF, "IRF", "Raisonnement Fluide", "", detail::IRF},
    {Indice::IMT, "IMT", "Mémoire de Travail", "", detail::IMT},
    {Indice::IVT, "IVT", "Vitesse de Traitement", "", detail::IVT},
    {Indice::QIT, "QIT", "Échelle Totale", "", detail::QIT},
    {Indice::IRQ, "IRQ", "Raisonnement Quantitatif", "C.1", detail::IRQ},
    {Indice::IMTA, "IMTA", "Mémoire de Travail Auditive", "C.2", detail::IMTA},
    {Indice::INV, "INV", "Non Verbal", "C.3", detail::INV},
    {Indice::IAG, "IAG", "Aptitude Générale", "C.4", detail::IAG},
    {Indice::ICC, "ICC", "Compétence Cognitive", "C.5", detail::ICC},
}};

inline constexpr std::array<Indice, 5> INDICES_PRIMAIRES = {Indice::ICV, Indice::IVS, Indice::IRF,
                                                             Indice::IMT, Indice::IVT};
inline constexpr std::array<Indice, 5> INDICES_ADDITIONNELS = {Indice::IRQ, Indice::IMTA, Indice::INV,
                                                                Indice::IAG, Indice::ICC};
// The seven subtests of the full scale, in the order CU SI MA MC CO VO BA.
inline constexpr std::span<const Subtest> SUBTESTS_QIT = detail::QIT;

[[nodiscard]] constexpr const InfoIndice& info(Indice i) { return INDICES[static_cast<std::size_t>(i)]; }
[[nodiscard]] constexpr std::string_view code(Indice i) { return info(i).code; }
[[nodiscard]] constexpr std::string_view nom(Indice i) { return info(i).nom; }
[[nodiscard]] constexpr std::string_view table(Indice i) { return info(i).table; }
[[nodiscard]] constexpr std::span<const Subtest> subtests(Indice i) { return info(i).subtests; }

// True when `s` is summed into `i` (membership is read off the compositions above).
[[nodiscard]] bool entre_dans(Subtest s, Indice i);

// Seven labels qualifying a composite score.
enum class Classification : uint8_t {
  TresInferieur, Limite, MoyenInferieur, Moyen, MoyenSuperieur, Superieur, TresSuperieur
};

[[nodiscard]] Classification classification(int32_t score);
[[nodiscard]] std::string_view libelle(Classification c);

// Level reached by a difference from the mean of the index scores, 0 ("non") to 4 ("p<.01").
enum class Significativite : uint8_t { Non = 0, P15 = 1, P10 = 2, P05 = 3, P01 = 4 };

[[nodiscard]] std::string_view texte(Significativite s);

// Where a score places the child with respect to the norms of the band.
enum class Position : uint8_t { Dessous, Dans, Dessus };

// Below up to 84, within 85 to 115, above from 116.
[[nodiscard]] Position position(int32_t score);

}  // namespace vidu::calculs
