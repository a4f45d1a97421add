// Fault injection into the complete fictional norms: one named transcription fault at a time.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "normes/normes.h"

namespace vidu::essai {

// One fault per kind of integrity message, listed in the order the checks report them, each at
// its own place so that any of them can be combined.
enum class Defaut {
  PlafondsMultiples,        // CU "12:0-12:3" ends at 56, the other bands at 58
  TrancheVide,              // SI "9:4-9:7" has no row
  SubtestAbsent,            // no MA in a1
  DebutNonNul,              // MC "6:0-6:3" starts at 1
  ChangementDeForme,        // CO "8:0-8:3" ends at the ceiling of the bands before 8 years (65)
  PlageInversee,            // VO "10:0-10:3" holds the range 11-9
  NoteHorsBornes,           // BA "7:0-7:3" gives the standard score 20
  PlafondTropHaut,          // PV keeps only "6:0-6:3", ending at 30 (maximum 29)
  TrouEntreLignes,          // IN "6:0-6:3": rows 0-3 then 5-31
  NoteNonCroissante,        // LC "11:0-11:3": standard scores 5 then 5
  IndiceDecroissant,        // A.2-A.6 ICV: sum 20 gives 100, sum 21 gives 98
  Ic90SansIndice,           // A.2-A.6 IVS sum 20: index 100, IC 90 % [101, 105]
  IndicePrimaireAbsent,     // no IRF in a2_a6
  Ic95TropEtroit,           // A.7 sum 70: IC 90 % [95, 105], IC 95 % [96, 107]
  CleNonNumerique,          // A.7 holds a key "7a" (walked after "70")
  SommesHorsPlage,          // A.7 lacks the sum 133
  CleA8NonNumerique,        // A.8 holds a key "4 5"
  RegleSeptSixiemes,        // A.8 gives 45 → 51
  NombreDeSubtests,         // C.1 IRQ announces three subtests
  AucuneSomme,              // C.2 IMTA has no row
  IndiceAdditionnelAbsent,  // no ICC in c1_c5
  SeuilsNonDecroissants,    // B.1 "9" IVS: 3.5 2.5 2 2
  IndiceB1Absent,           // B.1 "12" lacks IMT
  LigneB1Absente,           // B.1 lacks the row "tout"
};

// Every fault, in the order above.
[[nodiscard]] std::span<const Defaut> tous_les_defauts();

[[nodiscard]] std::string_view nom(Defaut d);

// Adds the fault to `normes` (meant for the complete fictional norms).
void injecter(normes::Normes& normes, Defaut d);

// The complete fictional norms with the given faults, as a record and as a file's text.
[[nodiscard]] normes::Normes normes_avec(std::span<const Defaut> defauts);
[[nodiscard]] std::string texte_avec(std::span<const Defaut> defauts);

}  // namespace vidu::essai
