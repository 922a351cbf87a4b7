/*
 * Records each address before handing it to the browser, so Opened() lists what the game asked for
 * even when window.open throws or the tab is blocked.
 */
#include "platform/web/web_link_opener.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, zentrel_open_link, (const char* urlC), {
    var url = UTF8ToString(urlC);
    try {
        window.open(url, "_blank", "noopener");
    } catch (e) {
        (Module.zentrelPageLog = Module.zentrelPageLog || []).push("cannot open " + url + ": " + (e && e.name ? e.name : e));
    }
});
// clang-format on

namespace zen {

void WebLinkOpener::Open(const std::string& url) {
    opened_.push_back(url);
    zentrel_open_link(url.c_str());
}

}  // namespace zen
