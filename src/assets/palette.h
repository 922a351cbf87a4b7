// The ball colours and the symbol each one carries for colour-blind players.
#pragma once

#include <array>
#include <string_view>

#include "assets/canvas.h"

namespace zentrel::assets {

enum class Symbol { Heart, Triangle, Drop, Star, Diamond, Square, Plus };

struct BallKind {
    const char* name;  // file name part: ball_<name>.png
    Colour base;
    Symbol symbol;
};

inline const std::array<BallKind, 7>& BallKinds() {
    // Built once, on the first call, so references handed out stay valid. Drawing code also picks
    // kinds by position (index 3 is yellow), so reordering the rows changes pictures.
    static const std::array<BallKind, 7> kinds = {{
        {"red", Hex(0xE8323C), Symbol::Heart},
        {"green", Hex(0x3DBE3A), Symbol::Triangle},
        {"blue", Hex(0x2F5BE6), Symbol::Drop},
        {"yellow", Hex(0xFFC81E), Symbol::Star},
        {"purple", Hex(0x9B3FD6), Symbol::Diamond},
        {"gray", Hex(0x8A8F9C), Symbol::Square},
        {"lightblue", Hex(0x3CCBF4), Symbol::Plus},
    }};
    return kinds;
}

inline const BallKind& BallKindNamed(const char* name) {
    for (const BallKind& k : BallKinds()) {
        // The string_view makes this compare characters, not pointers. A name that matches no row
        // falls through to the first kind, red.
        if (std::string_view(k.name) == name) return k;
    }
    return BallKinds()[0];
}

}  // namespace zentrel::assets
