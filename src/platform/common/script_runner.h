#pragma once
// The scripting protocol shared by zentrel-sim and the desktop program's --script: one command a
// line (frame, still, wait, dt, tap, tapxy, press, call, advert, load, dump, solve).
#include <functional>
#include <ostream>
#include <string>

#include "engine/frame_input.h"

namespace zen {

class World;

struct ScriptHost {
    World* world = nullptr;
    std::function<void(const FrameInput&)> runFrame;  // one frame at the current frame time
    std::function<std::string()> dump;                // one JSON object, no newline
    // A shortest winning line of the level on screen as one JSON array, or false with `error`.
    std::function<bool(std::string& line, std::string& error)> solve;
    std::function<bool(const std::string& event, const std::string& text, std::string& error)> advert;
    float dt = 1.f / 60.f;
};

// What one command may ask for, so that no line runs for ever: frames per command, seconds a
// `wait` may span, and the frame time range.
inline constexpr long kMaxFramesPerCommand = 1000000;
// How long `drag P Q` holds the pointer down between the two pipes.
inline constexpr double kDragHoldSeconds = 0.3;
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr float kMinDt = 1e-4f, kMaxDt = 10.f;

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost host) : host_(std::move(host)) {}
    // Runs one line, adding what it prints to `out`; false with `error` set for bad input
    // (nothing is guessed).
    bool Execute(const std::string& line, std::string& out, std::string& error);
    // The same, printed to a stream (the page links no streams: it passes a string).
    bool Execute(const std::string& line, std::ostream& out, std::string& error) {
        std::string text;
        bool ok = Execute(line, text, error);
        if (!text.empty()) out << text << std::flush;
        return ok;
    }
    float Dt() const { return host_.dt; }

private:
    bool Frames(long n);
    bool Tap(float x, float y);
    ScriptHost host_;
};

// Parsing helpers, strict: the whole text must be the number, and it must fit the type it is
// read into (a float that would become infinite, an int that would be cut short, are refused).
bool ParseFloat(const std::string& s, float& v);
bool ParseLong(const std::string& s, long& v);
bool ParseInt(const std::string& s, int& v);
// A frame time within [kMinDt, kMaxDt]; false with `error` (starting with `what`) otherwise.
bool ParseDt(const std::string& what, const std::string& s, float& v, std::string& error);
// Screen position of the centre of the collider of the active object "pipe_<p>".
bool PipeScreenPosition(const World& world, int p, float& x, float& y);
// A driver key name ("1".."9", "backspace", "ctrl+z", "h", "m", "escape", any case); false for
// any other.
bool ParseKeyName(const std::string& name, KeyPress& key);

}  // namespace zen
