/*
 * Builds the text of each integrity message raised by the norms checks, one function per message,
 * by joining fixed French wording with the offending values. Private helpers do the shared work:
 * cat joins the pieces, n writes integers, liste writes a bracketed list, and two helpers write
 * the shared openings. tete_a1 opens table A.1 messages tied to a subtest and band. tete_somme
 * opens index-table messages tied to one sum. The functions keep no state, can be called in any
 * order, and each returns a new string.
 */
#include "normes/messages_controles.h"

#include "json/nombres.h"
#include "vocabulaire/subtests.h"

namespace vidu::normes::messages {

namespace {

// Appends the pieces in the order given; an empty list yields an empty string.
std::string cat(std::initializer_list<std::string_view> morceaux) {
  std::string texte;
  for (const auto m : morceaux) texte += m;
  return texte;
}

// One overload per integer type the callers pass, so each value reaches a matching std::to_string;
// sizes are passed as uint64_t{...} to select the first.
std::string n(uint64_t x) { return std::to_string(x); }
std::string n(int32_t x) { return std::to_string(x); }
std::string n(uint32_t x) { return std::to_string(x); }

// "[85, 96]"
template <class Nombres>
std::string liste(const Nombres& nombres) {
  std::string texte = "[";
  for (const auto x : nombres) {
    // A separator goes before every element but the first, detected by the text having grown past
    // "["; {85, 96} gives "[85, 96]" and an empty list gives "[]".
    if (texte.size() > 1) texte += ", ";
    texte += n(x);
  }
  return texte + "]";
}

// "A.1 CU 6:0-6:3 : "
std::string tete_a1(std::string_view code, std::string_view bande) {
  return cat({"A.1 ", code, " ", bande, " : "});
}

// Opening for a message about one sum, e.g. prefix "A.7" and sum 70 give "A.7 somme 70 : ".
std::string tete_somme(std::string_view prefixe, uint32_t somme) {
  return cat({prefixe, " somme ", n(somme), " : "});
}

}  // namespace

// No band applies here, so the opening is written without tete_a1 and ends with no trailing " : ".
std::string subtest_absent(std::string_view code) {
  return cat({"A.1 : subtest ", code, " absent"});
}

std::string tranche_vide(std::string_view code, std::string_view bande) {
  return tete_a1(code, bande) + "tranche vide";
}

std::string debut_non_nul(std::string_view code, std::string_view bande, int32_t brute_min) {
  return cat({tete_a1(code, bande), "commence à ", n(brute_min), " au lieu de 0"});
}

std::string plage_inversee(std::string_view code, std::string_view bande, int32_t brute_min,
                           int32_t brute_max) {
  return cat({tete_a1(code, bande), "plage ", n(brute_min), "-", n(brute_max), " inversée"});
}

std::string note_hors_bornes(std::string_view code, std::string_view bande, int32_t note) {
  // The bounds come from the vocabulary's standard-score constants, so the text follows them if
  // they change.
  return cat({tete_a1(code, bande), "note standard ", n(note), " hors ",
              n(vocabulaire::NOTE_STANDARD_MIN), "-", n(vocabulaire::NOTE_STANDARD_MAX)});
}

std::string trou_ou_chevauchement(std::string_view code, std::string_view bande,
                                  int32_t max_precedent, int32_t brute_min) {
  return cat({tete_a1(code, bande), "trou ou chevauchement entre ", n(max_precedent), " et ",
              n(brute_min)});
}

std::string note_non_croissante(std::string_view code, std::string_view bande, int32_t precedente,
                                int32_t note) {
  return cat({tete_a1(code, bande), "note standard non croissante (", n(precedente), " puis ",
              n(note), ")"});
}

std::string plafond_trop_haut(std::string_view code, std::string_view bande, int32_t plafond,
                              int32_t maximum) {
  return cat({tete_a1(code, bande), "plafond ", n(plafond), " au-dessus du maximum ", n(maximum),
              " du subtest"});
}

std::string plafonds_multiples(std::string_view code, const std::vector<int32_t>& plafonds,
                               std::size_t attendus) {
  // Has no band, so it writes its own opening. With plafonds {58, 60} and attendus 1, it reads
  // "A.1 CU : 2 plafonds de note brute différents ([58, 60]), 1 attendu(s) — …".
  return cat({"A.1 ", code, " : ", n(uint64_t{plafonds.size()}),
              " plafonds de note brute différents (", liste(plafonds), "), ", n(uint64_t{attendus}),
              " attendu(s) — une colonne est probablement tronquée"});
}

std::string changement_de_forme(std::string_view code, std::string_view bande, int32_t plafond,
                                int32_t attendu) {
  // The age in the wording is fixed text; only the ceiling and the expected value vary.
  return cat({tete_a1(code, bande), "plafond ", n(plafond),
              ", alors que le changement de forme se fait à 8 ans (attendu ", n(attendu), ")"});
}

// Shared by every index table through its prefix; cle_a8_non_numerique reuses it with "A.8".
std::string cle_non_numerique(std::string_view prefixe, std::string_view cle) {
  return cat({prefixe, " : clé « ", cle, " » non numérique"});
}

std::string ic90_sans_indice(std::string_view prefixe, uint32_t somme, const Intervalle& ic90,
                             int32_t indice) {
  // Each interval goes through liste, so its two bounds print as "[lower, upper]".
  return cat(
      {tete_somme(prefixe, somme), "IC 90 % ", liste(ic90), " n'encadre pas l'indice ", n(indice)});
}

std::string ic95_trop_etroit(std::string_view prefixe, uint32_t somme, const Intervalle& ic95,
                             const Intervalle& ic90) {
  return cat({tete_somme(prefixe, somme), "IC 95 % ", liste(ic95), " plus étroit que l'IC 90 % ",
              liste(ic90)});
}

std::string sommes_hors_plage(std::string_view prefixe,
                              std::optional<std::pair<uint32_t, uint32_t>> trouvees,
                              uint32_t somme_min, uint32_t somme_max) {
  // The expected range is written in both cases. Without found sums the message says none was
  // found; otherwise, with found (2, 40) and expected 2 to 38, it reads "… : sommes de 2 à 40, 2 à
  // 38 attendues".
  const std::string attendues = cat({n(somme_min), " à ", n(somme_max), " attendues"});
  if (!trouvees) return cat({prefixe, " : aucune somme trouvée, ", attendues});
  return cat(
      {prefixe, " : sommes de ", n(trouvees->first), " à ", n(trouvees->second), ", ", attendues});
}

std::string indice_decroissant(std::string_view prefixe, uint32_t somme, int32_t indice,
                               int32_t precedent) {
  return cat(
      {tete_somme(prefixe, somme), "indice ", n(indice), " inférieur au précédent ", n(precedent)});
}

std::string indice_primaire_absent(std::string_view code) {
  return cat({"A.2-A.6 : indice ", code, " absent"});
}

std::string cle_a8_non_numerique(std::string_view cle) { return cle_non_numerique("A.8", cle); }

std::string regle_sept_sixiemes(std::string_view cle, int32_t valeur, int32_t attendu) {
  // E.g. key "60", value 71 and expected 70 give "A.8 : 60 → 71, la règle du 7/6 donne 70".
  return cat({"A.8 : ", cle, " → ", n(valeur), ", la règle du 7/6 donne ", n(attendu)});
}

std::string indice_additionnel_absent(std::string_view code) {
  return cat({"C.1-C.5 : indice ", code, " absent"});
}

std::string nombre_de_subtests(std::string_view table, std::string_view code, std::size_t nombre,
                               std::size_t attendu) {
  return cat({table, " ", code, " : ", n(uint64_t{nombre}), " subtests annoncés, ",
              n(uint64_t{attendu}), " attendus"});
}

std::string ligne_b1_absente(std::string_view cle) {
  return cat({"B.1 : ligne « ", cle, " » absente"});
}

std::string indice_b1_absent(std::string_view cle, std::string_view code) {
  return cat({"B.1 ", cle, " : indice ", code, " absent"});
}

std::string seuils_non_decroissants(std::string_view cle, std::string_view code,
                                    const SeuilsMni& s) {
  // The four thresholds are written in the order p01, p05, p10, p15 by json::ecrire_f64, separated
  // by spaces.
  return cat({"B.1 ", cle, " ", code, " : seuils non décroissants (", json::ecrire_f64(s.p01), " ",
              json::ecrire_f64(s.p05), " ", json::ecrire_f64(s.p10), " ", json::ecrire_f64(s.p15),
              ")"});
}

}  // namespace vidu::normes::messages
