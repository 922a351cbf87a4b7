// What a tap does, from the board's facts alone: every branch of the decision and the facts that
// block a move (the wrong colour, a full pipe, a ball not yet up, the tapped pipe's own ball).
#include <gtest/gtest.h>

#include "board/tap_decision.h"

namespace {

using zentrel::DecideTap;
using zentrel::TapAction;
using zentrel::TapFacts;

// A ball is up over pipe A; pipe B, holding balls with room above, is tapped.
TapFacts HeldOverAnotherPipe() {
    TapFacts f;
    f.top = 2;
    f.held = true;
    f.heldUp = true;
    f.fits = true;
    return f;
}

TapFacts Empty(TapFacts f) {
    f.bottomEmpty = true;
    f.top = 0;
    return f;
}

TEST(TapDecision, EachBoardGivesOneAction) {
    struct Case {
        const char* what;
        TapFacts facts;
        TapAction want;
    };
    auto with = [](TapFacts f, auto change) {
        change(f);
        return f;
    };
    const TapFacts held = HeldOverAnotherPipe();
    const Case cases[] = {
        {"onto a ball of its colour", held, TapAction::kMoveOnto},
        {"onto a ball with four below the top", with(held, [](TapFacts& f) { f.top = 3; }), TapAction::kMoveOnto},
        {"onto a full pipe: its top is lifted instead", with(held, [](TapFacts& f) { f.top = 4; }), TapAction::kExchange},
        {"onto another colour: exchange", with(held, [](TapFacts& f) { f.fits = false; }), TapAction::kExchange},
        {"a ball still rising: exchange", with(held, [](TapFacts& f) { f.heldUp = false; }), TapAction::kExchange},
        {"the held ball is the tapped top",
         with(held,
              [](TapFacts& f) {
                  f.heldIsTop = true;
                  f.topUp = true;
              }),
         TapAction::kPutBack},
        {"own pipe again while its ball is up",
         with(held,
              [](TapFacts& f) {
                  f.fits = false;
                  f.samePipe = true;
                  f.topUp = true;
              }),
         TapAction::kPutBack},
        {"own pipe again while its ball sinks",
         with(held,
              [](TapFacts& f) {
                  f.fits = false;
                  f.samePipe = true;
              }),
         TapAction::kLift},
        {"nothing up: lift", TapFacts{}, TapAction::kLift},
        {"into an empty pipe", Empty(held), TapAction::kMoveToEmpty},
        {"an empty pipe, the ball not up", Empty(with(held, [](TapFacts& f) { f.heldUp = false; })), TapAction::kIgnore},
        {"an empty pipe, nothing held", Empty(TapFacts{}), TapAction::kIgnore},
    };
    for (const auto& c : cases) EXPECT_EQ(DecideTap(c.facts), c.want) << c.what;
}

}  // namespace
