#pragma once
// What the platform hands to one frame, and the pointer as the frame's handlers see it.
#include "engine/ref.h"

namespace zen {

class Button;

struct PointerState {
    bool wentDown = false;  // the primary button went down this frame (and no UI took it)
    float x = 0, y = 0;     // screen pixels, origin top left
};

// What the platform hands to one frame.
struct FrameInput {
    bool pointerDown = false;
    float x = 0, y = 0;
    Ref<Button> press;  // a button pressed by a script, dispatched like a tap on it
    static FrameInput PointerDownAt(float px, float py) {
        FrameInput in;
        in.pointerDown = true;
        in.x = px;
        in.y = py;
        return in;
    }
};

}  // namespace zen
