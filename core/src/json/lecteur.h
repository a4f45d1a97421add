// The pull reader: arrays, objects, depth, skipped values and typed scalars over the lexer.
// A layout reader asks for the value it expects next; the first fault in text order stops it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "json/erreur.h"
#include "json/lexeur.h"
#include "json/valeur.h"

namespace vidu::json {

// Arrays and objects may nest this deep; one more is refused.
inline constexpr int PROFONDEUR_MAX = 127;

class Lecteur {
 public:
  explicit Lecteur(std::string_view texte) : lex_(texte) {}

  // Progress through the members of one array or object.
  struct Suite {
    bool premier = true;
  };

  [[nodiscard]] const ErreurLecture& erreur() const { return lex_.erreur(); }
  [[nodiscard]] std::string_view texte() const { return lex_.texte(); }
  void avancer() { lex_.avancer(); }

  // Whitespace, then the first byte of a value (in `c`); refuses the end of the text.
  bool debut(int& c) {
    c = lex_.sauter_blancs();
    if (c < 0) return lex_.faute_au_regard(Faute::FinDansValeur);
    return true;
  }

  // One level deeper (at the opening bracket, before it is read); refuses level 128.
  bool entrer() {
    if (--profondeur_restante_ == 0) return lex_.faute_au_regard(Faute::ProfondeurExcedee);
    return true;
  }
  void sortir() { ++profondeur_restante_; }

  // Inside an array: false in `present` at the closing bracket, otherwise placed on the next
  // element (its commas read).
  bool element(Suite& suite, bool& present);
  // Inside an object: the next key, read and decoded, or false in `present` at the brace.
  bool cle(Suite& suite, bool& present, std::string_view& cle);
  // The colon between a key and its value.
  bool deux_points();
  // The closing bracket or brace once the caller has read what it wanted. After a fault
  // (`reussi` false) it only moves on as far as a well-formed text would, and keeps the fault.
  bool fin_tableau(bool reussi);
  bool fin_objet(bool reussi);

  // Skips one value of any kind, checking its syntax; no depth limit, no recursion.
  bool sauter_valeur();

  // The value at `c` is of the wrong kind for `attendu`: reads it and refuses it.
  bool type_invalide(std::string_view attendu);
  // A layout fault at the current place (placed once the enclosing array or object is closed).
  bool refuser(Defaut defaut) { return lex_.refuser(std::move(defaut)); }
  void placer() { lex_.placer(); }

  // Typed values; `attendu` names the expected kind in a type fault.
  bool lire_texte(std::string& sortie, std::string_view attendu = "a string");
  bool lire_i32(int32_t& sortie);
  bool lire_u32(uint32_t& sortie);
  bool lire_f64(double& sortie);
  // Any value, kept whole (nesting counts towards the depth limit).
  bool lire_valeur(Valeur& sortie);

  // After the top-level value: only whitespace may follow.
  bool fin_du_texte();

 private:
  // Before the next element or member: the closing character (false in `present`), or the comma
  // that must follow an earlier one; `c` is then the first character of what comes next.
  bool separateur(Suite& suite, char fermant, Faute sans_virgule, Faute fin, bool& present, int& c);
  bool lire_nombre_signe(int c, NombreLu& nombre);
  bool hors_largeur(const NombreLu& nombre, std::string_view attendu);

  Lexeur lex_;
  int profondeur_restante_ = PROFONDEUR_MAX + 1;
  std::string tampon_;
};

}  // namespace vidu::json
