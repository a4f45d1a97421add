// Test helper: a written workbook as reading gives it back.
#pragma once

#include "classeur/classeur.h"

namespace vidu::essai {

// Styles and widths are not read, and rows and cells end at their last content.
outil::Classeur comme_relu(outil::Classeur c);

}  // namespace vidu::essai
