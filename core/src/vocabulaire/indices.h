// Composite scores: which subtests each index sums, its code, name and table, its range of sums.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "vocabulaire/subtests.h"

namespace vidu::vocabulaire {

// Five primary indices, the full-scale score, five additional indices.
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

// The sums an index table must hold: each of the index's subtests from the lowest to the
// highest standard score.
struct PlageSommes {
  uint32_t min = 0;
  uint32_t max = 0;
};
[[nodiscard]] constexpr PlageSommes plage_sommes(Indice i) {
  const auto n = static_cast<uint32_t>(subtests(i).size());
  return {n * static_cast<uint32_t>(NOTE_STANDARD_MIN),
          n * static_cast<uint32_t>(NOTE_STANDARD_MAX)};
}

}  // namespace vidu::vocabulaire
