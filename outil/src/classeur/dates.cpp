/*
 * Converts between spreadsheet day numbers and calendar dates, and renders a number under a date
 * or time format code as French text. `morceaux` cuts the first section of a format code into
 * letter runs and literals. `format_de_date` only asks whether any run is a date or time letter.
 * `cellule_date` turns the number into an `Instant` through the day-count conversions, then walks
 * the runs to build the shown text and an ISO 8601 value. `serie_de_date` goes the other way, from
 * ISO text back to a 1900-origin day number, undoing the same phantom 29 February shift.
 */
#include "classeur/dates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace vidu::outil {
namespace {

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar, and back
// (H. Hinnant's algorithms).
int64_t jours_depuis_1970(int64_t a, int64_t m, int64_t j) {
  // The year starts in March, so January and February count as months 13 and 14 of the year before
  // and the leap day ends the year. Traced for 1970-01-01: a becomes 1969, ere 4, aa 369, day of
  // year (153*10+2)/5 = 306, day of era 134685+92-3+306 = 135080, and 4*146097+135080-719468 = 0.
  a -= m <= 2 ? 1 : 0;
  // Floors the division for negative years, since C++ division truncates toward zero.
  const int64_t ere = (a >= 0 ? a : a - 399) / 400;
  const int64_t aa = a - ere * 400;
  const int64_t jour_de_l_an = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + j - 1;
  const int64_t jour_de_l_ere = aa * 365 + aa / 4 - aa / 100 + jour_de_l_an;
  return ere * 146097 + jour_de_l_ere - 719468;
}

struct Jour {
  int64_t annee, mois, jour;
};

// Inverse of jours_depuis_1970: moves the origin to 0000-03-01, splits off whole 400-year eras
// (floored for negative days), finds the year of the era and the day within a March-based year,
// derives the month, then moves January and February into the next civil year.
Jour jour_de(int64_t z) {
  z += 719468;
  const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t je = z - ere * 146097;
  const int64_t ae = (je - je / 1460 + je / 36524 - je / 146096) / 365;
  const int64_t ja = je - (365 * ae + ae / 4 - ae / 100);
  const int64_t mp = (5 * ja + 2) / 153;
  const int64_t j = ja - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {ae + ere * 400 + (m <= 2 ? 1 : 0), m, j};
}

// Day 1 of the 1900 system is 1900-01-01, and day 60 the 29 February 1900 that never was
// (kept by spreadsheets for compatibility): from day 61 on, days count from 1899-12-30.
const int64_t ORIGINE_1900 = jours_depuis_1970(1899, 12, 30);
// The 1904 system has no phantom day: day 0 is 1904-01-01.
const int64_t ORIGINE_1904 = jours_depuis_1970(1904, 1, 1);
constexpr double SERIE_MAX = 2958466;  // 10000-01-01

struct Instant {
  Jour jour;
  int64_t jour_semaine;  // 0 for Sunday
  int64_t heure, minute, seconde;
  bool heure_du_jour;
};

Instant instant(double serie, bool base_1904) {
  auto entier = static_cast<int64_t>(std::floor(serie));
  // The fraction is rounded to whole seconds. A fraction of 0.999999 gives 86399.9, which rounds
  // to 86400, and the next step carries it into the following day at 00:00:00.
  auto secondes = static_cast<int64_t>(std::llround((serie - static_cast<double>(entier)) * 86400));
  if (secondes >= 86400) {
    ++entier;
    secondes -= 86400;
  }
  // Below 61 the 1900 days move up by one, so day 1 is 1899-12-30 + 2 = 1900-01-01, and day 60,
  // the phantom 29 February, lands on 1900-03-01 like day 61.
  int64_t jours = base_1904 ? ORIGINE_1904 + entier
                            : (entier < 61 ? ORIGINE_1900 + 1 + entier : ORIGINE_1900 + entier);
  // The second modulo keeps the weekday in 0..6 for days before 1970, where % gives a negative
  // remainder.
  const int64_t semaine = ((jours + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
  return {jour_de(jours), semaine, secondes / 3600, secondes / 60 % 60, secondes % 60,
          secondes != 0};
}

constexpr std::array<std::string_view, 12> MOIS = {
    "janvier", "février", "mars",      "avril",   "mai",      "juin",
    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
constexpr std::array<std::string_view, 12> MOIS_ABREGES = {
    "janv.", "févr.", "mars", "avr.", "mai", "juin",
    "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
constexpr std::array<std::string_view, 7> JOURS = {"dimanche", "lundi",    "mardi", "mercredi",
                                                   "jeudi",    "vendredi", "samedi"};
constexpr std::array<std::string_view, 7> JOURS_ABREGES = {"dim.", "lun.", "mar.", "mer.",
                                                           "jeu.", "ven.", "sam."};

char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool general(std::string_view mot) {
  std::string m(mot);
  for (char& c : m) c = minuscule(c);
  return m == "general";
}

// A format's first section (the one for positive numbers) cut into its parts.
struct Morceau {
  char lettre;        // 'y', 'm', 'd', 'h', 's', 'a' (AM/PM), or 0 for a literal
  std::size_t fois;   // how many times the letter is repeated
  std::string texte;  // a literal
};

// Adjacent literal characters merge into one Morceau through `litteral`, so the month-or-minute
// search in cellule_date can skip a separator between two letter runs in a single step.
std::vector<Morceau> morceaux(std::string_view code) {
  std::vector<Morceau> m;
  const auto litteral = [&](std::string_view t) {
    if (!m.empty() && m.back().lettre == 0) {
      m.back().texte += t;
    } else {
      m.push_back({0, 0, std::string(t)});
    }
  };
  for (std::size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (c == ';') break;
    if (c == '"') {
      const std::size_t fin = code.find('"', i + 1);
      litteral(code.substr(i + 1, (fin == std::string_view::npos ? code.size() : fin) - i - 1));
      i = fin == std::string_view::npos ? code.size() : fin + 1;
    } else if (c == '\\' && i + 1 < code.size()) {
      litteral(code.substr(i + 1, 1));
      i += 2;
    } else if (c == '[') {
      // A colour, a locale or a condition; "[h]" (elapsed hours) shows as hours.
      const std::size_t fin = code.find(']', i);
      const std::string_view dedans =
          code.substr(i + 1, (fin == std::string_view::npos ? code.size() : fin) - i - 1);
      // Only a bracket holding one repeated h, m or s, such as "[hh]", becomes a run whose count
      // is the bracket's length. "[Red]" and locale tags add nothing.
      if (!dedans.empty() && std::string_view("hms").find(minuscule(dedans[0])) !=
                                 std::string_view::npos &&
          dedans.find_first_not_of(dedans[0]) == std::string_view::npos) {
        m.push_back({minuscule(dedans[0]), dedans.size(), {}});
      }
      i = fin == std::string_view::npos ? code.size() : fin + 1;
    } else if (c == '_' || c == '*') {
      i += 2;  // a padding character
    } else if ((minuscule(c) == 'a') &&
               (code.substr(i, 5) == "AM/PM" || code.substr(i, 5) == "am/pm")) {
      m.push_back({'a', 5, {}});
      i += 5;
    } else if (minuscule(c) == 'g' && code.size() - i >= 7 && general(code.substr(i, 7))) {
      i += 7;  // "General": a number as it is
    } else if (std::string_view("ymdhs").find(minuscule(c)) != std::string_view::npos) {
      std::size_t fin = i;
      while (fin < code.size() && minuscule(code[fin]) == minuscule(c)) ++fin;
      m.push_back({minuscule(c), fin - i, {}});
      i = fin;
    } else if (minuscule(c) == 'g' || minuscule(c) == 'b') {
      ++i;  // era and Buddhist year letters: nothing a French sheet shows
    } else {
      litteral(code.substr(i, 1));
      ++i;
    }
  }
  return m;
}

std::string deux_chiffres(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// A format with only AM/PM does not count. Any other letter run does, "[h]" included.
bool format_de_date(std::string_view code) {
  for (const Morceau& m : morceaux(code)) {
    if (m.lettre != 0 && m.lettre != 'a') return true;
  }
  return false;
}

std::optional<std::string_view> format_de_date_predefini(std::uint32_t id) {
  switch (id) {
    case 14: return "dd/mm/yyyy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "dd/mm/yyyy h:mm";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mm:ss";
    default: break;
  }
  // East Asian date formats.
  if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return "dd/mm/yyyy";
  return std::nullopt;
}

std::optional<Cellule> cellule_date(double serie, std::string_view code, bool base_1904) {
  if (!std::isfinite(serie) || serie < 0 || serie >= SERIE_MAX) return std::nullopt;
  const Instant t = instant(serie, base_1904);
  const std::vector<Morceau> m = morceaux(code);
  // One AM/PM run anywhere in the section puts every hour run on the 12-hour clock.
  const bool douze_heures =
      std::any_of(m.begin(), m.end(), [](const Morceau& x) { return x.lettre == 'a'; });
  std::string texte;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const Morceau& x = m[i];
    switch (x.lettre) {
      case 0: texte += x.texte; break;
      case 'y':
        // "yy" of 2025 gives "25". Three or more letters give the whole year, so "yyy" also shows
        // 2025.
        texte += x.fois <= 2 ? deux_chiffres(t.jour.annee % 100) : std::to_string(t.jour.annee);
        break;
      case 'd':
        if (x.fois == 1) texte += std::to_string(t.jour.jour);
        if (x.fois == 2) texte += deux_chiffres(t.jour.jour);
        if (x.fois == 3) texte += JOURS_ABREGES[static_cast<std::size_t>(t.jour_semaine)];
        if (x.fois >= 4) texte += JOURS[static_cast<std::size_t>(t.jour_semaine)];
        break;
      case 'm': {
        // Minutes after an hour or before a second, the month otherwise.
        bool minutes = false;
        // Looks back to the nearest letter run, skipping literals. In "h:mm" that run is 'h', so
        // minutes. In "dd/mm" it is 'd', so the month.
        for (std::size_t k = i; k-- > 0;) {
          if (m[k].lettre == 0) continue;
          minutes = m[k].lettre == 'h';
          break;
        }
        for (std::size_t k = i + 1; k < m.size() && !minutes; ++k) {
          if (m[k].lettre == 0) continue;
          minutes = m[k].lettre == 's';
          break;
        }
        const auto mois = static_cast<std::size_t>(t.jour.mois - 1);
        // A run read as minutes never shows a month name: "mmm" after an hour prints two digits.
        if (minutes || x.fois <= 2) {
          const int64_t n = minutes ? t.minute : t.jour.mois;
          texte += x.fois == 1 ? std::to_string(n) : deux_chiffres(n);
        } else if (x.fois == 3) {
          texte += MOIS_ABREGES[mois];
        } else if (x.fois == 4) {
          texte += MOIS[mois];
        } else {
          texte += MOIS[mois].substr(0, 1);
        }
        break;
      }
      case 'h': {
        // On the 12-hour clock, hours 0 and 12 show as 12, and 13 shows as 1.
        const int64_t h = douze_heures ? (t.heure % 12 == 0 ? 12 : t.heure % 12) : t.heure;
        texte += x.fois == 1 ? std::to_string(h) : deux_chiffres(h);
        break;
      }
      case 's': texte += x.fois == 1 ? std::to_string(t.seconde) : deux_chiffres(t.seconde); break;
      case 'a': texte += t.heure < 12 ? "AM" : "PM"; break;
      default: break;
    }
  }
  std::string iso = std::to_string(t.jour.annee) + "-" + deux_chiffres(t.jour.mois) + "-" +
                    deux_chiffres(t.jour.jour);
  // A time that rounds to exactly midnight is left out, giving "2025-12-14" rather than
  // "2025-12-14T00:00:00".
  if (t.heure_du_jour) {
    iso += "T" + deux_chiffres(t.heure) + ":" + deux_chiffres(t.minute) + ":" +
           deux_chiffres(t.seconde);
  }
  return Cellule{.texte = std::move(texte), .sorte = Sorte::Date, .valeur = std::move(iso)};
}

std::optional<double> serie_de_date(std::string_view iso) {
  // Parses a fixed-width field. A string too short, a non-digit or a field not wholly consumed
  // gives none.
  const auto nombre = [&](std::size_t debut, std::size_t longueur) -> std::optional<int64_t> {
    if (iso.size() < debut + longueur) return std::nullopt;
    int64_t n = 0;
    const char* d = iso.data() + debut;
    const auto [fin, code] = std::from_chars(d, d + longueur, n);
    if (code != std::errc{} || fin != d + longueur) return std::nullopt;
    return n;
  };
  const auto a = nombre(0, 4);
  const auto m = nombre(5, 2);
  const auto j = nombre(8, 2);
  if (!a || !m || !j || iso[4] != '-' || iso[7] != '-' || *m < 1 || *m > 12 || *j < 1 || *j > 31) {
    return std::nullopt;
  }
  // Mirrors instant's 1900 rule. Counted from 1899-12-30, days before 1900-03-01 are one too high,
  // so 1900-02-28 gives 60 - 1 = 59, while 1900-03-01 stays 61.
  int64_t serie = jours_depuis_1970(*a, *m, *j) - ORIGINE_1900;
  if (serie < 61) --serie;
  double secondes = 0;
  // A time needs 'T' at offset 10 and two-digit fields at 11, 14 and 17. "1900-03-01T12:00:00"
  // gives 61 + 43200 / 86400 = 61.5.
  if (iso.size() > 10) {
    const auto h = nombre(11, 2);
    const auto mi = nombre(14, 2);
    const auto s = nombre(17, 2);
    if (iso[10] != 'T' || !h || !mi || !s) return std::nullopt;
    secondes = static_cast<double>(*h * 3600 + *mi * 60 + *s);
  }
  // 1899-12-30 and earlier come out negative and give none. 1899-12-31 gives 0.
  if (serie < 0) return std::nullopt;
  return static_cast<double>(serie) + secondes / 86400;
}

}  // namespace vidu::outil
