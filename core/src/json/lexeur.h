// The lexer of the JSON reader: owns the text and the reading offset, scans strings, numbers and
// literals, and records the first fault with the offset it is reported at.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "json/erreur.h"

namespace vidu::json {

// Both builds run on little-endian machines (x86-64, WebAssembly): the string scan reads eight
// bytes at once, the first one lowest.
static_assert(std::endian::native == std::endian::little);

// A number as scanned: an unsigned or negative integer that fits 64 bits, or a double.
struct NombreLu {
  enum class Genre : uint8_t { NonSigne, Signe, Flottant };
  Genre genre = Genre::NonSigne;
  uint64_t non_signe = 0;
  int64_t signe = 0;
  double flottant = 0;
  size_t debut = 0;  // offset of its first byte (the minus sign included)
};

// The two paths through a string or a number: reading builds and checks the value, skipping
// only walks over it. What differs between them is listed once, in `Regles` (lexeur.cpp).
enum class Mode : uint8_t { Lire, Sauter };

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
    i_ = static_cast<size_t>(blancs_depuis(t_ + i_) - t_);
    return regarder();
  }

  // Faults. `faute` reports the bytes read so far; `faute_au_regard` also counts the next byte
  // (the one that revealed the fault). All return false so that callers can `return` them.
  [[nodiscard]] bool faute(Faute f);
  [[nodiscard]] bool faute_au_regard(Faute f);
  // A layout fault, placed later by `placer` (at the offset the reader has reached by then).
  [[nodiscard]] bool refuser(Defaut defaut);
  // A layout fault placed at the current offset.
  [[nodiscard]] bool refuser_ici(Defaut defaut) {
    (void)refuser(std::move(defaut));
    placer();
    return false;
  }
  // Gives an unplaced fault the current offset.
  void placer() {
    if (erreur_.index == NON_PLACEE) erreur_.index = i_;
  }
  [[nodiscard]] const ErreurLecture& erreur() const { return erreur_; }

  // After the opening quote: the decoded string. `vue` points into the text when the string
  // holds no escape, into `tampon` otherwise. Refuses invalid UTF-8 and lone surrogates.
  [[nodiscard]] bool lire_chaine(std::string_view& vue, std::string& tampon) {
    return chaine<Mode::Lire>(&vue, &tampon);
  }
  // After the opening quote: skips the string, checking only escapes and control characters.
  [[nodiscard]] bool sauter_chaine() { return chaine<Mode::Sauter>(nullptr, nullptr); }
  // At the first letter of `litteral` ("null", "true", "false"): reads it whole.
  [[nodiscard]] bool lire_litteral(std::string_view litteral);
  // At the first digit, the minus sign already read when `!positif`.
  [[nodiscard]] bool lire_nombre(bool positif, NombreLu& nombre) {
    return this->nombre<Mode::Lire>(positif, &nombre);
  }
  // At the first digit or just after the minus sign: skips a number without computing its value.
  [[nodiscard]] bool sauter_nombre() { return nombre<Mode::Sauter>(true, nullptr); }

  // Moves the reading offset back to `index`, an offset this lexer reached earlier.
  void revenir(size_t index) { i_ = index; }

 private:
  // One function per token serves both paths; `tampon` and `nombre` are null when skipping.
  template <Mode M>
  [[nodiscard]] bool chaine(std::string_view* vue, std::string* tampon);
  template <Mode M>
  [[nodiscard]] bool echappement(std::string* tampon);
  template <Mode M>
  [[nodiscard]] bool echappement_unicode(std::string* tampon);
  [[nodiscard]] bool quatre_hexa(uint16_t& valeur);
  template <Mode M>
  [[nodiscard]] bool nombre(bool positif, NombreLu* nombre);
  // The steps of `nombre`. What the digits read so far say: the integer part's value (when it
  // fits 64 bits), whether every digit is 0, whether the number is a double.
  struct Chiffres {
    uint64_t significande = 0;
    bool large = false;  // too wide for 64 bits: the number becomes a double
    bool zero = true;
    bool flottant = false;
  };
  template <Mode M>
  [[nodiscard]] bool partie_entiere(Chiffres& chiffres);
  // `suivant`: the byte after the integer part, then after the fraction if there is one.
  template <Mode M>
  [[nodiscard]] bool fraction(Chiffres& chiffres, int& suivant);
  // `fini` when an exponent beyond 32 bits made the value zero.
  template <Mode M>
  [[nodiscard]] bool exposant(int suivant, bool positif, Chiffres& chiffres, NombreLu* nombre,
                              bool& fini);
  // Reading only: the value of the number scanned from `nombre.debut` to here.
  [[nodiscard]] bool valeur(bool positif, const Chiffres& chiffres, NombreLu& nombre);

  // Past the whitespace from `p`. (The plain form's steps, `FormeSimple`, use these two on a
  // position of their own, kept in a register on every tier.)
  [[gnu::always_inline]] const char* blancs_depuis(const char* p) const {
    const char* const fin = t_ + n_;
    while (p < fin) {
      const auto c = static_cast<unsigned char>(*p);
      // One test for the four: bits 9, 10, 13 and 32 of the mask.
      if (c > ' ' || ((uint64_t{0x100002600} >> c) & 1) == 0) break;
      ++p;
    }
    return p;
  }
  // Inside a string, from `i`: the offset of the next quotation mark, reverse solidus, control
  // character or end of the text; `haut` gathers the bits of the bytes passed (a byte from 0x80
  // sets its high bit). Eight bytes at a time while eight remain: a long text (a pasted edition)
  // is read at several bytes a step, and a key of a few letters in one step.
  [[gnu::always_inline]] size_t prochain_special(size_t i, unsigned& haut) const {
    constexpr uint64_t UNS = UINT64_C(0x0101010101010101);
    constexpr uint64_t HAUTS = UNS * 0x80;
    constexpr uint64_t BAS = UNS * 0x7F;
    // 0x80 in each byte equal to `c` (exact: nothing carries from one byte to the next).
    const auto egaux = [](uint64_t mot, unsigned char c) {
      const uint64_t y = mot ^ (UNS * c);
      return ~(((y & BAS) + BAS) | y) & HAUTS;
    };
    while (n_ - i >= 8) {
      uint64_t mot = 0;
      std::memcpy(&mot, t_ + i, 8);  // the first byte lowest
      const uint64_t controles = ~(((mot & BAS) + UNS * (0x80 - 0x20)) | mot) & HAUTS;
      const uint64_t speciaux = egaux(mot, '"') | egaux(mot, '\\') | controles;
      if (speciaux != 0) {
        const auto k = static_cast<unsigned>(std::countr_zero(speciaux)) / 8;
        const uint64_t avant = (uint64_t{1} << (8 * k)) - 1;  // the bytes before it
        if ((mot & avant & HAUTS) != 0) haut |= 0x80;
        return i + k;
      }
      if ((mot & HAUTS) != 0) haut |= 0x80;
      i += 8;
    }
    while (i < n_) {
      const auto c = static_cast<unsigned char>(t_[i]);
      if (c == '"' || c == '\\' || c < 0x20) break;
      haut |= c;
      ++i;
    }
    return i;
  }
  friend class FormeSimple;

  const char* t_;
  size_t n_;
  size_t i_ = 0;
  ErreurLecture erreur_;
};

}  // namespace vidu::json
