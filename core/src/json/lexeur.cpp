#include "json/lexeur.h"

#include <cmath>
#include <utility>

#include "commun/texte.h"
#include "json/nombres.h"

namespace vidu::json {

namespace {

bool est_chiffre(char c) { return c >= '0' && c <= '9'; }

int valeur_hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void encoder_utf8(uint32_t point, std::string& sortie) {
  if (point < 0x80) {
    sortie += static_cast<char>(point);
  } else if (point < 0x800) {
    sortie += static_cast<char>(0xC0 | (point >> 6));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    sortie += static_cast<char>(0xE0 | (point >> 12));
    sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    sortie += static_cast<char>(0xF0 | (point >> 18));
    sortie += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    sortie += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (point & 0x3F));
  }
}


}  // namespace

bool Lexeur::faute(Faute f) {
  erreur_ = ErreurLecture{f, i_};
  return false;
}

bool Lexeur::faute_au_regard(Faute f) {
  erreur_ = ErreurLecture{f, i_ < n_ ? i_ + 1 : n_};
  return false;
}

bool Lexeur::refuser(Defaut defaut) {
  erreur_ = ErreurLecture{std::move(defaut), NON_PLACEE};
  return false;
}

namespace {

// What separates the reading path from the skipping path. The skipping path follows the
// reference behaviour's way of ignoring a value: it checks the syntax only, and words two faults
// otherwise. Every difference between the two paths is here.
struct Regles {
  bool decode;              // builds the value: string contents, number value
  bool verifie_utf8;        // a string must be well-formed UTF-8
  bool verifie_substituts;  // a \u escape of a surrogate must be one half of a pair
  bool verifie_limites;     // a number must be finite as a double
  // A control character in a string is reported after itself when reading, before it when
  // skipping.
  bool compte_le_controle;
  // The end of the text inside a number (before a digit, or before the digits of a fraction or
  // an exponent): "EOF while parsing a value" when reading, "invalid number" when skipping.
  Faute fin_dans_nombre;
};

template <Mode M>
constexpr Regles REGLES = M == Mode::Lire
                              ? Regles{true, true, true, true, true, Faute::FinDansValeur}
                              : Regles{false, false, false, false, false, Faute::NombreInvalide};

}  // namespace

template <Mode M>
bool Lexeur::chaine(std::string_view* vue, std::string* tampon) {
  constexpr Regles R = REGLES<M>;
  size_t debut = i_;
  bool copie = false;
  // Any byte from 0x80 in the text of the string: only then is it checked as UTF-8 (what its
  // escapes add is well-formed by construction).
  unsigned haut = 0;
  for (;;) {
    i_ = prochain_special(i_, haut);
    if (i_ >= n_) return faute(Faute::FinDansChaine);
    const char c = t_[i_];
    if (c == '"') {
      if constexpr (R.decode) {
        if (copie) {
          tampon->append(t_ + debut, i_ - debut);
          *vue = *tampon;
        } else {
          *vue = std::string_view(t_ + debut, i_ - debut);
        }
      }
      ++i_;
      if constexpr (R.verifie_utf8) {
        if ((haut & 0x80) != 0 && !utf8_valide(*vue)) return faute(Faute::PointDeCodeInvalide);
      }
      return true;
    }
    if (c == '\\') {
      if constexpr (R.decode) {
        if (!copie) {
          tampon->clear();
          copie = true;
        }
        tampon->append(t_ + debut, i_ - debut);
      }
      ++i_;
      if (!echappement<M>(tampon)) return false;
      debut = i_;
      continue;
    }
    if constexpr (R.compte_le_controle) ++i_;
    return faute(Faute::CaractereDeControle);
  }
}

template <Mode M>
bool Lexeur::echappement(std::string* tampon) {
  if (i_ >= n_) return faute(Faute::FinDansChaine);
  char simple = 0;
  switch (t_[i_++]) {
    case '"': simple = '"'; break;
    case '\\': simple = '\\'; break;
    case '/': simple = '/'; break;
    case 'b': simple = '\b'; break;
    case 'f': simple = '\f'; break;
    case 'n': simple = '\n'; break;
    case 'r': simple = '\r'; break;
    case 't': simple = '\t'; break;
    case 'u': return echappement_unicode<M>(tampon);
    default: return faute(Faute::EchappementInvalide);
  }
  if constexpr (REGLES<M>.decode) *tampon += simple;
  return true;
}

bool Lexeur::quatre_hexa(uint16_t& valeur) {
  if (n_ - i_ < 4) {
    i_ = n_;
    return faute(Faute::FinDansChaine);
  }
  int v = 0;
  bool valide = true;
  for (int k = 0; k < 4; ++k) {
    const int h = valeur_hexa(t_[i_ + static_cast<size_t>(k)]);
    if (h < 0) valide = false;
    v = v * 16 + (h < 0 ? 0 : h);
  }
  i_ += 4;
  if (!valide) return faute(Faute::EchappementInvalide);
  valeur = static_cast<uint16_t>(v);
  return true;
}

template <Mode M>
bool Lexeur::echappement_unicode(std::string* tampon) {
  uint16_t premier = 0;
  if (!quatre_hexa(premier)) return false;
  if constexpr (!REGLES<M>.verifie_substituts) {
    return true;
  } else {
    if (premier >= 0xDC00 && premier <= 0xDFFF) return faute(Faute::SubstitutIsole);
    if (premier < 0xD800 || premier > 0xDBFF) {
      encoder_utf8(premier, *tampon);
      return true;
    }
    // A leading surrogate must be followed at once by an escaped trailing one.
    for (const char attendu : {'\\', 'u'}) {
      if (i_ >= n_) return faute(Faute::FinDansChaine);
      if (t_[i_++] != attendu) return faute(Faute::FinEchappementHexa);
    }
    uint16_t second = 0;
    if (!quatre_hexa(second)) return false;
    if (second < 0xDC00 || second > 0xDFFF) return faute(Faute::SubstitutIsole);
    encoder_utf8(0x10000u + ((static_cast<uint32_t>(premier) - 0xD800u) << 10) +
                     (static_cast<uint32_t>(second) - 0xDC00u),
                 *tampon);
    return true;
  }
}

bool Lexeur::lire_litteral(std::string_view litteral) {
  ++i_;  // the first letter, already seen by the caller
  for (const char attendu : litteral.substr(1)) {
    if (i_ >= n_) return faute(Faute::FinDansValeur);
    if (t_[i_++] != attendu) return faute(Faute::IdentAttendu);
  }
  return true;
}

template <Mode M>
[[gnu::always_inline]] inline bool Lexeur::partie_entiere(Chiffres& chiffres) {
  constexpr Regles R = REGLES<M>;
  if (i_ >= n_) return faute(R.fin_dans_nombre);
  const char c = t_[i_++];
  if (c == '0') {
    if (i_ < n_ && est_chiffre(t_[i_])) return faute_au_regard(Faute::NombreInvalide);
  } else if (c >= '1' && c <= '9') {
    uint64_t significande = static_cast<uint64_t>(c - '0');
    while (i_ < n_ && est_chiffre(t_[i_])) {
      if constexpr (R.decode) {
        const auto chiffre = static_cast<uint64_t>(t_[i_] - '0');
        // significande * 10 + chiffre > UINT64_MAX, without a division per digit
        constexpr uint64_t PLAFOND = UINT64_MAX / 10;
        if (significande > PLAFOND || (significande == PLAFOND && chiffre > UINT64_MAX % 10)) {
          chiffres.large = true;
          break;
        }
        significande = significande * 10 + chiffre;
      }
      ++i_;
    }
    if constexpr (R.decode) {
      while (chiffres.large && i_ < n_ && est_chiffre(t_[i_])) ++i_;
    }
    chiffres.significande = significande;
  } else {
    return faute(Faute::NombreInvalide);
  }
  chiffres.flottant = chiffres.large;
  chiffres.zero = chiffres.significande == 0 && !chiffres.large;
  return true;
}

template <Mode M>
[[gnu::always_inline]] inline bool Lexeur::fraction(Chiffres& chiffres, int& suivant) {
  if (suivant != '.') return true;
  ++i_;
  const size_t avant = i_;
  while (i_ < n_ && est_chiffre(t_[i_])) {
    if (t_[i_] != '0') chiffres.zero = false;
    ++i_;
  }
  if (i_ == avant) {
    return faute_au_regard(i_ < n_ ? Faute::NombreInvalide : REGLES<M>.fin_dans_nombre);
  }
  chiffres.flottant = true;
  suivant = regarder();
  return true;
}

template <Mode M>
[[gnu::always_inline]] inline bool Lexeur::exposant(int suivant, bool positif, Chiffres& chiffres,
                                                    NombreLu* nombre, bool& fini) {
  constexpr Regles R = REGLES<M>;
  if (suivant != 'e' && suivant != 'E') return true;
  ++i_;
  bool exposant_positif = true;
  if (i_ < n_ && (t_[i_] == '+' || t_[i_] == '-')) exposant_positif = t_[i_++] == '+';
  if (i_ >= n_) return faute(R.fin_dans_nombre);
  const char premier = t_[i_++];
  if (!est_chiffre(premier)) return faute(Faute::NombreInvalide);
  int32_t puissance = premier - '0';
  while (i_ < n_ && est_chiffre(t_[i_])) {
    const int32_t chiffre = t_[i_++] - '0';
    if constexpr (R.verifie_limites) {
      if (puissance > (INT32_MAX - chiffre) / 10) {
        // An exponent beyond 32 bits: infinite (refused at this digit) or zero.
        if (!chiffres.zero && exposant_positif) return faute(Faute::NombreHorsLimites);
        while (i_ < n_ && est_chiffre(t_[i_])) ++i_;
        nombre->genre = NombreLu::Genre::Flottant;
        nombre->flottant = positif ? 0.0 : -0.0;
        fini = true;
        return true;
      }
      puissance = puissance * 10 + chiffre;
    }
  }
  chiffres.flottant = true;
  return true;
}

[[gnu::always_inline]] inline bool Lexeur::valeur(bool positif, const Chiffres& chiffres,
                                                  NombreLu& nombre) {
  const uint64_t significande = chiffres.significande;
  if (chiffres.flottant) {
    nombre.genre = NombreLu::Genre::Flottant;
    nombre.flottant = valeur_nombre_json(std::string_view(t_ + nombre.debut, i_ - nombre.debut));
    if (std::isinf(nombre.flottant)) return faute(Faute::NombreHorsLimites);
  } else if (positif) {
    nombre.genre = NombreLu::Genre::NonSigne;
    nombre.non_signe = significande;
  } else if (significande == 0 || significande > (uint64_t{1} << 63)) {
    // "-0" and integers below the signed 64-bit range are doubles.
    nombre.genre = NombreLu::Genre::Flottant;
    nombre.flottant = -static_cast<double>(significande);
  } else {
    nombre.genre = NombreLu::Genre::Signe;
    nombre.signe = static_cast<int64_t>(~significande + 1);
  }
  return true;
}

// A number is read in four steps: its integer part, its fraction, its exponent, then its value.
// The steps are inlined into the one loop over a number: calls there cost the decoder 15 %.
template <Mode M>
bool Lexeur::nombre(bool positif, NombreLu* nombre) {
  if constexpr (REGLES<M>.decode) nombre->debut = positif ? i_ : i_ - 1;
  Chiffres chiffres;
  if (!partie_entiere<M>(chiffres)) return false;
  int suivant = regarder();  // each step looks at the byte after the previous one once
  if (!fraction<M>(chiffres, suivant)) return false;
  bool fini = false;  // the exponent alone decided the value
  if (!exposant<M>(suivant, positif, chiffres, nombre, fini)) return false;
  if constexpr (REGLES<M>.decode) {
    if (!fini) return valeur(positif, chiffres, *nombre);
  }
  return true;
}

template bool Lexeur::chaine<Mode::Lire>(std::string_view*, std::string*);
template bool Lexeur::chaine<Mode::Sauter>(std::string_view*, std::string*);
template bool Lexeur::nombre<Mode::Lire>(bool, NombreLu*);
template bool Lexeur::nombre<Mode::Sauter>(bool, NombreLu*);

}  // namespace vidu::json
