#include "platform/web/web_haptics.h"

#include <emscripten.h>

namespace zen {

namespace {

// clang-format off
EM_JS(int, zentrel_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
// A browser may refuse before the first user gesture; that is no fault of the game.
EM_JS(void, zentrel_vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on

}  // namespace

WebHaptics::WebHaptics() : available_(zentrel_can_vibrate() != 0) {}

void WebHaptics::Pulse(int milliseconds) {
    if (available_) zentrel_vibrate(milliseconds);
}

}  // namespace zen
