// The results' two tables and QIT paragraph as texts: the results tab draws them, the report
// draws, prints and exports the same cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculs/resultats.h"
#include "document/document.h"

namespace vidu::app {

// The primary indices: seven columns, one row per index in the order ICV, IVS, IRF, IMT, IVT.
[[nodiscard]] document::Tableau tableau_primaires(const calculs::Resultats& r);

// The additional indices: five columns, one row per index in the order IRQ, IMTA, INV, IAG, ICC.
[[nodiscard]] document::Tableau tableau_additionnels(const calculs::Resultats& r);

// The QIT's line: "QIT ", the score in bold, then classification, percentile, interval and sum.
// None without a QIT.
[[nodiscard]] std::optional<document::Paragraphe> paragraphe_qit(const calculs::Resultats& r);

// "Somme mise au prorata par la table A.8 : {subtest} manque." when the QIT is prorated.
[[nodiscard]] std::optional<std::string> mention_prorata(const calculs::Resultats& r);

// What the results say without a QIT, and without norms, each as one line.
inline constexpr std::string_view QIT_NON_CALCULABLE =
    "QIT non calculable : plus d'un subtest de l'Échelle Totale manque, et le manuel ne prévoit "
    "la mise au prorata que pour un seul.";
inline constexpr std::string_view SANS_NORMES =
    "Aucun indice ne peut être calculé sans les tables du manuel. Importez votre fichier de "
    "normes pour que cet onglet se remplisse.";

}  // namespace vidu::app
