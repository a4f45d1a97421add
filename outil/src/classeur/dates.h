// Dates and times as spreadsheets store them: whether a number format shows one, the text it
// shows, and the day numbers of .xlsx files against the ISO 8601 dates of .ods files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "classeur/classeur.h"

namespace vidu::outil {

// True when the number format `code` shows a date or a time (a day, month, year, hour or
// second), its quoted texts, escaped characters and bracketed parts aside.
[[nodiscard]] bool format_de_date(std::string_view code);

// The code of a built-in .xlsx number format that shows a date or a time, as a French
// spreadsheet shows it; none for the other built-in formats.
[[nodiscard]] std::optional<std::string_view> format_de_date_predefini(std::uint32_t id);

// The date cell that a number of format `code` stands for: the text the cell shows (months
// and days in French) and its ISO 8601 date ("2025-12-14", with "T12:30:00" when it has a time
// of day). `serie` counts days from the workbook's origin, 1900 or 1904, its fraction being the
// time of day; none before the origin or past the year 9999.
[[nodiscard]] std::optional<Cellule> cellule_date(double serie, std::string_view code,
                                                  bool base_1904);

// The day number (origin 1900) of an ISO 8601 date or date and time; none when it is not one.
[[nodiscard]] std::optional<double> serie_de_date(std::string_view iso);

}  // namespace vidu::outil
