/*
 * Turns each norms fault value into the one French sentence the user reads. formuler visits the
 * DefautNormes variant, and each lambda builds its wording by concatenating pieces with cat. The
 * helpers n and liste print numbers and lists of numbers. tete_a1 and tete_somme write the shared
 * heads of the A.1 faults and of the per-sum index faults, so faults of one table begin alike.
 */
#include "normes/defauts.h"

#include <initializer_list>
#include <string_view>

#include "commun/selon.h"
#include "json/nombres.h"
#include "vocabulaire/subtests.h"

namespace vidu::normes {

namespace {

// Joins the pieces in order. The string_views may point into temporaries such as the results of
// n(...), which stay alive until the end of the full expression that calls cat.
std::string cat(std::initializer_list<std::string_view> morceaux) {
  std::string texte;
  for (const auto m : morceaux) texte += m;
  return texte;
}

// There are three exact overloads so each integer field prints through std::to_string. Callers
// holding a std::size_t wrap it in uint64_t{} so the call picks one overload whatever type
// std::size_t is.
std::string n(uint64_t x) { return std::to_string(x); }
std::string n(int32_t x) { return std::to_string(x); }
std::string n(uint32_t x) { return std::to_string(x); }

// "[85, 96]"
template <class Nombres>
std::string liste(const Nombres& nombres) {
  std::string texte = "[";
  for (const auto x : nombres) {
    // Only the opening bracket is in the text before the first number, so a separator goes before
    // every number but the first. {85, 96} gets it only before 96, and an empty list yields "[]".
    if (texte.size() > 1) texte += ", ";
    texte += n(x);
  }
  return texte + "]";
}

// "A.1 CU 6:0-6:3 : "
std::string tete_a1(std::string_view code, std::string_view bande) {
  return cat({"A.1 ", code, " ", bande, " : "});
}

// Writes the head of a fault tied to one sum of an index table: prefixe "A.7" and somme 12 give
// "A.7 somme 12 : ".
std::string tete_somme(std::string_view prefixe, uint32_t somme) {
  return cat({prefixe, " somme ", n(somme), " : "});
}

}  // namespace

std::string formuler(const DefautNormes& defaut) {
  // std::visit needs the lambdas gathered by Selon to accept every alternative of DefautNormes;
  // there is one lambda per alternative, each returning a std::string.
  return std::visit(
      Selon{
          [](const SubtestAbsent& d) { return cat({"A.1 : subtest ", d.code, " absent"}); },
          [](const TrancheVide& d) { return tete_a1(d.code, d.bande) + "tranche vide"; },
          [](const DebutNonNul& d) {
            return cat({tete_a1(d.code, d.bande), "commence à ", n(d.brute_min), " au lieu de 0"});
          },
          [](const PlageInversee& d) {
            return cat({tete_a1(d.code, d.bande), "plage ", n(d.brute_min), "-", n(d.brute_max),
                        " inversée"});
          },
          [](const NoteHorsBornes& d) {
            // The bounds come from the vocabulary constants, not from the fault, so the wording
            // always quotes the NOTE_STANDARD_MIN-NOTE_STANDARD_MAX range.
            return cat({tete_a1(d.code, d.bande), "note standard ", n(d.note), " hors ",
                        n(vocabulaire::NOTE_STANDARD_MIN), "-", n(vocabulaire::NOTE_STANDARD_MAX)});
          },
          [](const TrouOuChevauchement& d) {
            return cat({tete_a1(d.code, d.bande), "trou ou chevauchement entre ",
                        n(d.max_precedent), " et ", n(d.brute_min)});
          },
          [](const NoteNonCroissante& d) {
            return cat({tete_a1(d.code, d.bande), "note standard non croissante (",
                        n(d.precedente), " puis ", n(d.note), ")"});
          },
          [](const PlafondTropHaut& d) {
            return cat({tete_a1(d.code, d.bande), "plafond ", n(d.plafond),
                        " au-dessus du maximum ", n(d.maximum), " du subtest"});
          },
          [](const PlafondsMultiples& d) {
            // This fault has no band, since it covers the whole subtest, so the head is written
            // out without tete_a1. For example, three plafonds with 1 attendu give "A.1 <code> : 3
            // plafonds … (…), 1 attendu(s) …".
            return cat({"A.1 ", d.code, " : ", n(uint64_t{d.plafonds.size()}),
                        " plafonds de note brute différents (", liste(d.plafonds), "), ",
                        n(uint64_t{d.attendus}),
                        " attendu(s) — une colonne est probablement tronquée"});
          },
          [](const ChangementDeForme& d) {
            return cat({tete_a1(d.code, d.bande), "plafond ", n(d.plafond),
                        ", alors que le changement de forme se fait à 8 ans (attendu ",
                        n(d.attendu), ")"});
          },
          [](const CleNonNumerique& d) {
            // Uses the table's own prefix rather than an A.1 head, since a non-numeric key can be
            // reported for any index table.
            return cat({d.prefixe, " : clé « ", d.cle, " » non numérique"});
          },
          [](const Ic90SansIndice& d) {
            return cat({tete_somme(d.prefixe, d.somme), "IC 90 % ", liste(d.ic90),
                        " n'encadre pas l'indice ", n(d.indice)});
          },
          [](const Ic95TropEtroit& d) {
            return cat({tete_somme(d.prefixe, d.somme), "IC 95 % ", liste(d.ic95),
                        " plus étroit que l'IC 90 % ", liste(d.ic90)});
          },
          [](const SommesHorsPlage& d) {
            // Both wordings end with the expected range. With prefixe "A.7", trouvees {7, 132},
            // somme_min 7 and somme_max 133, the text is "A.7 : sommes de 7 à 132, 7 à 133
            // attendues".
            const std::string attendues =
                cat({n(d.somme_min), " à ", n(d.somme_max), " attendues"});
            // An empty optional means no sum was read at all, so there is no found range to print.
            if (!d.trouvees) return cat({d.prefixe, " : aucune somme trouvée, ", attendues});
            return cat({d.prefixe, " : sommes de ", n(d.trouvees->first), " à ",
                        n(d.trouvees->second), ", ", attendues});
          },
          [](const IndiceDecroissant& d) {
            return cat({tete_somme(d.prefixe, d.somme), "indice ", n(d.indice),
                        " inférieur au précédent ", n(d.precedent)});
          },
          [](const IndicePrimaireAbsent& d) {
            return cat({"A.2-A.6 : indice ", d.code, " absent"});
          },
          [](const RegleSeptSixiemes& d) {
            // With cle "45", valeur 51 and attendu 53 this gives "A.8 : 45 → 51, la règle du 7/6
            // donne 53".
            return cat({"A.8 : ", d.cle, " → ", n(d.valeur), ", la règle du 7/6 donne ",
                        n(d.attendu)});
          },
          [](const IndiceAdditionnelAbsent& d) {
            return cat({"C.1-C.5 : indice ", d.code, " absent"});
          },
          [](const NombreDeSubtests& d) {
            // The table name comes from the fault, so one wording serves every table whose subtest
            // count is checked.
            return cat({d.table, " ", d.code, " : ", n(uint64_t{d.nombre}),
                        " subtests annoncés, ", n(uint64_t{d.attendu}), " attendus"});
          },
          [](const LigneB1Absente& d) { return cat({"B.1 : ligne « ", d.cle, " » absente"}); },
          [](const IndiceB1Absent& d) {
            return cat({"B.1 ", d.cle, " : indice ", d.code, " absent"});
          },
          [](const SeuilsNonDecroissants& d) {
            const SeuilsMni& s = d.seuils;
            // The four thresholds print in the order p01, p05, p10, p15, each through
            // json::ecrire_f64.
            return cat({"B.1 ", d.cle, " ", d.code, " : seuils non décroissants (",
                        json::ecrire_f64(s.p01), " ", json::ecrire_f64(s.p05), " ",
                        json::ecrire_f64(s.p10), " ", json::ecrire_f64(s.p15), ")"});
          },
      },
      defaut);
}

}  // namespace vidu::normes
