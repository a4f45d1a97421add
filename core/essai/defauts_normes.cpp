/*
 * Builds fictional norms that each carry chosen faults, so that tests of the norms checks can
 * trigger each fault on purpose. DEFAUTS pairs every fault with its name and fixes the order the
 * checks report them in. TOUS is derived from it at compile time and handed out by
 * tous_les_defauts, while nom looks a name up in it. injecter edits the tables of a Normes in
 * place. normes_avec starts from normes_completes and applies each requested fault in turn, and
 * texte_avec writes that result as text.
 */
#include "essai/defauts_normes.h"

#include <array>

#include "essai/generateur_normes.h"

namespace vidu::essai {

namespace {

using normes::LigneIndice;

// The name is the enumerator's own spelling, which nom returns for display.
struct Entree {
  Defaut defaut;
  std::string_view nom;
};

// Every fault with its name, in the order the checks report them.
constexpr std::array<Entree, 24> DEFAUTS = {{
    {Defaut::PlafondsMultiples, "PlafondsMultiples"},
    {Defaut::TrancheVide, "TrancheVide"},
    {Defaut::SubtestAbsent, "SubtestAbsent"},
    {Defaut::DebutNonNul, "DebutNonNul"},
    {Defaut::ChangementDeForme, "ChangementDeForme"},
    {Defaut::PlageInversee, "PlageInversee"},
    {Defaut::NoteHorsBornes, "NoteHorsBornes"},
    {Defaut::PlafondTropHaut, "PlafondTropHaut"},
    {Defaut::TrouEntreLignes, "TrouEntreLignes"},
    {Defaut::NoteNonCroissante, "NoteNonCroissante"},
    {Defaut::IndiceDecroissant, "IndiceDecroissant"},
    {Defaut::Ic90SansIndice, "Ic90SansIndice"},
    {Defaut::IndicePrimaireAbsent, "IndicePrimaireAbsent"},
    {Defaut::Ic95TropEtroit, "Ic95TropEtroit"},
    {Defaut::CleNonNumerique, "CleNonNumerique"},
    {Defaut::SommesHorsPlage, "SommesHorsPlage"},
    {Defaut::CleA8NonNumerique, "CleA8NonNumerique"},
    {Defaut::RegleSeptSixiemes, "RegleSeptSixiemes"},
    {Defaut::NombreDeSubtests, "NombreDeSubtests"},
    {Defaut::AucuneSomme, "AucuneSomme"},
    {Defaut::IndiceAdditionnelAbsent, "IndiceAdditionnelAbsent"},
    {Defaut::SeuilsNonDecroissants, "SeuilsNonDecroissants"},
    {Defaut::IndiceB1Absent, "IndiceB1Absent"},
    {Defaut::LigneB1Absente, "LigneB1Absente"},
}};

// Filled from DEFAUTS at compile time, so the list of faults and their names cannot fall out of
// step, and its size follows DEFAUTS.
constexpr std::array<Defaut, DEFAUTS.size()> TOUS = [] {
  std::array<Defaut, DEFAUTS.size()> tous{};
  for (std::size_t i = 0; i < DEFAUTS.size(); ++i) tous[i] = DEFAUTS[i].defaut;
  return tous;
}();

// Every row it builds has the same percentile text, so a fault changes only the score and
// intervals it means to break.
LigneIndice ligne(int32_t indice, normes::Intervalle ic90, normes::Intervalle ic95) {
  return {indice, "50", ic90, ic95};
}

}  // namespace

std::span<const Defaut> tous_les_defauts() { return TOUS; }

// Linear search over DEFAUTS; a value missing from the table gives "?".
std::string_view nom(Defaut d) {
  for (const Entree& e : DEFAUTS) {
    if (e.defaut == d) return e.nom;
  }
  return "?";
}

void injecter(normes::Normes& n, Defaut d) {
  normes::Tables& t = n.tables;
  switch (d) {
    case Defaut::PlafondsMultiples:
      // Each case overwrites or removes one entry of the complete norms; A1 rows read {low raw,
      // high raw, score}, as the range and score faults below show. Here two rows both reach score
      // 19.
      t.a1["CU"]["12:0-12:3"] = {{0, 20, 1}, {21, 56, 19}};
      break;
    case Defaut::TrancheVide:
      t.a1["SI"]["9:4-9:7"].clear();
      break;
    case Defaut::SubtestAbsent:
      t.a1.erase("MA");
      break;
    case Defaut::DebutNonNul:
      t.a1["MC"]["6:0-6:3"] = {{1, 10, 1}, {11, 54, 19}};
      break;
    case Defaut::ChangementDeForme:
      t.a1["CO"]["8:0-8:3"] = {{0, 30, 1}, {31, 65, 19}};
      break;
    case Defaut::PlageInversee:
      // The middle row runs backwards from 11 to 9, and the next row starts at 10.
      t.a1["VO"]["10:0-10:3"] = {{0, 10, 1}, {11, 9, 5}, {10, 54, 19}};
      break;
    case Defaut::NoteHorsBornes:
      t.a1["BA"]["7:0-7:3"] = {{0, 10, 1}, {11, 34, 20}};
      break;
    case Defaut::PlafondTropHaut:
      t.a1["PV"] = {{"6:0-6:3", {{0, 10, 1}, {11, 30, 19}}}};
      break;
    case Defaut::TrouEntreLignes:
      // Raw score 4 falls between the row ending at 3 and the one starting at 5.
      t.a1["IN"]["6:0-6:3"] = {{0, 3, 1}, {5, 31, 2}};
      break;
    case Defaut::NoteNonCroissante:
      t.a1["LC"]["11:0-11:3"] = {{0, 10, 5}, {11, 30, 5}};
      break;
    case Defaut::IndiceDecroissant:
      // Sum 20 gives 100 and sum 21 gives 98, so the index falls as the sum rises.
      t.a2_a6["ICV"]["20"] = ligne(100, {95, 105}, {94, 106});
      t.a2_a6["ICV"]["21"] = ligne(98, {93, 103}, {92, 104});
      break;
    case Defaut::Ic90SansIndice:
      // The 90% interval 101–105 leaves out the index 100 itself.
      t.a2_a6["IVS"]["20"] = ligne(100, {101, 105}, {94, 106});
      break;
    case Defaut::IndicePrimaireAbsent:
      t.a2_a6.erase("IRF");
      break;
    case Defaut::CleNonNumerique:
      // Copies row "7" under a key that is not a number.
      t.a7["7a"] = t.a7["7"];
      break;
    case Defaut::Ic95TropEtroit:
      // The 95% interval 96–107 starts above the 90% interval's 95, so it does not enclose it.
      t.a7["70"] = ligne(100, {95, 105}, {96, 107});
      break;
    case Defaut::SommesHorsPlage:
      t.a7.erase("133");
      break;
    case Defaut::CleA8NonNumerique:
      t.a8["4 5"] = 53;
      break;
    case Defaut::RegleSeptSixiemes:
      t.a8["45"] = 51;
      break;
    case Defaut::NombreDeSubtests:
      t.c1_c5["IRQ"].subtests.emplace_back("MC");
      break;
    case Defaut::AucuneSomme:
      t.c1_c5["IMTA"].lignes.clear();
      break;
    case Defaut::IndiceAdditionnelAbsent:
      t.c1_c5.erase("ICC");
      break;
    case Defaut::SeuilsNonDecroissants:
      // The thresholds end with two equal values, 2 and 2.
      t.b1["9"]["IVS"] = {3.5, 2.5, 2, 2};
      break;
    case Defaut::IndiceB1Absent:
      t.b1["12"].erase("IMT");
      break;
    case Defaut::LigneB1Absente:
      t.b1.erase("tout");
      break;
  }
}

// Faults go in the span's order onto a fresh copy of the complete norms; an empty span returns
// them unchanged.
normes::Normes normes_avec(std::span<const Defaut> defauts) {
  normes::Normes n = normes_completes();
  for (const Defaut d : defauts) injecter(n, d);
  return n;
}

std::string texte_avec(std::span<const Defaut> defauts) {
  return ecrire_normes(normes_avec(defauts));
}

}  // namespace vidu::essai
