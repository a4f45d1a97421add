// The plain form, the bulk of a norms file, read in straight lines: a call per token is what the
// general walk costs, and on the page's first tier every call counts.
//
// `FormeSimple` is all a layout reader sees of the lexer on that path: a position to mark and go
// back to, and five steps. Each step skips whitespace, then reads exactly one thing written
// plainly and returns true, or returns false having possibly moved, without recording any fault:
// the caller then goes back to where it started (`index`, `revenir`) and reads the same text with
// the general walk (`Lecteur`), which accepts everything the plain form does, with the same
// values, and reports faults at their places.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/lexeur.h"

namespace vidu::json {

class FormeSimple {
 public:
  explicit FormeSimple(Lexeur& lex) : lex_(lex) {}

  [[nodiscard]] size_t index() const { return lex_.i_; }
  void revenir(size_t index) { lex_.i_ = index; }

  // The byte `c` (a bracket, a brace, a comma, a colon).
  [[nodiscard]] bool car(char c) {
    const char* const p = lex_.blancs_depuis(lex_.t_ + lex_.i_);
    if (p == lex_.t_ + lex_.n_ || *p != c) return false;
    lex_.i_ = static_cast<size_t>(p + 1 - lex_.t_);
    return true;
  }
  // A signed integer of one to nine digits, without leading zero, fraction or exponent, and not
  // "-0" (which reads as a double). What follows is checked by the next step: a fraction or an
  // exponent is not a separator.
  [[nodiscard]] bool i32(int32_t& sortie) {
    const char* const p = entier_depuis(lex_.blancs_depuis(lex_.t_ + lex_.i_), sortie);
    if (p == nullptr) return false;
    lex_.i_ = static_cast<size_t>(p - lex_.t_);
    return true;
  }
  // An array of `n` (at least one) such integers, in one loop.
  [[nodiscard]] bool entiers(int32_t* sortie, size_t n);
  // A list of arrays of `N` such integers each, "[[1, 2, 3], [4, 5, 6]]", the empty list
  // included. The values reach `recevoir(valeurs, nombre)` in batches of at most `LOT` arrays
  // (`nombre` arrays, `N` values each, in text order), the last batch once the list is closed;
  // an earlier batch may have been given when the step declines.
  template <size_t N, size_t LOT, class Recevoir>
  [[nodiscard]] bool listes_entiers(Recevoir&& recevoir) {
    static_assert(N > 0 && LOT > 0);
    const char* p = lex_.blancs_depuis(lex_.t_ + lex_.i_);
    if (p == fin() || *p != '[') return false;
    p = lex_.blancs_depuis(p + 1);
    if (p != fin() && *p == ']') {
      lex_.i_ = static_cast<size_t>(p + 1 - lex_.t_);
      return true;
    }
    int32_t lot[N * LOT];  // not zeroed: only the arrays read are given
    size_t lues = 0;
    for (;;) {
      // `p` is on the opening bracket of an array, after the list's bracket or a comma.
      if (p == fin() || *p != '[') return false;
      if (lues == LOT) {
        recevoir(static_cast<const int32_t*>(lot), lues);
        lues = 0;
      }
      p = entiers_depuis(p, lot + N * lues, N);
      if (p == nullptr) return false;
      ++lues;
      p = lex_.blancs_depuis(p);
      if (p == fin()) return false;
      if (*p == ']') break;
      if (*p != ',') return false;
      p = lex_.blancs_depuis(p + 1);
    }
    recevoir(static_cast<const int32_t*>(lot), lues);
    lex_.i_ = static_cast<size_t>(p + 1 - lex_.t_);
    return true;
  }
  // A string without escape or control character, well-formed UTF-8, as a view into the text.
  [[nodiscard]] bool chaine(std::string_view& sortie);
  // A key that is exactly `nom` (written without escape), then the colon. `nom` holds no
  // quotation mark, reverse solidus, control character or byte from 0x80: the bytes that match
  // it are the whole string, and well-formed.
  [[nodiscard, gnu::always_inline]] bool cle(std::string_view nom) {
    const char* p = lex_.blancs_depuis(lex_.t_ + lex_.i_);
    if (static_cast<size_t>(fin() - p) < nom.size() + 2 || *p != '"' ||
        std::string_view(p + 1, nom.size()) != nom || p[nom.size() + 1] != '"') {
      return false;
    }
    lex_.i_ = static_cast<size_t>(p + nom.size() + 2 - lex_.t_);
    return car(':');
  }

 private:
  [[nodiscard]] const char* fin() const { return lex_.t_ + lex_.n_; }

  // From the opening bracket at `p`: past the closing bracket of an array of `n` plain integers,
  // or null.
  [[gnu::always_inline]] const char* entiers_depuis(const char* p, int32_t* sortie,
                                                    size_t n) const {
    for (size_t k = 0; k < n; ++k) {
      // `p` is on the bracket or on the comma before this integer.
      p = entier_depuis(lex_.blancs_depuis(p + 1), sortie[k]);
      if (p == nullptr) return nullptr;
      p = lex_.blancs_depuis(p);
      if (p == fin() || *p != (k + 1 < n ? ',' : ']')) return nullptr;
    }
    return p + 1;
  }

  // Past the plain integer at `p` (see `i32`), or null. What it accepts, the general walk's
  // integer part and `Lecteur::lire_i32` accept with the same value (a table test in
  // forme_simple_test.cpp runs every short number text through both).
  [[gnu::always_inline]] const char* entier_depuis(const char* p, int32_t& sortie) const {
    const bool negatif = p < fin() && *p == '-';
    if (negatif) ++p;
    const char* const chiffres = p;
    uint32_t valeur = 0;  // nine digits fit; more are refused below
    while (p < fin()) {
      const unsigned chiffre = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (chiffre > 9) break;
      valeur = valeur * 10 + chiffre;
      ++p;
    }
    const auto largeur = static_cast<size_t>(p - chiffres);
    // No digit or more than nine, a leading zero, "-0".
    if (largeur - 1 >= 9 || (largeur > 1 && *chiffres == '0') || (negatif && valeur == 0)) {
      return nullptr;
    }
    sortie = negatif ? -static_cast<int32_t>(valeur) : static_cast<int32_t>(valeur);
    return p;
  }

  Lexeur& lex_;
};

}  // namespace vidu::json
