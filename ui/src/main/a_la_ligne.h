// The line break kept inside the long texts of the views: a line feed and an indentation,
// which the page displays as a single space.
#pragma once

#include <cstddef>
#include <string>

namespace vidu::app {

[[nodiscard]] inline std::string a_la_ligne(std::size_t espaces) {
  return "\n" + std::string(espaces, ' ');
}

}  // namespace vidu::app
