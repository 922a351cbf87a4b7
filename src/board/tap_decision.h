#pragma once
// What a tap on a pipe does, decided from what the board looks like at the tap. Pure: the tap
// stage reads the facts, asks, and applies the answer.
namespace zentrel {

enum class TapAction {
    kIgnore,       // nothing moves: an empty pipe and no ball up that may go into it
    kMoveOnto,     // the ball that is up goes onto the tapped pipe's top ball of its colour
    kMoveToEmpty,  // the ball that is up goes into the tapped, empty pipe
    kPutBack,      // the tapped pipe's own ball is up: it goes back down
    kLift,         // the tapped pipe's top ball rises
    kExchange,     // the tapped pipe's top ball rises, and the ball that was up over another pipe sinks back
};

// The board at the tap, as the tap stage reads it once the tapped pipe's top ball is known.
struct TapFacts {
    bool bottomEmpty = false;  // the tapped pipe's bottom slot holds no ball
    int top = 0;               // the slot of its top ball (0 when empty)
    bool samePipe = false;     // the tapped pipe is the one tapped before
    bool held = false;         // a ball was up before the tap
    bool heldIsTop = false;    // that ball is the tapped pipe's top ball
    bool heldUp = false;       // that ball hovers exactly over the pipe tapped before
    bool fits = false;         // that ball may go onto the tapped pipe's top (an empty slot or its colour)
    bool topUp = false;        // the tapped pipe's top ball hovers exactly over it
};

TapAction DecideTap(const TapFacts& f);

}  // namespace zentrel
