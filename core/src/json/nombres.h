// Writing numbers as text: the norms' integrity messages and the case file's warnings quote them.
#pragma once

#include <string>
#include <string_view>

namespace vidu::json {

// The shortest decimal that reads back as `x`, written without exponent and without a trailing
// ".0": 2 → "2", 2.5 → "2.5", 1e21 → "1000000000000000000000", -0.0 → "-0".
[[nodiscard]] std::string ecrire_f64(double x);

// `x` as a JSON reader shows a floating-point value: shortest round-trip digits, always a point
// or an exponent ("100.0", "0.00001", "1e-6", "1e+16", "-0.0").
[[nodiscard]] std::string ecrire_flottant(double x);

// The text of a JSON number as a reader shows it: an integer that fits 64 bits as its digits,
// anything else (fraction, exponent, "-0", wider integers) as `ecrire_flottant` of its value.
// A text that is not a JSON number is returned unchanged.
[[nodiscard]] std::string texte_nombre_json(std::string_view nombre);

// The double nearest to the JSON number `nombre` (syntax already checked by the caller); infinite
// when out of range. Independent of the C locale.
[[nodiscard]] double valeur_nombre_json(std::string_view nombre);

}  // namespace vidu::json
