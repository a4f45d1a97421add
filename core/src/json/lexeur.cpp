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

bool Lexeur::lire_chaine(std::string_view& vue, std::string& tampon) {
  size_t debut = i_;
  bool copie = false;
  for (;;) {
    while (i_ < n_) {
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c == '"' || c == '\\' || c < 0x20) break;
      ++i_;
    }
    if (i_ >= n_) return faute(Faute::FinDansChaine);
    const char c = t_[i_];
    if (c == '"') {
      if (copie) {
        tampon.append(t_ + debut, i_ - debut);
        vue = tampon;
      } else {
        vue = std::string_view(t_ + debut, i_ - debut);
      }
      ++i_;
      if (!utf8_valide(vue)) return faute(Faute::PointDeCodeInvalide);
      return true;
    }
    if (c == '\\') {
      if (!copie) {
        tampon.clear();
        copie = true;
      }
      tampon.append(t_ + debut, i_ - debut);
      ++i_;
      if (!echappement(tampon)) return false;
      debut = i_;
      continue;
    }
    ++i_;  // the control character counts in the reported column
    return faute(Faute::CaractereDeControle);
  }
}

bool Lexeur::echappement(std::string& tampon) {
  if (i_ >= n_) return faute(Faute::FinDansChaine);
  switch (t_[i_++]) {
    case '"': tampon += '"'; return true;
    case '\\': tampon += '\\'; return true;
    case '/': tampon += '/'; return true;
    case 'b': tampon += '\b'; return true;
    case 'f': tampon += '\f'; return true;
    case 'n': tampon += '\n'; return true;
    case 'r': tampon += '\r'; return true;
    case 't': tampon += '\t'; return true;
    case 'u': return echappement_unicode(tampon);
    default: return faute(Faute::EchappementInvalide);
  }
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

bool Lexeur::echappement_unicode(std::string& tampon) {
  uint16_t premier = 0;
  if (!quatre_hexa(premier)) return false;
  if (premier >= 0xDC00 && premier <= 0xDFFF) return faute(Faute::SubstitutIsole);
  if (premier < 0xD800 || premier > 0xDBFF) {
    encoder_utf8(premier, tampon);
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
               tampon);
  return true;
}

bool Lexeur::sauter_chaine() {
  for (;;) {
    while (i_ < n_) {
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c == '"' || c == '\\' || c < 0x20) break;
      ++i_;
    }
    if (i_ >= n_) return faute(Faute::FinDansChaine);
    const char c = t_[i_];
    if (c == '"') {
      ++i_;
      return true;
    }
    if (c != '\\') return faute(Faute::CaractereDeControle);  // reported before the character
    ++i_;
    if (!sauter_echappement()) return false;
  }
}

bool Lexeur::sauter_echappement() {
  if (i_ >= n_) return faute(Faute::FinDansChaine);
  switch (t_[i_++]) {
    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
      return true;
    case 'u': {
      // A skipped string is not checked for surrogate pairs.
      uint16_t ignore = 0;
      return quatre_hexa(ignore);
    }
    default:
      return faute(Faute::EchappementInvalide);
  }
}

bool Lexeur::lire_ident(std::string_view reste) {
  for (const char attendu : reste) {
    if (i_ >= n_) return faute(Faute::FinDansValeur);
    if (t_[i_++] != attendu) return faute(Faute::IdentAttendu);
  }
  return true;
}

bool Lexeur::lire_nombre(bool positif, NombreLu& nombre) {
  nombre.debut = positif ? i_ : i_ - 1;
  if (i_ >= n_) return faute(Faute::FinDansValeur);
  const char c = t_[i_++];
  if (c == '0') {
    if (i_ < n_ && est_chiffre(t_[i_])) return faute_au_regard(Faute::NombreInvalide);
    return fin_nombre(positif, 0, nombre);
  }
  if (c < '1' || c > '9') return faute(Faute::NombreInvalide);
  uint64_t significande = static_cast<uint64_t>(c - '0');
  while (i_ < n_ && est_chiffre(t_[i_])) {
    const auto chiffre = static_cast<uint64_t>(t_[i_] - '0');
    if (significande > (UINT64_MAX - chiffre) / 10) {
      // Too wide for 64 bits: the number becomes a double.
      while (i_ < n_ && est_chiffre(t_[i_])) ++i_;
      const int suivant = regarder();
      if (suivant == '.') return decimales(positif, nombre, false);
      if (suivant == 'e' || suivant == 'E') return exposant(positif, nombre, false);
      return flottant(positif, nombre);
    }
    significande = significande * 10 + chiffre;
    ++i_;
  }
  return fin_nombre(positif, significande, nombre);
}

bool Lexeur::fin_nombre(bool positif, uint64_t significande, NombreLu& nombre) {
  const int suivant = regarder();
  if (suivant == '.') return decimales(positif, nombre, significande == 0);
  if (suivant == 'e' || suivant == 'E') return exposant(positif, nombre, significande == 0);
  if (positif) {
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

bool Lexeur::decimales(bool positif, NombreLu& nombre, bool zero) {
  ++i_;  // the point
  const size_t avant = i_;
  while (i_ < n_ && est_chiffre(t_[i_])) {
    if (t_[i_] != '0') zero = false;
    ++i_;
  }
  if (i_ == avant) {
    return faute_au_regard(i_ < n_ ? Faute::NombreInvalide : Faute::FinDansValeur);
  }
  const int suivant = regarder();
  if (suivant == 'e' || suivant == 'E') return exposant(positif, nombre, zero);
  return flottant(positif, nombre);
}

bool Lexeur::exposant(bool positif, NombreLu& nombre, bool zero) {
  ++i_;  // e or E
  bool exposant_positif = true;
  if (i_ < n_ && (t_[i_] == '+' || t_[i_] == '-')) exposant_positif = t_[i_++] == '+';
  if (i_ >= n_) return faute(Faute::FinDansValeur);
  const char premier = t_[i_++];
  if (!est_chiffre(premier)) return faute(Faute::NombreInvalide);
  int32_t valeur = premier - '0';
  while (i_ < n_ && est_chiffre(t_[i_])) {
    const int32_t chiffre = t_[i_++] - '0';
    if (valeur > (INT32_MAX - chiffre) / 10) {
      // An exponent beyond 32 bits: infinite (refused) or zero.
      if (!zero && exposant_positif) return faute(Faute::NombreHorsLimites);
      while (i_ < n_ && est_chiffre(t_[i_])) ++i_;
      nombre.genre = NombreLu::Genre::Flottant;
      nombre.flottant = positif ? 0.0 : -0.0;
      return true;
    }
    valeur = valeur * 10 + chiffre;
  }
  return flottant(positif, nombre);
}

bool Lexeur::flottant(bool /*positif*/, NombreLu& nombre) {
  nombre.genre = NombreLu::Genre::Flottant;
  nombre.flottant = valeur_nombre_json(std::string_view(t_ + nombre.debut, i_ - nombre.debut));
  if (std::isinf(nombre.flottant)) return faute(Faute::NombreHorsLimites);
  return true;
}

bool Lexeur::sauter_nombre() {
  const char c = i_ < n_ ? t_[i_++] : '\0';
  if (c == '0') {
    if (i_ < n_ && est_chiffre(t_[i_])) return faute_au_regard(Faute::NombreInvalide);
  } else if (c >= '1' && c <= '9') {
    while (i_ < n_ && est_chiffre(t_[i_])) ++i_;
  } else {
    return faute(Faute::NombreInvalide);
  }
  if (regarder() == '.') {
    ++i_;
    const size_t avant = i_;
    while (i_ < n_ && est_chiffre(t_[i_])) ++i_;
    if (i_ == avant) return faute_au_regard(Faute::NombreInvalide);
  }
  if (regarder() == 'e' || regarder() == 'E') {
    ++i_;
    if (i_ < n_ && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
    const char premier = i_ < n_ ? t_[i_++] : '\0';
    if (!est_chiffre(premier)) return faute(Faute::NombreInvalide);
    while (i_ < n_ && est_chiffre(t_[i_])) ++i_;
  }
  return true;
}

}  // namespace vidu::json
