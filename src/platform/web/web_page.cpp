#include "platform/web/web_page.h"

#include <emscripten.h>
#include <cstdlib>

#include "engine/world.h"

// clang-format off
EM_JS(void, zentrel_install_pointer_input, (), {
    var canvas = Module["canvas"];
    Module.zentrelPresses = [];
    // Presses (kind 0) and releases (kind 1) in the order they came, so a drag ends after it began.
    function queue(e, kind) {
        var r = canvas.getBoundingClientRect();
        if (r.width <= 0 || r.height <= 0) return;
        var q = Module.zentrelPresses;
        if (q.length < 32) q.push([(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height, kind]);
    }
    canvas.addEventListener("pointerdown", function(e) {
        if (e.button !== 0) return;  // the primary button, a finger or a pen tip
        // The release comes here even when the pointer leaves the canvas on its way.
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        queue(e, 0);
    });
    canvas.addEventListener("pointerup", function(e) {
        if (e.button !== 0) return;
        queue(e, 1);
    });
    // The keys the game answers: 1-9, Backspace, Z (with Ctrl or Cmd), H, M, Escape.
    Module.zentrelKeys = [];
    var codes = {"Backspace": 10, "z": 11, "Z": 11, "h": 12, "H": 12, "m": 13, "M": 13, "Escape": 14};
    document.addEventListener("keydown", function(e) {
        if (e.repeat || e.altKey) return;
        var code = e.key >= "1" && e.key <= "9" && e.key.length === 1 ? Number(e.key) : codes[e.key];
        if (!code) return;
        var ctrl = e.ctrlKey || e.metaKey;
        if (ctrl && code !== 11) return;  // the browser's own shortcuts stay the browser's
        e.preventDefault();  // Backspace must not go back a page
        if (Module.zentrelKeys.length < 16) Module.zentrelKeys.push(code * 2 + (ctrl ? 1 : 0));
    });
    // A long press or a double tap must not open menus or zoom the page.
    canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    // A hidden tab's game stands still (see zentrel_game_playable); its sound must stop with it.
    document.addEventListener("visibilitychange", function() {
        if (document.hidden) Module.zentrelWasAway = true;
        var ctx = typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx : null;
        if (!ctx) return;
        if (document.hidden) ctx.suspend();
        else ctx.resume();
    });
});

// 1 while the game can be seen and played and could since the last call: the page is shown and
// its turn-your-phone picture is not.
EM_JS(int, zentrel_game_playable, (), {
    var away = Module.zentrelWasAway === true;
    Module.zentrelWasAway = false;
    if (away || document.hidden) return 0;
    var turn = document.getElementById("turn");
    return turn && getComputedStyle(turn).display !== "none" ? 0 : 1;
});

EM_JS(int, zentrel_take_press, (float* xy, int kind), {
    var q = Module.zentrelPresses;
    if (!q || q.length === 0 || q[0][2] !== kind) return 0;
    var p = q.shift();
    HEAPF32[xy >> 2] = p[0];
    HEAPF32[(xy >> 2) + 1] = p[1];
    return 1;
});

EM_JS(int, zentrel_take_key, (), {
    var q = Module.zentrelKeys;
    return q && q.length ? q.shift() : 0;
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

EM_JS(char*, zentrel_address, (), {
    var value = window.location.href || "";
    var size = lengthBytesUTF8(value) + 1;
    var ptr = _malloc(size);
    stringToUTF8(value, ptr, size);
    return ptr;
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

bool GamePlayable() { return zentrel_game_playable() != 0; }

namespace {
bool TakePointer(float& x, float& y, int kind) {
    float xy[2] = {0, 0};
    if (!zentrel_take_press(xy, kind)) return false;
    x = xy[0];
    y = xy[1];
    return true;
}
}  // namespace

bool TakePress(float& x, float& y) { return TakePointer(x, y, 0); }
bool TakeRelease(float& x, float& y) { return TakePointer(x, y, 1); }

KeyPress TakeKey() {
    // The page's codes follow Key's order: 1-9, then Backspace, Z, H, M, Escape.
    static_assert(static_cast<int>(Key::Digit9) == 9 && static_cast<int>(Key::Escape) == 14);
    int code = zentrel_take_key();
    if (code <= 0) return {};
    return {static_cast<Key>(code / 2), (code & 1) != 0};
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
std::string Address() { return TakeString(zentrel_address()); }

}  // namespace zen::web
