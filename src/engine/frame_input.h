#pragma once
// What the platform hands to one frame, and the pointer as the frame's handlers see it.
#include <cstdint>

#include "engine/ref.h"

namespace zen {

class Button;

struct PointerState {
    bool wentDown = false;  // the primary button went down this frame (and no UI took it)
    float x = 0, y = 0;     // screen pixels, origin top left
};

// The keys the game answers; every other key never reaches it.
enum class Key : uint8_t { None, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Backspace, Z, H, M, Escape };

struct KeyPress {
    Key key = Key::None;
    bool ctrl = false;
};

// Where a digit key taps, in screen pixels: a scene's current instance under kKeyPointSlot
// that also derives from this says (the board: its pipes, left to right, top row first).
class KeyPointSource {
public:
    virtual ~KeyPointSource() = default;
    virtual bool KeyPoint(Key key, float& x, float& y) const = 0;
};
inline constexpr const char* kKeyPointSlot = "KeyPoint";

// What the platform hands to one frame.
struct FrameInput {
    bool pointerDown = false;
    // The primary button came up at x, y. After a press on a collider, a release over another
    // collider taps there, and a release over none, away from the press, taps the press point
    // again: a drag is the two taps it stands for.
    bool pointerUp = false;
    float x = 0, y = 0;
    Ref<Button> press;  // a button pressed by a script, dispatched like a tap on it
    KeyPress key;
    static FrameInput PointerDownAt(float px, float py) {
        FrameInput in;
        in.pointerDown = true;
        in.x = px;
        in.y = py;
        return in;
    }
};

}  // namespace zen
