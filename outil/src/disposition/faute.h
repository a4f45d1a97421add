// A fault found in a workbook, placed on its sheet and cells.
#pragma once

#include <string>
#include <vector>

namespace vidu::outil {

struct Faute {
  std::string feuille;
  std::vector<std::string> cellules;  // "D12", or a block "B4:B22"; none for the whole sheet
  std::string message;
  friend bool operator==(const Faute&, const Faute&) = default;
};

// « A1 9.4-9.7, D12, D13 : message », or « A1 9.4-9.7 : message » for the whole sheet.
[[nodiscard]] std::string formuler(const Faute& faute);

}  // namespace vidu::outil
