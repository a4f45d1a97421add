// The lexer of the JSON reader: owns the text and the reading offset, scans strings, numbers and
// literals, and records the first fault with the offset it is reported at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "json/erreur.h"

namespace vidu::json {

// A number as scanned: an unsigned or negative integer that fits 64 bits, or a double.
struct NombreLu {
  enum class Genre : uint8_t { NonSigne, Signe, Flottant };
  Genre genre = Genre::NonSigne;
  uint64_t non_signe = 0;
  int64_t signe = 0;
  double flottant = 0;
  size_t debut = 0;  // offset of its first byte (the minus sign included)
};

class Lexeur {
 public:
  explicit Lexeur(std::string_view texte) : t_(texte.data()), n_(texte.size()) {}

  [[nodiscard]] std::string_view texte() const { return {t_, n_}; }
  [[nodiscard]] size_t index() const { return i_; }
  // The next byte, or -1 at the end of the text.
  [[nodiscard]] int regarder() const { return i_ < n_ ? static_cast<unsigned char>(t_[i_]) : -1; }
  void avancer() { ++i_; }

  // Skips JSON whitespace (space, tab, line feed, carriage return); returns the next byte or -1.
  int sauter_blancs() {
    while (i_ < n_) {
      const char c = t_[i_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return static_cast<unsigned char>(c);
      ++i_;
    }
    return -1;
  }

  // Faults. `faute` reports the bytes read so far; `faute_au_regard` also counts the next byte
  // (the one that revealed the fault). Both return false so that callers can `return` them.
  bool faute(Faute f);
  bool faute_au_regard(Faute f);
  // A layout fault, placed later by `placer` (at the offset the reader has reached by then).
  bool refuser(Defaut defaut);
  // Gives an unplaced fault the current offset.
  void placer() {
    if (erreur_.index == NON_PLACEE) erreur_.index = i_;
  }
  [[nodiscard]] const ErreurLecture& erreur() const { return erreur_; }

  // After the opening quote: the decoded string. `vue` points into the text when the string
  // holds no escape, into `tampon` otherwise. Refuses invalid UTF-8 and lone surrogates.
  bool lire_chaine(std::string_view& vue, std::string& tampon);
  // After the opening quote: skips the string, checking only escapes and control characters.
  bool sauter_chaine();
  // After the first letter of a literal: checks the rest of it.
  bool lire_ident(std::string_view reste);
  // At the first digit, the minus sign already read when `!positif`.
  bool lire_nombre(bool positif, NombreLu& nombre);
  // Same place, skips a number without computing its value.
  bool sauter_nombre();

 private:
  bool echappement(std::string& tampon);
  bool echappement_unicode(std::string& tampon);
  bool quatre_hexa(uint16_t& valeur);
  bool sauter_echappement();
  bool fin_nombre(bool positif, uint64_t significande, NombreLu& nombre);
  bool decimales(bool positif, NombreLu& nombre, bool zero);
  bool exposant(bool positif, NombreLu& nombre, bool zero);
  bool flottant(bool positif, NombreLu& nombre);

  const char* t_;
  size_t n_;
  size_t i_ = 0;
  ErreurLecture erreur_;
};

}  // namespace vidu::json
