// The test builds' `Pilote` over a WebKitGTK web view.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "essai/sonde.h"

namespace vidu::essai {

// A `Pilote` acting on `vue`; once the view is gone, every request reports so.
[[nodiscard]] std::unique_ptr<Pilote> nouveau_pilote(WebKitWebView* vue);

}  // namespace vidu::essai
