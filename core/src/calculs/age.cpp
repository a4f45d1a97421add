/*
 * Parses year-month-day dates, computes the chronological age between birth and test by borrowing
 * days and months, and maps the age in months to a four-month band. At each step an invalid input
 * gives nothing, and that empty result carries through to the next step.
 */
#include "calculs/age.h"

#include <limits>

#include "commun/texte.h"

namespace vidu::calculs {

using vocabulaire::Tranche;

namespace {

// Gregorian rule: 2000 is a leap year, 1900 is not, 2016 is.
bool bissextile(int64_t annee) {
  if (annee % 400 == 0) return true;
  if (annee % 100 == 0) return false;
  return annee % 4 == 0;
}

int32_t jours_du_mois(int64_t annee, int32_t mois) {
  switch (mois) {
    case 2: return bissextile(annee) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

std::optional<int32_t> lire_piece(std::string_view piece) {
  const auto n = lire_entier_non_signe(piece);
  // Values above INT32_MAX are rejected, so the cast below stays in range.
  if (!n || *n > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
  return static_cast<int32_t>(*n);
}

}  // namespace

std::optional<Date> lire_date(std::string_view texte) {
  std::array<std::string_view, 3> pieces;
  std::size_t n = 0;
  // The text is split on every '-', so a trailing dash leaves an empty last piece, and a negative
  // year adds an extra piece.
  while (true) {
    const std::size_t tiret = texte.find('-');
    if (n == pieces.size()) return std::nullopt;  // a fourth piece, even empty
    pieces[n++] = texte.substr(0, tiret);
    if (tiret == std::string_view::npos) break;
    texte.remove_prefix(tiret + 1);
  }
  // Fewer than three pieces, such as "2015-03", are rejected.
  if (n != 3) return std::nullopt;
  const auto annee = lire_piece(pieces[0]);
  const auto mois = lire_piece(pieces[1]);
  const auto jour = lire_piece(pieces[2]);
  if (!annee || !mois || !jour) return std::nullopt;
  if (*mois < 1 || *mois > 12) return std::nullopt;
  if (*jour < 1 || *jour > jours_du_mois(*annee, *mois)) return std::nullopt;
  return Date{*annee, *mois, *jour};
}

std::optional<Age> age_chronologique(std::string_view dateNaissance, std::string_view dateTest) {
  const auto naissance = lire_date(dateNaissance);
  const auto test = lire_date(dateTest);
  if (!naissance || !test) return std::nullopt;
  // 64-bit: years may have any number of digits within the 32-bit range.
  int64_t annees = int64_t{test->annee} - naissance->annee;
  int64_t mois = int64_t{test->mois} - naissance->mois;
  int64_t jours = int64_t{test->jour} - naissance->jour;
  // The borrow is the length of the month before the test month, or December of the previous year
  // for a January test. Example: born 2010-05-20, tested 2016-03-10 gives days −10+29 = 19, months
  // −3 → 9 and years 5, so a total of 69 months.
  if (jours < 0) {
    const bool janvier = test->mois == 1;
    const int64_t annee_precedente = janvier ? int64_t{test->annee} - 1 : test->annee;
    jours += jours_du_mois(annee_precedente, janvier ? 12 : test->mois - 1);
    mois -= 1;
  }
  if (mois < 0) {
    annees -= 1;
    mois += 12;
  }
  // A test date before the birth date gives a negative age and no result.
  if (annees < 0) return std::nullopt;
  // Born on the 30th or 31st and assessed early in March, one borrow of February's length
  // leaves the days short: the age has then just reached its whole months, shown with 0 days.
  if (jours < 0) jours = 0;
  const int64_t total = annees * 12 + mois;
  if (total > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return Age{static_cast<int32_t>(annees), static_cast<int32_t>(mois), static_cast<int32_t>(jours),
             static_cast<int32_t>(total)};
}

std::optional<Tranche> tranche_d_age(const std::optional<Age>& age) {
  if (!age) return std::nullopt;
  // Only ages from 72 to 203 months (6:0 to 16:11) have a band. 69 months gives none, and 100
  // months gives band (100−72)/4 = 7.
  if (age->totalMois < 72 || age->totalMois > 203) return std::nullopt;
  return Tranche{(age->totalMois - 72) / 4};
}

}  // namespace vidu::calculs
