#include "normes/decodeur.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "json/lecteur.h"
#include "normes/lignes.h"

namespace vidu::normes {

namespace {

using json::Lecteur;

// How the fault descriptions name what each place of the layout expects.
constexpr std::string_view ATTENDU_TABLE = "a map";
constexpr std::string_view ATTENDU_LISTE = "a sequence";
constexpr std::string_view ATTENDU_LIGNE = "an array of length 3";
constexpr std::string_view ATTENDU_INTERVALLE = "an array of length 2";

struct Champ {
  std::string_view nom;
  bool requis;
};

// A record: an object of named fields, or an array of its field values in this order.
struct Enregistrement {
  std::string_view attendu;          // wrong kind of value
  std::string_view attendu_tableau;  // array too short
  const Champ* champs;
  uint32_t nombre;
};

constexpr Champ CHAMPS_NORMES[] = {
    {"format", true}, {"version", true}, {"edition", false}, {"tables", true}, {"fidelites", false}};
constexpr Champ CHAMPS_TABLES[] = {{"a1", true}, {"a2_a6", true}, {"a7", true},
                                   {"a8", true}, {"b1", true},    {"b2", true},
                                   {"b3", true}, {"b4", true},    {"c1_c5", true}};
constexpr Champ CHAMPS_LIGNE[] = {
    {"indice", true}, {"percentile", true}, {"ic90", true}, {"ic95", true}};
constexpr Champ CHAMPS_SEUILS[] = {{"p01", true}, {"p05", true}, {"p10", true}, {"p15", true}};
constexpr Champ CHAMPS_ADDITIONNELLE[] = {
    {"table", true}, {"nom", true}, {"subtests", true}, {"lignes", true}};

constexpr Enregistrement NORMES{"struct Normes", "struct Normes with 5 elements", CHAMPS_NORMES, 5};
constexpr Enregistrement TABLES{"struct Tables", "struct Tables with 9 elements", CHAMPS_TABLES, 9};
constexpr Enregistrement LIGNE{"struct LigneIndice", "struct LigneIndice with 4 elements",
                               CHAMPS_LIGNE, 4};
constexpr Enregistrement SEUILS{"struct SeuilsMni", "struct SeuilsMni with 4 elements",
                                CHAMPS_SEUILS, 4};
constexpr Enregistrement ADDITIONNELLE{"struct TableAdditionnelle",
                                       "struct TableAdditionnelle with 4 elements",
                                       CHAMPS_ADDITIONNELLE, 4};

[[nodiscard]] bool longueur_invalide(Lecteur& lecteur, size_t longueur,
                                     std::string_view attendu) {
  return lecteur.refuser(json::LongueurInvalide{longueur, attendu});
}

// The fields in array form, in their order; optional fields take their default when the array
// ends before them, and later fields still count their place.
template <class LireChamp>
[[nodiscard]] bool champs_en_tableau(Lecteur& lecteur, const Enregistrement& e, LireChamp& lire) {
  return lecteur.tableau(
      [&](size_t i) { return lire(static_cast<uint32_t>(i)); },
      [&](size_t lus) {
        for (size_t i = lus; i < e.nombre; ++i) {
          if (e.champs[i].requis) return longueur_invalide(lecteur, i, e.attendu_tableau);
        }
        return true;
      },
      e.nombre);
}

template <class LireChamp>
[[nodiscard]] bool champs_en_objet(Lecteur& lecteur, const Enregistrement& e, LireChamp& lire) {
  uint32_t vus = 0;
  return lecteur.objet(
      [&](std::string_view cle) {
        uint32_t i = 0;
        while (i < e.nombre && e.champs[i].nom != cle) ++i;
        // A key the record does not know: its value is skipped, whatever it is.
        if (i == e.nombre) return lecteur.deux_points() && lecteur.sauter_valeur();
        if ((vus & (1u << i)) != 0) {
          return lecteur.refuser(json::ChampEnDouble{std::string(e.champs[i].nom)});
        }
        vus |= 1u << i;
        return lecteur.deux_points() && lire(i);
      },
      [&] {
        for (uint32_t i = 0; i < e.nombre; ++i) {
          if (e.champs[i].requis && (vus & (1u << i)) == 0) {
            return lecteur.refuser(json::ChampManquant{std::string(e.champs[i].nom)});
          }
        }
        return true;
      });
}

// `lire(i)` reads the value of field i into the record being built.
template <class LireChamp>
[[nodiscard]] bool lire_enregistrement(Lecteur& lecteur, const Enregistrement& e, LireChamp lire) {
  int c = 0;
  if (!lecteur.debut(c)) return false;
  switch (json::debut_de(c)) {
    case json::Debut::Tableau: return champs_en_tableau(lecteur, e, lire);
    case json::Debut::Objet: return champs_en_objet(lecteur, e, lire);
    default: return lecteur.type_invalide(e.attendu);
  }
}

// True when the next value is the kind of array or object that must stand here; otherwise
// reports the kind met instead.
[[nodiscard]] bool attendre(Lecteur& lecteur, json::Debut genre, std::string_view attendu) {
  int c = 0;
  if (!lecteur.debut(c)) return false;
  if (json::debut_de(c) != genre) return lecteur.type_invalide(attendu);
  return true;
}

// A table keyed by free text; a repeated key keeps its later value. Each key is first tried just
// after the one read before it, where it belongs in most files: keys written in ascending order,
// and numbers in numeric order (sums, ages, bands), whose texts mostly follow each other in byte
// order too ("10" to "69", then "7", "70" to "76"). There the map checks the place with two
// comparisons instead of a descent; elsewhere it searches as usual.
template <class Table, class LireValeur>
[[nodiscard]] bool lire_table(Lecteur& lecteur, Table& table, LireValeur lire) {
  if (!attendre(lecteur, json::Debut::Objet, ATTENDU_TABLE)) return false;
  auto suivante = table.end();
  return lecteur.objet([&](std::string_view cle) {
    const size_t avant = table.size();
    const auto place =
        table.emplace_hint(suivante, std::string(cle), typename Table::mapped_type{});
    if (table.size() == avant) place->second = typename Table::mapped_type{};  // a repeated key
    suivante = std::next(place);
    return lecteur.deux_points() && lire(lecteur, place->second);
  });
}

template <class T, class LireElement>
[[nodiscard]] bool lire_liste(Lecteur& lecteur, std::vector<T>& liste, LireElement lire) {
  if (!attendre(lecteur, json::Debut::Tableau, ATTENDU_LISTE)) return false;
  return lecteur.tableau([&] { return lire(lecteur, liste.emplace_back()); });
}

[[nodiscard]] bool lire_ligne_conversion(Lecteur& lecteur, LigneConversion& ligne) {
  int32_t valeurs[3] = {};
  if (!lire(lecteur, PasEntiers{valeurs, 3, ATTENDU_LIGNE})) return false;
  ligne = {valeurs[0], valeurs[1], valeurs[2]};
  return true;
}

[[nodiscard]] bool lire_ligne_indice(Lecteur& lecteur, LigneIndice& ligne) {
  return lire(lecteur, PasLigneIndice{ligne});
}

[[nodiscard]] bool lire_table_indice(Lecteur& lecteur, TableIndice& table) {
  return lire_table(lecteur, table, lire_ligne_indice);
}

[[nodiscard]] bool lire_seuils(Lecteur& lecteur, SeuilsMni& seuils) {
  return lire_enregistrement(lecteur, SEUILS, [&](uint32_t i) {
    double* const champs[] = {&seuils.p01, &seuils.p05, &seuils.p10, &seuils.p15};
    return lecteur.lire_f64(*champs[i]);
  });
}

[[nodiscard]] bool lire_additionnelle(Lecteur& lecteur, TableAdditionnelle& table) {
  return lire_enregistrement(lecteur, ADDITIONNELLE, [&](uint32_t i) {
    switch (i) {
      case 0: return lecteur.lire_texte(table.table);
      case 1: return lecteur.lire_texte(table.nom);
      case 2:
        return lire_liste(lecteur, table.subtests,
                          [](Lecteur& l, std::string& code) { return l.lire_texte(code); });
      default: return lire_table_indice(lecteur, table.lignes);
    }
  });
}

[[nodiscard]] bool lire_tables(Lecteur& lecteur, Tables& tables) {
  return lire_enregistrement(lecteur, TABLES, [&](uint32_t i) {
    switch (i) {
      case 0:
        return lire_table(lecteur, tables.a1, [](Lecteur& l, auto& tranches) {
          return lire_table(l, tranches, [](Lecteur& l2, std::vector<LigneConversion>& lignes) {
            return lire(l2, PasLignesConversion{lignes});
          });
        });
      case 1: return lire_table(lecteur, tables.a2_a6, lire_table_indice);
      case 2: return lire_table_indice(lecteur, tables.a7);
      case 3:
        return lire_table(lecteur, tables.a8, [](Lecteur& l, int32_t& v) { return l.lire_i32(v); });
      case 4:
        return lire_table(lecteur, tables.b1, [](Lecteur& l, auto& ligne) {
          return lire_table(l, ligne, lire_seuils);
        });
      case 5: return lecteur.lire_valeur(tables.b2);
      case 6: return lecteur.lire_valeur(tables.b3);
      case 7: return lecteur.lire_valeur(tables.b4);
      default: return lire_table(lecteur, tables.c1_c5, lire_additionnelle);
    }
  });
}

[[nodiscard]] bool lire_normes(Lecteur& lecteur, Normes& normes) {
  return lire_enregistrement(lecteur, NORMES, [&](uint32_t i) {
    switch (i) {
      case 0: return lecteur.lire_texte(normes.format);
      case 1: return lecteur.lire_u32(normes.version);
      case 2: return lecteur.lire_texte(normes.edition);
      case 3: return lire_tables(lecteur, normes.tables);
      default:
        return lire_table(lecteur, normes.fidelites, [](Lecteur& l, double& v) { return l.lire_f64(v); });
    }
  });
}

}  // namespace

// An array of exactly `n` signed 32-bit integers, in the general walk.
[[gnu::noinline]] bool PasEntiers::general(Lecteur& lecteur) const {
  if (!attendre(lecteur, json::Debut::Tableau, attendu)) return false;
  return lecteur.tableau(
      [&](size_t i) { return lecteur.lire_i32(sortie[i]); },
      [&](size_t lus) { return lus == n || longueur_invalide(lecteur, lus, attendu); }, n);
}

// The rows are gathered on the stack, then copied into the vector a batch of 64 at a time: a
// band has a few dozen, so its vector is allocated once, at its size.
bool PasLignesConversion::simple(json::FormeSimple f) const {
  static_assert(sizeof(LigneConversion) == 3 * sizeof(int32_t));
  return f.listes_entiers<3, 64>([&](const int32_t* valeurs, size_t nombre) {
    const size_t avant = lignes.size();
    lignes.resize(avant + nombre);
    std::memcpy(static_cast<void*>(lignes.data() + avant), valeurs,
                nombre * sizeof(LigneConversion));
  });
}

[[gnu::noinline]] bool PasLignesConversion::general(Lecteur& lecteur) const {
  lignes.clear();
  return lire_liste(lecteur, lignes, lire_ligne_conversion);
}

// The keys and their order are the record's own (`CHAMPS_LIGNE`).
bool PasLigneIndice::simple(json::FormeSimple f) const {
  const Champ* const c = CHAMPS_LIGNE;
  std::string_view percentile;
  const bool lue = f.car('{') && f.cle(c[0].nom) && f.i32(ligne.indice) && f.car(',') &&
                   f.cle(c[1].nom) && f.chaine(percentile) && f.car(',') && f.cle(c[2].nom) &&
                   f.entiers(ligne.ic90.data(), 2) && f.car(',') && f.cle(c[3].nom) &&
                   f.entiers(ligne.ic95.data(), 2) && f.car('}');
  if (lue) ligne.percentile.assign(percentile);
  return lue;
}

[[gnu::noinline]] bool PasLigneIndice::general(Lecteur& lecteur) const {
  return lire_enregistrement(lecteur, LIGNE, [&](uint32_t i) {
    switch (i) {
      case 0: return lecteur.lire_i32(ligne.indice);
      case 1: return lecteur.lire_texte(ligne.percentile);
      case 2: return lire(lecteur, PasEntiers{ligne.ic90.data(), 2, ATTENDU_INTERVALLE});
      default: return lire(lecteur, PasEntiers{ligne.ic95.data(), 2, ATTENDU_INTERVALLE});
    }
  });
}

Resultat<Normes, std::string> decoder_normes(std::string_view texte) {
  Lecteur lecteur(texte);
  Normes normes;
  if (!lire_normes(lecteur, normes) || !lecteur.fin_du_texte()) {
    return echec(json::decrire(texte, lecteur.erreur()));
  }
  return normes;
}

}  // namespace vidu::normes
