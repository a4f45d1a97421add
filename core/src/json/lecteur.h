// The pull reader: arrays, objects, depth, skipped values and typed scalars over the lexer.
// A layout reader asks for the value it expects next; the first fault in text order stops it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "json/erreur.h"
#include "json/forme_simple.h"
#include "json/lexeur.h"
#include "json/valeur.h"

namespace vidu::json {

// Arrays and objects may nest this deep; one more is refused.
inline constexpr int PROFONDEUR_MAX = 127;

// What the first byte of a value announces.
enum class Debut : uint8_t { Nul, Vrai, Faux, Chaine, Tableau, Objet, Nombre, Autre };

[[nodiscard]] constexpr bool ouvre_un_nombre(int c) { return c == '-' || (c >= '0' && c <= '9'); }

[[nodiscard]] constexpr Debut debut_de(int c) {
  switch (c) {
    case 'n': return Debut::Nul;
    case 't': return Debut::Vrai;
    case 'f': return Debut::Faux;
    case '"': return Debut::Chaine;
    case '[': return Debut::Tableau;
    case '{': return Debut::Objet;
    default: return ouvre_un_nombre(c) ? Debut::Nombre : Debut::Autre;
  }
}

class Lecteur {
 public:
  explicit Lecteur(std::string_view texte) : lex_(texte) {}

  [[nodiscard]] const ErreurLecture& erreur() const { return lex_.erreur(); }
  [[nodiscard]] std::string_view texte() const { return lex_.texte(); }

  // Whitespace, then the first byte of a value (in `c`); refuses the end of the text.
  [[nodiscard]] bool debut(int& c) {
    c = lex_.sauter_blancs();
    if (c < 0) return lex_.faute_au_regard(Faute::FinDansValeur);
    return true;
  }

  // The one walk over arrays and objects. At the opening bracket or brace (not yet read), one
  // level deeper (level 128 is refused): `lire` is called on each element, or with each key
  // (it then reads the colon and the value), then the closing bracket or brace is read. After a
  // fault the reader only moves on as far as a well-formed text would, and keeps the fault.
  //
  // For arrays of fixed layout: `lire(rang)` reads the element of that rank, from 0; the walk
  // stops after `maximum` elements (the closing step refuses any more); `complet(nombre)`, called
  // when the walk stopped without fault, may refuse an array that holds too few.
  template <class LireElement, class Complet>
  [[nodiscard]] bool tableau(LireElement&& lire, Complet&& complet, size_t maximum);
  // Any number of elements, `lire()` on each.
  template <class LireElement>
  [[nodiscard]] bool tableau(LireElement&& lire) {
    return tableau([&](size_t) { return lire(); }, [](size_t) { return true; }, SIZE_MAX);
  }
  // `lire(cle)` on each member; `complet()`, called when the walk reached the closing brace
  // without fault, may refuse the object (a missing field).
  template <class LireMembre, class Complet>
  [[nodiscard]] bool objet(LireMembre&& lire, Complet&& complet);
  template <class LireMembre>
  [[nodiscard]] bool objet(LireMembre&& lire) {
    return objet(lire, [] { return true; });
  }
  // The colon between a key and its value.
  [[nodiscard]] bool deux_points();

  // Skips one value of any kind, checking its syntax; no depth limit, no recursion.
  //
  // Its walk over arrays and objects is its own (an explicit stack instead of `tableau` and
  // `objet`): it follows the reference behaviour's way of ignoring a value. It gives the same
  // fault at the same place as reading for every malformed structure but these (the table test
  // in lecteur_test.cpp runs each malformed text through both walks):
  //
  //   text             | reading                 | skipping                | why
  //   [1,]             | trailing comma          | expected value          | after a comma the
  //   {"a":1,}         | trailing comma          | key must be a string    |   skip expects the next
  //                    |                         |                         |   element or key at once
  //   128 levels deep  | recursion limit         | accepted                | no recursion, no limit
  //   strings, numbers | see `Regles` (lexeur.cpp): well-formed UTF-8, surrogates, a control
  //                    | character's column, out-of-range numbers, the end inside a number
  [[nodiscard]] bool sauter_valeur();

  // The value at `c` is of the wrong kind for `attendu`: reads it and refuses it.
  [[nodiscard]] bool type_invalide(std::string_view attendu);
  // A layout fault at the current place (placed once the enclosing array or object is closed).
  [[nodiscard]] bool refuser(Defaut defaut) { return lex_.refuser(std::move(defaut)); }

  // Typed values; `attendu` names the expected kind in a type fault.
  [[nodiscard]] bool lire_texte(std::string& sortie, std::string_view attendu = "a string");
  [[nodiscard]] bool lire_i32(int32_t& sortie);
  [[nodiscard]] bool lire_u32(uint32_t& sortie);
  [[nodiscard]] bool lire_f64(double& sortie);
  // Any value, kept whole (nesting counts towards the depth limit).
  [[nodiscard]] bool lire_valeur(Valeur& sortie);

  // The plain form (json/forme_simple.h): steps that read one thing written plainly or return
  // false; the caller then goes back to `marque()` and reads with the general walk.
  // `profondeur_libre(k)`: k more levels of nesting are allowed here.
  [[nodiscard]] size_t marque() const { return lex_.index(); }
  void revenir(size_t marque) { lex_.revenir(marque); }
  [[nodiscard]] bool profondeur_libre(int k) const { return profondeur_restante_ > k; }
  [[nodiscard]] FormeSimple simple() { return FormeSimple(lex_); }

  // After the top-level value: only whitespace may follow.
  [[nodiscard]] bool fin_du_texte();

 private:
  // Progress through the members of one array or object.
  struct Suite {
    bool premier = true;
  };

  // One level deeper (at the opening bracket, before it is read); refuses level 128.
  [[nodiscard]] bool entrer() {
    if (--profondeur_restante_ == 0) return lex_.faute_au_regard(Faute::ProfondeurExcedee);
    return true;
  }
  void sortir() { ++profondeur_restante_; }

  // Inside an array: false in `present` at the closing bracket, otherwise placed on the next
  // element (its commas read).
  [[nodiscard]] bool element(Suite& suite, bool& present);
  // Inside an object: the next key, read and decoded, or false in `present` at the brace.
  [[nodiscard]] bool cle(Suite& suite, bool& present, std::string_view& cle);
  // The closing bracket or brace once the caller has read what it wanted. After a fault
  // (`reussi` false) it only moves on as far as a well-formed text would, and keeps the fault.
  [[nodiscard]] bool fin_tableau(bool reussi);
  [[nodiscard]] bool fin_objet(bool reussi);
  // Before the next element or member: the closing character (false in `present`), or the comma
  // that must follow an earlier one; `c` is then the first character of what comes next.
  [[nodiscard]] bool separateur(Suite& suite, char fermant, Faute sans_virgule, Faute fin,
                                bool& present, int& c);
  // At the first byte of "null", "true" or "false" (`d` says which): reads the literal.
  [[nodiscard]] bool litteral(Debut d);
  [[nodiscard]] bool lire_nombre_signe(int c, NombreLu& nombre);
  // The opening of the typed number readers: whitespace, then a number (another kind of value
  // is refused as not `attendu`).
  [[nodiscard]] bool lire_nombre_type(NombreLu& nombre, std::string_view attendu);
  [[nodiscard]] bool hors_largeur(const NombreLu& nombre, std::string_view attendu);

  Lexeur lex_;
  int profondeur_restante_ = PROFONDEUR_MAX + 1;
  std::string tampon_;
};

template <class LireElement, class Complet>
bool Lecteur::tableau(LireElement&& lire, Complet&& complet, size_t maximum) {
  if (!entrer()) return false;
  lex_.avancer();
  size_t nombre = 0;
  bool reussi = true;
  Suite suite;
  while (nombre < maximum) {
    bool present = false;
    if (!element(suite, present) || (present && !lire(nombre))) {
      reussi = false;
      break;
    }
    if (!present) break;
    ++nombre;
  }
  reussi = reussi && complet(nombre);
  sortir();
  return fin_tableau(reussi);
}

template <class LireMembre, class Complet>
bool Lecteur::objet(LireMembre&& lire, Complet&& complet) {
  if (!entrer()) return false;
  lex_.avancer();
  bool reussi = true;
  Suite suite;
  for (;;) {
    bool present = false;
    std::string_view nom;
    if (!cle(suite, present, nom)) {
      reussi = false;
      break;
    }
    if (!present) break;
    if (!lire(nom)) {
      reussi = false;
      break;
    }
  }
  reussi = reussi && complet();
  sortir();
  return fin_objet(reussi);
}

}  // namespace vidu::json
