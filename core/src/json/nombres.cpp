#include "json/nombres.h"

#include <fast_float/fast_float.h>
#include <fmt/compile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <limits>

namespace vidu::json {

namespace {

// Shortest round-trip digits of a finite non-negative double: value = 0.chiffres × 10^point.
struct Decimal {
  std::string chiffres;
  int point = 0;
};

// The digits come from {fmt}'s shortest form (Dragonbox), "123.45", "0.00012" or "1.5e-07" with
// a point whatever the locale; only the digits and the power of ten are kept, the layout is ours.
// The format is compiled, so no format-string parser is built into the page.
Decimal plus_court(double x) {
  if (x == 0) return {"0", 1};
  char tampon[64];
  const auto ecrit = fmt::format_to_n(tampon, sizeof tampon, FMT_COMPILE("{}"), x);
  const std::string_view texte(tampon, std::min(ecrit.size, sizeof tampon));
  Decimal d;
  bool apres_point = false;
  size_t i = 0;
  for (; i < texte.size() && texte[i] != 'e'; ++i) {
    const char c = texte[i];
    if (c == '.') {
      apres_point = true;
    } else if (d.chiffres.empty() && c == '0') {
      if (apres_point) --d.point;  // 0.00012: each leading zero after the point lowers it
    } else {
      d.chiffres += c;
      if (!apres_point) ++d.point;
    }
  }
  if (i < texte.size()) {
    const bool negatif = i + 1 < texte.size() && texte[i + 1] == '-';
    int exposant = 0;
    for (i += 2; i < texte.size(); ++i) exposant = exposant * 10 + (texte[i] - '0');
    d.point += negatif ? -exposant : exposant;
  }
  while (d.chiffres.size() > 1 && d.chiffres.back() == '0') d.chiffres.pop_back();
  return d;
}

std::string zeros(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, '0'); }

std::string exposant_signe(int e) { return (e < 0 ? "e-" : "e+") + std::to_string(e < 0 ? -e : e); }

}  // namespace

std::string ecrire_f64(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  std::string sortie = std::signbit(x) ? "-" : "";
  const Decimal d = plus_court(std::fabs(x));
  const int n = static_cast<int>(d.chiffres.size());
  if (d.point <= 0) {
    sortie += "0." + zeros(-d.point) + d.chiffres;
  } else if (d.point >= n) {
    sortie += d.chiffres + zeros(d.point - n);
  } else {
    sortie += d.chiffres.substr(0, static_cast<size_t>(d.point)) + "." +
              d.chiffres.substr(static_cast<size_t>(d.point));
  }
  return sortie;
}

std::string ecrire_flottant(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  std::string sortie = std::signbit(x) ? "-" : "";
  if (x == 0) return sortie + "0.0";
  const Decimal d = plus_court(std::fabs(x));
  const int n = static_cast<int>(d.chiffres.size());
  const int kk = d.point;
  const std::string& c = d.chiffres;
  if (kk >= n && kk <= 16) {
    sortie += c + zeros(kk - n) + ".0";
  } else if (kk > 0 && kk <= 16) {
    sortie += c.substr(0, static_cast<size_t>(kk)) + "." + c.substr(static_cast<size_t>(kk));
  } else if (kk > -5 && kk <= 0) {
    sortie += "0." + zeros(-kk) + c;
  } else if (n == 1) {
    sortie += c + exposant_signe(kk - 1);
  } else {
    sortie += c.substr(0, 1) + "." + c.substr(1) + exposant_signe(kk - 1);
  }
  return sortie;
}

double valeur_nombre_json(std::string_view nombre) {
  // Eisel–Lemire with an exact fallback: correctly rounded, integer arithmetic only, the same
  // in both builds (the page's C library would read through a software 128-bit long double).
  // Out of range, the value is infinite or a signed zero.
  double valeur = 0;
  const auto lu = fast_float::from_chars(nombre.data(), nombre.data() + nombre.size(), valeur);
  return lu.ec == std::errc() ? valeur : std::numeric_limits<double>::quiet_NaN();
}

std::string texte_nombre_json(std::string_view nombre) {
  size_t i = 0;
  const bool negatif = !nombre.empty() && nombre[0] == '-';
  if (negatif) ++i;
  const size_t debut = i;
  if (i >= nombre.size() || nombre[i] < '0' || nombre[i] > '9') return std::string(nombre);
  if (nombre[i] == '0' && i + 1 < nombre.size() && nombre[i + 1] >= '0' && nombre[i + 1] <= '9') {
    return std::string(nombre);
  }
  uint64_t entier = 0;
  bool deborde = false;
  for (; i < nombre.size() && nombre[i] >= '0' && nombre[i] <= '9'; ++i) {
    const auto chiffre = static_cast<uint64_t>(nombre[i] - '0');
    if (entier > (UINT64_MAX - chiffre) / 10) deborde = true;
    if (!deborde) entier = entier * 10 + chiffre;
  }
  if (i == nombre.size()) {
    // An integer: kept as written when it fits u64 (positive) or i64 (negative, not zero).
    if (!negatif && !deborde) return std::string(nombre.substr(debut));
    if (negatif && !deborde && entier != 0 && entier <= uint64_t{1} << 63) return std::string(nombre);
    return ecrire_flottant(valeur_nombre_json(nombre));
  }
  // Check the rest of the syntax before trusting the value.
  size_t j = i;
  if (nombre[j] == '.') {
    const size_t avant = ++j;
    while (j < nombre.size() && nombre[j] >= '0' && nombre[j] <= '9') ++j;
    if (j == avant) return std::string(nombre);
  }
  if (j < nombre.size() && (nombre[j] == 'e' || nombre[j] == 'E')) {
    ++j;
    if (j < nombre.size() && (nombre[j] == '+' || nombre[j] == '-')) ++j;
    const size_t avant = j;
    while (j < nombre.size() && nombre[j] >= '0' && nombre[j] <= '9') ++j;
    if (j == avant) return std::string(nombre);
  }
  if (j != nombre.size()) return std::string(nombre);
  return ecrire_flottant(valeur_nombre_json(nombre));
}

}  // namespace vidu::json
