// The first fault met while reading a JSON text, and the one place that words it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vidu::json {

// Kinds of faults: malformed text first, then well-formed text that does not fit a layout.
enum class Faute : uint8_t {
  FinDansListe,
  FinDansObjet,
  FinDansChaine,
  FinDansValeur,
  DeuxPointsAttendus,
  VirguleOuCrochetAttendu,
  VirguleOuAccoladeAttendue,
  IdentAttendu,
  ValeurAttendue,
  EchappementInvalide,
  NombreInvalide,
  NombreHorsLimites,
  PointDeCodeInvalide,
  CaractereDeControle,
  CleNonChaine,
  SubstitutIsole,
  FinEchappementHexa,
  VirguleFinale,
  CaracteresEnTrop,
  ProfondeurExcedee,
  ChampManquant,
  ChampEnDouble,
  TypeInvalide,
  ValeurInvalide,
  LongueurInvalide,
};

// What kind of value was met where another was expected.
enum class Rencontre : uint8_t { Nul, Booleen, Entier, Flottant, Chaine, Sequence, Table };

inline constexpr size_t NON_PLACEE = SIZE_MAX;

struct ErreurLecture {
  Faute faute = Faute::ValeurAttendue;
  // Byte offset whose line and column are reported: the column counts the bytes of the line
  // before this offset. NON_PLACEE until the reader places it.
  size_t index = NON_PLACEE;
  Rencontre rencontre = Rencontre::Nul;  // TypeInvalide, ValeurInvalide
  std::string detail;        // the value met (decoded text, digits, rendering) or the field name
  std::string_view attendu;  // what the layout wanted, e.g. "u32", "struct Normes"
  size_t longueur = 0;       // LongueurInvalide
};

// "<sentence> at line L column C", L and C computed from `erreur.index` in `texte`.
[[nodiscard]] std::string decrire(std::string_view texte, const ErreurLecture& erreur);

// A decoded string as the value of a type fault shows it: in double quotes, with \" \\ \t \r \n
// \0 and \u{…} for characters that do not print.
[[nodiscard]] std::string citer(std::string_view texte);

}  // namespace vidu::json
