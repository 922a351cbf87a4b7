/*
 * Runs a text script against the game one line at a time: a line is split into words, its
 * arguments are checked, and the command then drives the host's frame callback or acts on the
 * world directly. Input commands build a FrameInput and spend frames on it, so their effects come
 * through the normal frame. The host must supply the world, runFrame and dump, while advert and
 * solve may be absent. The parsers at the top are strict, and the launch options use them too.
 */
#include "platform/common/script_runner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "names/scene_names.h"

namespace zen {

// The end pointer must reach the string's real end: a NUL byte inside stops strtod early.
static bool AtEnd(const std::string& s, const char* end) { return end == s.c_str() + s.size(); }

// Parsed as a double first so that range can be judged before narrowing: "1e39" is a finite double
// but too large for a float, and is refused. "inf" and "nan" parse as well, and the finite test
// stops them. The output is untouched on failure.
bool ParseFloat(const std::string& s, float& v) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (errno || !AtEnd(s, end) || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    v = static_cast<float>(d);
    return true;
}

// The output is written even when the result is false: "12x" leaves 12 in it. Callers must go by
// the return value.
bool ParseLong(const std::string& s, long& v) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    return !errno && AtEnd(s, end);
}

// Goes through long so that an out-of-range number is refused rather than cut down to some other
// int.
bool ParseInt(const std::string& s, int& v) {
    long l = 0;
    if (!ParseLong(s, l) || l < std::numeric_limits<int>::min() || l > std::numeric_limits<int>::max()) return false;
    v = static_cast<int>(l);
    return true;
}

// The value is written only when it passes, so a bad dt command leaves the host's frame time as it
// was.
bool ParseDt(const std::string& what, const std::string& s, float& v, std::string& error) {
    float f = 0;
    if (!ParseFloat(s, f) || !(f >= kMinDt && f <= kMaxDt)) {
        char range[64];  // the bounds as a stream prints a float (%g)
        std::snprintf(range, sizeof range, "%g to %g", static_cast<double>(kMinDt), static_cast<double>(kMaxDt));
        error = what + " '" + s + "' is not a number of seconds from " + range;
        return false;
    }
    v = f;
    return true;
}

// Gives the screen point of the centre of the pipe's collider, not of the object's origin: the box
// centre is scaled and added to the world position, with no rotation applied. The outputs are
// meaningful only when this returns true.
bool PipeScreenPosition(const World& world, int p, float& x, float& y) {
    auto pipe = world.Find(zentrel::scene_names::Pipe(p));
    if (!pipe) return false;
    auto box = pipe->Get<BoxCollider>();
    if (!box) return false;
    Vec3 c = pipe->WorldPosition() + pipe->WorldScale() * box->center;
    return world.WorldToScreen(c.x, c.y, x, y);
}

// Case does not matter: "Ctrl+Z" becomes "ctrl+z", then the prefix sets the flag and leaves "z".
// The prefix is accepted before every key named here, not z alone.
bool ParseKeyName(const std::string& name, KeyPress& key) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    key = {};
    if (n.rfind("ctrl+", 0) == 0) {
        key.ctrl = true;
        n.erase(0, 5);
    }
    if (n.size() == 1 && n[0] >= '1' && n[0] <= '9') {
        // Relies on the digit keys being consecutive in Key: "4" is Digit1 plus 3.
        key.key = static_cast<Key>(static_cast<int>(Key::Digit1) + (n[0] - '1'));
    } else if (n == "backspace") {
        key.key = Key::Backspace;
    } else if (n == "z") {
        key.key = Key::Z;
    } else if (n == "h") {
        key.key = Key::H;
    } else if (n == "m") {
        key.key = Key::M;
    } else if (n == "escape") {
        key.key = Key::Escape;
    } else {
        return false;
    }
    return true;
}

// Runs frames with no input. The constant true lets a command return the call directly.
bool ScriptRunner::Frames(long n) {
    for (long i = 0; i < n; ++i) host_.runFrame({});
    return true;
}

// One frame with a press and no release after it; drag is the command that sends a release.
bool ScriptRunner::Tap(float x, float y) {
    host_.runFrame(FrameInput::PointerDownAt(x, y));
    return true;
}

// Returns true for a blank or comment line too. Output is appended, so text from earlier commands
// in the same string survives.
bool ScriptRunner::Execute(const std::string& raw, std::string& out, std::string& error) {
    std::vector<std::string> w;  // the words, split at white space as a stream reads them
    for (size_t at = 0; at < raw.size();) {
        while (at < raw.size() && std::isspace(static_cast<unsigned char>(raw[at]))) ++at;
        size_t end = at;
        while (end < raw.size() && !std::isspace(static_cast<unsigned char>(raw[end]))) ++end;
        if (end > at) w.emplace_back(raw, at, end - at);
        at = end;
    }
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& cmd = w[0];
    // Counts the words after the command, which is why it must come after the empty-line test:
    // with no words the subtraction would wrap.
    auto args = [&](size_t lo, size_t hi) {
        if (w.size() - 1 < lo || w.size() - 1 > hi) {
            error = "'" + cmd + "' takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                    " argument" + (hi == 1 ? "" : "s");
            return false;
        }
        return true;
    };
    World& world = *host_.world;

    if (cmd == "frame") {
        if (!args(0, 1)) return false;
        long n = 1;
        // The size test guards the read of the optional word. A count of 0 is valid and runs
        // nothing.
        if (w.size() == 2 && (!ParseLong(w[1], n) || n < 0 || n > kMaxFramesPerCommand)) {
            error = "frame count '" + w[1] + "' is not a whole number from 0 to " + std::to_string(kMaxFramesPerCommand);
            return false;
        }
        return Frames(n);
    }
    if (cmd == "still") {  // frames in which no time passes (a frame time of 0)
        if (!args(0, 1)) return false;
        long n = 1;
        if (w.size() == 2 && (!ParseLong(w[1], n) || n < 0 || n > kMaxFramesPerCommand)) {
            error = "frame count '" + w[1] + "' is not a whole number from 0 to " + std::to_string(kMaxFramesPerCommand);
            return false;
        }
        // The old frame time must come back afterwards, because wait and drag divide by it.
        float dt = host_.dt;
        host_.dt = 0;
        Frames(n);
        host_.dt = dt;
        return true;
    }
    if (cmd == "wait") {
        if (!args(1, 1)) return false;
        float s = 0;
        if (!ParseFloat(w[1], s) || !(s >= 0 && s <= kMaxWaitSeconds)) {
            error = "wait '" + w[1] + "' is not a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxWaitSeconds));
            return false;
        }
        // Checked in frames too: a tiny frame time makes even a short wait endless.
        if (static_cast<double>(s) / static_cast<double>(host_.dt) > static_cast<double>(kMaxFramesPerCommand)) {
            error = "wait '" + w[1] + "' needs more than " + std::to_string(kMaxFramesPerCommand) + " frames at dt " +
                    std::to_string(host_.dt);
            return false;
        }
        // Follows the world's clock instead of counting frames. The small tolerance keeps rounding
        // in the summed time from costing an extra frame: if each frame adds 0.25 s, a wait of 1
        // takes four frames, and a wait of 0 takes none.
        double start = world.Time();
        while (world.Time() - start < static_cast<double>(s) - 1e-9) host_.runFrame({});
        return true;
    }
    if (cmd == "dt") {
        if (!args(1, 1)) return false;
        return ParseDt("dt", w[1], host_.dt, error);
    }
    if (cmd == "tap") {
        if (!args(1, 1)) return false;
        int p = 0;
        float x = 0, y = 0;
        if (!ParseInt(w[1], p) || p < 0) {
            error = "pipe '" + w[1] + "' is not a pipe index";
            return false;
        }
        if (!PipeScreenPosition(world, p, x, y)) {
            error = "there is no active pipe_" + w[1] + " with a collider";
            return false;
        }
        return Tap(x, y);
    }
    if (cmd == "key") {
        if (!args(1, 1)) return false;
        FrameInput in;
        if (!ParseKeyName(w[1], in.key)) {
            error = "key '" + w[1] + "' is not one of 1-9, backspace, ctrl+z, h, m, escape";
            return false;
        }
        host_.runFrame(in);
        return true;
    }
    if (cmd == "drag") {
        if (!args(2, 2)) return false;
        int from = 0, to = 0;
        float fx = 0, fy = 0, tx = 0, ty = 0;
        for (auto [text, p] : {std::pair{&w[1], &from}, std::pair{&w[2], &to}})
            if (!ParseInt(*text, *p) || *p < 0) {
                error = "pipe '" + *text + "' is not a pipe index";
                return false;
            }
        // Both points are taken before the press, so whatever the held frames move does not shift
        // the release point.
        if (!PipeScreenPosition(world, from, fx, fy) || !PipeScreenPosition(world, to, tx, ty)) {
            // Looks up the first pipe again to learn which one to name; if both are missing, the
            // first is named.
            error = "there is no active pipe_" + (PipeScreenPosition(world, from, fx, fy) ? w[2] : w[1]) + " with a collider";
            return false;
        }
        // Pressed on one pipe, held while the hand moves (a lifted ball has risen by then), let go
        // over the other.
        host_.runFrame(FrameInput::PointerDownAt(fx, fy));
        // Rounds to the nearest frame, and the clamp below keeps at least one. A frame time more
        // than twice the hold time would otherwise round to 0 and put the release straight after
        // the press.
        long held = std::lround(kDragHoldSeconds / static_cast<double>(host_.dt));
        Frames(std::clamp(held, 1L, static_cast<long>(kMaxFramesPerCommand)));
        FrameInput up;
        up.pointerUp = true;
        up.x = tx;
        up.y = ty;
        host_.runFrame(up);
        return true;
    }
    if (cmd == "tapxy") {
        if (!args(2, 2)) return false;
        float x = 0, y = 0;
        if (!ParseFloat(w[1], x) || !ParseFloat(w[2], y)) {
            error = "tapxy needs two pixel numbers";
            return false;
        }
        return Tap(x, y);
    }
    if (cmd == "press") {
        if (!args(1, 1)) return false;
        auto obj = world.Find(w[1]);
        if (!obj) {
            error = "there is no active object named '" + w[1] + "'";
            return false;
        }
        auto b = obj->Get<Button>();
        if (!b) {
            error = "object '" + w[1] + "' has no button";
            return false;
        }
        // The button travels in the frame's input, so the press needs no screen position and is
        // dealt with during that frame.
        FrameInput in;
        in.press = b;
        host_.runFrame(in);
        return true;
    }
    if (cmd == "call") {
        if (!args(1, 1)) return false;
        auto dot = w[1].find('.');
        // Splits at the first dot, with text required on both sides: "A.b.c" means class A and
        // method "b.c".
        if (dot == std::string::npos || dot == 0 || dot + 1 == w[1].size()) {
            error = "call needs CLASS.METHOD";
            return false;
        }
        std::string cls = w[1].substr(0, dot), method = w[1].substr(dot + 1);
        for (auto& o : world.Objects())
            for (auto& c : o->Components())
                if (c->Alive() && cls == c->ClassName()) {
                    // The first live component of that class decides the outcome, even if another
                    // one would accept the method. Both paths return at once, so the loops never
                    // step on through lists that the call may have changed.
                    if (!c->CallMethod(method)) {
                        error = cls + " has no entry point '" + method + "'";
                        return false;
                    }
                    return true;
                }
        error = "no live " + cls + " in the loaded scenes";
        return false;
    }
    if (cmd == "advert") {
        // No upper limit on words here, since the text may hold spaces. The words are rejoined
        // with single spaces, so wider gaps in the script line are not kept.
        if (w.size() < 2) {
            error = "advert needs an event";
            return false;
        }
        std::string text;
        for (size_t i = 2; i < w.size(); ++i) text += (i > 2 ? " " : "") + w[i];
        if ((w[1] == "error" || w[1] == "request-error") && text.empty()) {
            error = "advert " + w[1] + " needs a message";
            return false;
        }
        if (!host_.advert) {
            error = "this platform has no scripted advertising service";
            return false;
        }
        return host_.advert(w[1], text, error);
    }
    if (cmd == "load") {
        if (!args(1, 1)) return false;
        // Tested first so that a misspelt name becomes a script error and never reaches the load.
        if (!world.HasScene(w[1])) {
            error = "there is no scene named '" + w[1] + "'";
            return false;
        }
        world.LoadSceneNow(w[1]);
        return true;
    }
    if (cmd == "dump") {
        if (!args(0, 0)) return false;
        out += host_.dump();
        out += '\n';
        return true;
    }
    if (cmd == "solve") {
        if (!args(0, 0)) return false;
        std::string line;
        if (!host_.solve) {
            error = "'solve' is not available here";
            return false;
        }
        // The answer goes into a local line first, so a failed solve adds nothing to the output.
        if (!host_.solve(line, error)) return false;
        out += line;
        out += '\n';
        return true;
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

}  // namespace zen
