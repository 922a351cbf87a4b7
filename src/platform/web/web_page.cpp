#include "platform/web/web_page.h"

#include <emscripten.h>
#include <cstdlib>

// clang-format off
EM_JS(void, zentrel_install_pointer_input, (), {
    var canvas = Module["canvas"];
    Module.zentrelPresses = [];
    canvas.addEventListener("pointerdown", function(e) {
        if (e.button !== 0) return;  // the primary button, a finger or a pen tip
        var r = canvas.getBoundingClientRect();
        if (r.width <= 0 || r.height <= 0) return;
        var q = Module.zentrelPresses;
        if (q.length < 32) q.push([(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height]);
    });
    // A long press or a double tap must not open menus or zoom the page.
    canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    // A hidden tab gets no frames, so the game stands still; its sound must stop with it.
    document.addEventListener("visibilitychange", function() {
        var ctx = typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx : null;
        if (!ctx) return;
        if (document.hidden) ctx.suspend();
        else ctx.resume();
    });
});

EM_JS(int, zentrel_take_press, (float* xy), {
    var q = Module.zentrelPresses;
    if (!q || q.length === 0) return 0;
    var p = q.shift();
    HEAPF32[xy >> 2] = p[0];
    HEAPF32[(xy >> 2) + 1] = p[1];
    return 1;
});

EM_JS(void, zentrel_fit_canvas, (int* wh), {
    var canvas = Module["canvas"];
    var r = canvas.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[wh >> 2] = w;
    HEAP32[(wh >> 2) + 1] = h;
});

EM_JS(void, zentrel_show_fatal, (const char* text), {
    var message = UTF8ToString(text);
    if (typeof Module.zentrelFatal === "function") Module.zentrelFatal(message);
    else console.error(message);
});

EM_JS(void, zentrel_signal_ready, (), {
    Module.zentrelReady = true;
    if (typeof Module.onZentrelReady === "function") Module.onZentrelReady();
});

EM_JS(char*, zentrel_take_page_log, (), {
    var lines = Module.zentrelPageLog;
    if (!lines || lines.length === 0) return 0;
    var text = lines.join("\n");
    Module.zentrelPageLog = [];
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

EM_JS(void, zentrel_set_page_language, (const char* code), {
    if (Module.zentrelLanguage) Module.zentrelLanguage(UTF8ToString(code));
});

EM_JS(char*, zentrel_query_value, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    var size = lengthBytesUTF8(value) + 1;
    var ptr = _malloc(size);
    stringToUTF8(value, ptr, size);
    return ptr;
});
// clang-format on

namespace zen::web {

namespace {

std::string TakeString(char* p) {
    if (!p) return {};
    std::string s(p);
    std::free(p);
    return s;
}

}  // namespace

void InstallPointerInput() { zentrel_install_pointer_input(); }

bool TakePress(float& x, float& y) {
    float xy[2] = {0, 0};
    if (!zentrel_take_press(xy)) return false;
    x = xy[0];
    y = xy[1];
    return true;
}

void FitCanvas(int& width, int& height) {
    int wh[2] = {0, 0};
    zentrel_fit_canvas(wh);
    width = wh[0];
    height = wh[1];
}

void ShowFatal(const std::string& text) { zentrel_show_fatal(text.c_str()); }

void SignalReady() { zentrel_signal_ready(); }

std::vector<std::string> TakePageLog() {
    std::string text = TakeString(zentrel_take_page_log());
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::string QueryValue(const std::string& name) { return TakeString(zentrel_query_value(name.c_str())); }

void SetPageLanguage(const char* code) { zentrel_set_page_language(code); }

}  // namespace zen::web
