// Serves the web view's requests for the page's origin from the embedded files.
#pragma once

#include <webkit2/webkit2.h>

#include "page_embarquee.h"

namespace vidu::hote {

// Registers the page's scheme on `contexte`: secure, CORS-enabled, answered from `page`
// (which must outlive the context).
void enregistrer_schema(WebKitWebContext* contexte, const PageEmbarquee& page);

}  // namespace vidu::hote
