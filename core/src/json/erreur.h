// The first fault met while reading a JSON text, and the one place that words it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vidu::json {

// Malformed text: faults whose sentence is fixed.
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
};

// Well-formed text that does not fit a layout. `attendu` names what the layout wanted, e.g.
// "u32", "struct Normes".
struct ChampManquant {
  std::string champ;
};
struct ChampEnDouble {
  std::string champ;
};

// A value met where another was expected: its kind, and for a boolean, number or string the
// value itself (the decoded text, the digits, the rendering of a double).
struct Rencontree {
  enum class Genre : uint8_t { Nul, Booleen, Entier, Flottant, Chaine, Sequence, Table };
  Genre genre = Genre::Nul;
  std::string detail;
};
struct TypeInvalide {
  Rencontree rencontree;
  std::string_view attendu;
};
struct ValeurInvalide {
  Rencontree rencontree;
  std::string_view attendu;
};
struct LongueurInvalide {
  size_t longueur = 0;
  std::string_view attendu;
};

using Defaut = std::variant<Faute, ChampManquant, ChampEnDouble, TypeInvalide, ValeurInvalide,
                            LongueurInvalide>;

inline constexpr size_t NON_PLACEE = SIZE_MAX;

struct ErreurLecture {
  Defaut defaut = Faute::ValeurAttendue;
  // Byte offset whose line and column are reported: the column counts the bytes of the line
  // before this offset. NON_PLACEE until the reader places it.
  size_t index = NON_PLACEE;
};

// "<sentence> at line L column C", L and C computed from `erreur.index` in `texte`.
[[nodiscard]] std::string decrire(std::string_view texte, const ErreurLecture& erreur);

// A decoded string as the value of a type fault shows it: in double quotes, with \" \\ \t \r \n
// \0 and \u{…} for characters that do not print.
[[nodiscard]] std::string citer(std::string_view texte);

}  // namespace vidu::json
