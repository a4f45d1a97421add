// Wording of every integrity message of the norms checks, one function per message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "normes/normes.h"

namespace vidu::normes::messages {

// Table A.1: {code} is a subtest code, {bande} a band key as the file writes it.
[[nodiscard]] std::string subtest_absent(std::string_view code);
[[nodiscard]] std::string tranche_vide(std::string_view code, std::string_view bande);
[[nodiscard]] std::string debut_non_nul(std::string_view code, std::string_view bande,
                                        int32_t brute_min);
[[nodiscard]] std::string plage_inversee(std::string_view code, std::string_view bande,
                                         int32_t brute_min, int32_t brute_max);
[[nodiscard]] std::string note_hors_bornes(std::string_view code, std::string_view bande,
                                           int32_t note);
[[nodiscard]] std::string trou_ou_chevauchement(std::string_view code, std::string_view bande,
                                                int32_t max_precedent, int32_t brute_min);
[[nodiscard]] std::string note_non_croissante(std::string_view code, std::string_view bande,
                                              int32_t precedente, int32_t note);
[[nodiscard]] std::string plafond_trop_haut(std::string_view code, std::string_view bande,
                                            int32_t plafond, int32_t maximum);
[[nodiscard]] std::string plafonds_multiples(std::string_view code,
                                             const std::vector<int32_t>& plafonds,
                                             std::size_t attendus);
[[nodiscard]] std::string changement_de_forme(std::string_view code, std::string_view bande,
                                              int32_t plafond, int32_t attendu);

// Index tables (A.2 to A.6, A.7, C.1 to C.5), each message opened by the table's prefix.
[[nodiscard]] std::string cle_non_numerique(std::string_view prefixe, std::string_view cle);
[[nodiscard]] std::string ic90_sans_indice(std::string_view prefixe, uint32_t somme,
                                           const Intervalle& ic90, int32_t indice);
[[nodiscard]] std::string ic95_trop_etroit(std::string_view prefixe, uint32_t somme,
                                           const Intervalle& ic95, const Intervalle& ic90);
// `trouvees` holds the smallest and largest sums found, or nothing when no key is a sum.
[[nodiscard]] std::string sommes_hors_plage(std::string_view prefixe,
                                            std::optional<std::pair<uint32_t, uint32_t>> trouvees,
                                            uint32_t somme_min, uint32_t somme_max);
[[nodiscard]] std::string indice_decroissant(std::string_view prefixe, uint32_t somme,
                                             int32_t indice, int32_t precedent);

// Tables A.2 to A.6.
[[nodiscard]] std::string indice_primaire_absent(std::string_view code);

// Table A.8.
[[nodiscard]] std::string cle_a8_non_numerique(std::string_view cle);
[[nodiscard]] std::string regle_sept_sixiemes(std::string_view cle, int32_t valeur,
                                              int32_t attendu);

// Tables C.1 to C.5.
[[nodiscard]] std::string indice_additionnel_absent(std::string_view code);
[[nodiscard]] std::string nombre_de_subtests(std::string_view table, std::string_view code,
                                             std::size_t nombre, std::size_t attendu);

// Table B.1.
[[nodiscard]] std::string ligne_b1_absente(std::string_view cle);
[[nodiscard]] std::string indice_b1_absent(std::string_view cle, std::string_view code);
[[nodiscard]] std::string seuils_non_decroissants(std::string_view cle, std::string_view code,
                                                  const SeuilsMni& seuils);

}  // namespace vidu::normes::messages
