// The child's chronological age from two dates, and the four-month norm band it falls in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "vocabulaire/tranches.h"

namespace vidu::calculs {

struct Date {
  int32_t annee = 0;
  int32_t mois = 0;
  int32_t jour = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

// "year-month-day", each piece an optional "+" and digits, a real calendar day; else none.
[[nodiscard]] std::optional<Date> lire_date(std::string_view texte);

struct Age {
  int32_t annees = 0;
  int32_t mois = 0;
  int32_t jours = 0;      // never negative (see age_chronologique)
  int32_t totalMois = 0;  // annees × 12 + mois: the only field that chooses the band
  friend bool operator==(const Age&, const Age&) = default;
};

// Age on the day of the assessment, or none when a date is unreadable or the assessment
// precedes the birth.
[[nodiscard]] std::optional<Age> age_chronologique(std::string_view dateNaissance,
                                                   std::string_view dateTest);

// The band of the age, or none for no age or an age outside 6:0 to 16:11.
[[nodiscard]] std::optional<vocabulaire::Tranche> tranche_d_age(const std::optional<Age>& age);

}  // namespace vidu::calculs
