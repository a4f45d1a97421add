// The one layout in which the tool writes a norms file, so that two identical transcriptions
// give the same bytes.
#pragma once

#include <string>

#include "normes/normes.h"

namespace vidu::outil {

// The norms as JSON text: keys in the order of the record, two-space indentation, one
// conversion row, index row, `a8` entry or `b1` index per line; codes in the test's order,
// bands by age, sums and ages by value; UTF-8 without byte order mark, a final line feed.
[[nodiscard]] std::string ecrire_normes_canoniques(const normes::Normes& normes);

}  // namespace vidu::outil
