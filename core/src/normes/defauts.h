// The faults the integrity checks find in a norms record, as values, and their one wording.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "normes/normes.h"

namespace vidu::normes {

// Table A.1: `code` is a subtest code, `bande` a band key as the file writes it.
struct SubtestAbsent {
  std::string code;
};
struct TrancheVide {
  std::string code;
  std::string bande;
};
struct DebutNonNul {
  std::string code;
  std::string bande;
  int32_t brute_min;
};
struct PlageInversee {
  std::string code;
  std::string bande;
  int32_t brute_min;
  int32_t brute_max;
};
struct NoteHorsBornes {
  std::string code;
  std::string bande;
  int32_t note;
};
struct TrouOuChevauchement {
  std::string code;
  std::string bande;
  int32_t max_precedent;
  int32_t brute_min;
};
struct NoteNonCroissante {
  std::string code;
  std::string bande;
  int32_t precedente;
  int32_t note;
};
struct PlafondTropHaut {
  std::string code;
  std::string bande;
  int32_t plafond;
  int32_t maximum;
};
struct PlafondsMultiples {
  std::string code;
  std::vector<int32_t> plafonds;  // ascending
  std::size_t attendus;
};
struct ChangementDeForme {
  std::string code;
  std::string bande;
  int32_t plafond;
  int32_t attendu;
};

// Index tables (A.2 to A.6, A.7, A.8, C.1 to C.5): `prefixe` names the table, "A.7",
// "A.2-A.6 ICV", "C.1 IRQ".
struct CleNonNumerique {
  std::string prefixe;
  std::string cle;
};
struct Ic90SansIndice {
  std::string prefixe;
  uint32_t somme;
  Intervalle ic90;
  int32_t indice;
};
struct Ic95TropEtroit {
  std::string prefixe;
  uint32_t somme;
  Intervalle ic95;
  Intervalle ic90;
};
struct SommesHorsPlage {
  std::string prefixe;
  std::optional<std::pair<uint32_t, uint32_t>> trouvees;  // smallest and largest sums, if any
  uint32_t somme_min;
  uint32_t somme_max;
};
struct IndiceDecroissant {
  std::string prefixe;
  uint32_t somme;
  int32_t indice;
  int32_t precedent;
};

// Tables A.2 to A.6, A.8, C.1 to C.5.
struct IndicePrimaireAbsent {
  std::string code;
};
struct RegleSeptSixiemes {
  std::string cle;
  int32_t valeur;
  int32_t attendu;
};
struct IndiceAdditionnelAbsent {
  std::string code;
};
struct NombreDeSubtests {
  std::string table;
  std::string code;
  std::size_t nombre;
  std::size_t attendu;
};

// Table B.1: `cle` is a line ("6" … "16", "tout").
struct LigneB1Absente {
  std::string cle;
};
struct IndiceB1Absent {
  std::string cle;
  std::string code;
};
struct SeuilsNonDecroissants {
  std::string cle;
  std::string code;
  SeuilsMni seuils;
};

using DefautNormes =
    std::variant<SubtestAbsent, TrancheVide, DebutNonNul, PlageInversee, NoteHorsBornes,
                 TrouOuChevauchement, NoteNonCroissante, PlafondTropHaut, PlafondsMultiples,
                 ChangementDeForme, CleNonNumerique, Ic90SansIndice, Ic95TropEtroit,
                 SommesHorsPlage, IndiceDecroissant, IndicePrimaireAbsent, RegleSeptSixiemes,
                 IndiceAdditionnelAbsent, NombreDeSubtests, LigneB1Absente, IndiceB1Absent,
                 SeuilsNonDecroissants>;

// The fault as the user reads it, in French, without a final full stop.
[[nodiscard]] std::string formuler(const DefautNormes& defaut);

}  // namespace vidu::normes
