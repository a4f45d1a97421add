/*
 * Tests date reading, the chronological age and its band, and the band numbering with its labels.
 * Each test walks a table of cases, and SCOPED_TRACE tags every check with its input, so a failure
 * names the case that broke. The age cases run age_chronologique and then tranche_d_age on the
 * same result, so one row pins both the subtraction and the band boundary.
 */
#include "calculs/age.h"

#include <gtest/gtest.h>

namespace vidu::calculs {

using vocabulaire::NB_TRANCHES;
using vocabulaire::Tranche;

namespace {

// The cases cover the leap-year rule (2000 and 2016 accept 29 February, while 1900 and 2015 refuse
// it), month and day ranges, spaces at either end, other separators, a leading minus, an empty
// text, a missing separator, and a year too large for int32_t.
TEST(LireDate, FormesAccepteesEtRefusees) {
  const struct {
    std::string_view texte;
    std::optional<Date> attendu;
  } cas[] = {
      {"2016-04-05", Date{2016, 4, 5}},
      {"2016-4-5", Date{2016, 4, 5}},
      {"+2016-+04-05", Date{2016, 4, 5}},
      {"2016-02-29", Date{2016, 2, 29}},
      {"2000-02-29", Date{2000, 2, 29}},
      {"1900-02-29", std::nullopt},
      {"2015-02-29", std::nullopt},
      {"2016-13-01", std::nullopt},
      {"2016-00-10", std::nullopt},
      {"2016-04-31", std::nullopt},
      {"2016-04-00", std::nullopt},
      {"2016-04-05-", std::nullopt},
      {" 2016-04-05", std::nullopt},
      {"2016-04-05 ", std::nullopt},
      {"2016/04/05", std::nullopt},
      {"2016--04-05", std::nullopt},
      {"-2016-04-05", std::nullopt},
      {"", std::nullopt},
      {"20160405", std::nullopt},
      {"99999999999-01-01", std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    // std::optional equality makes an expected none match only a returned none, so a refused text
    // and an accepted one cannot be confused.
    EXPECT_EQ(lire_date(c.texte), c.attendu);
  }
}

// Each row gives the birth date, the assessment date, the expected age and the expected band
// label. For 2010-12-15 to 2016-01-10 the expected age is 5 years 0 months 26 days: the 10 days
// minus 15 borrows December's 31 days, which gives 26. That leaves 60 months in all, below 72, so
// there is no band. For 2009-01-31 to 2015-03-04, 4 minus 31 plus February's 28 gives 1 day. With
// 2015-03-03 the same sum stays below 1 and is shown as 0.
TEST(AgeChronologique, EmpruntEtTranche) {
  const struct {
    std::string_view naissance, test;
    std::optional<Age> age;
    std::optional<std::string_view> tranche;
  } cas[] = {
      {"2010-05-20", "2016-05-20", Age{6, 0, 0, 72}, "6:0-6:3"},
      {"2010-12-15", "2016-01-10", Age{5, 0, 26, 60}, std::nullopt},  // December borrowed
      {"2010-05-20", "2010-05-10", std::nullopt, std::nullopt},
      {"2010-05-20", "2010-05-20", Age{0, 0, 0, 0}, std::nullopt},
      {"2007-06-01", "2016-04-05", Age{8, 10, 4, 106}, "8:8-8:11"},
      {"2008-01-20", "2016-03-10", Age{8, 1, 19, 97}, "8:0-8:3"},     // February 2016: 29 days
      {"2010-01-01", "2026-12-31", Age{16, 11, 30, 203}, "16:8-16:11"},
      {"2010-01-01", "2027-01-01", Age{17, 0, 0, 204}, std::nullopt},
      {"2010-01-01", "2015-12-31", Age{5, 11, 30, 71}, std::nullopt},
      {"2010-01-01", "2016-04-30", Age{6, 3, 29, 75}, "6:0-6:3"},
      {"2010-01-01", "2016-05-01", Age{6, 4, 0, 76}, "6:4-6:7"},
      // One borrow of February leaves the days short: shown as 0, the months untouched.
      {"2009-01-31", "2015-03-01", Age{6, 1, 0, 73}, "6:0-6:3"},
      {"2009-01-30", "2015-03-01", Age{6, 1, 0, 73}, "6:0-6:3"},
      {"2009-01-31", "2016-03-01", Age{7, 1, 0, 85}, "7:0-7:3"},
      {"2009-01-29", "2015-03-01", Age{6, 1, 0, 73}, "6:0-6:3"},
      {"2009-01-31", "2015-03-03", Age{6, 1, 0, 73}, "6:0-6:3"},
      {"2009-01-31", "2015-03-04", Age{6, 1, 1, 73}, "6:0-6:3"},
      {"14/03/2015", "2024-11-05", std::nullopt, std::nullopt},
      {"", "2024-11-05", std::nullopt, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.naissance) + " → " + std::string(c.test));
    const auto age = age_chronologique(c.naissance, c.test);
    EXPECT_EQ(age, c.age);
    const auto tranche = tranche_d_age(age);
    // ASSERT stops the test when band presence differs, before *c.tranche could be read on an
    // empty optional.
    ASSERT_EQ(tranche.has_value(), c.tranche.has_value());
    if (tranche) {
      EXPECT_EQ(tranche->libelle(), *c.tranche);
    }
  }
}

// Bands are four months wide starting at 72 months, so the band number is (totalMois − 72) / 4.
// For example, 131 gives 59 / 4 = 14, 203 gives 32, and 204 and above have no band.
TEST(Tranche, BornesEtLibelles) {
  const struct {
    int32_t totalMois;
    std::optional<int32_t> numero;
  } cas[] = {{0, std::nullopt}, {71, std::nullopt}, {72, 0}, {75, 0}, {76, 1},
             {131, 14},        {203, 32},          {204, std::nullopt}, {400, std::nullopt}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.totalMois);
    // The Age is rebuilt from total months with zero days, so only totalMois drives the band.
    const auto t = tranche_d_age(Age{c.totalMois / 12, c.totalMois % 12, 0, c.totalMois});
    ASSERT_EQ(t.has_value(), c.numero.has_value());
    if (t) {
      EXPECT_EQ(t->numero, *c.numero);
    }
  }
  EXPECT_EQ(tranche_d_age(std::nullopt), std::nullopt);
  // Labels: year, colon, first month, hyphen, year, colon, last month.
  for (int32_t n = 0; n < NB_TRANCHES; ++n) {
    // Band n covers year 6 + n/3 and starts at month (n%3)·4. For example, n = 14 gives year 10
    // and month 8, which is "10:8-10:11".
    const int an = 6 + n / 3, debut = (n % 3) * 4;
    EXPECT_EQ(Tranche{n}.libelle(), std::to_string(an) + ":" + std::to_string(debut) + "-" +
                                        std::to_string(an) + ":" + std::to_string(debut + 3));
  }
}

}  // namespace
}  // namespace vidu::calculs
