// The ball colours and the symbol each one carries for colour-blind players.
#pragma once

#include <array>
#include <string_view>

#include "canvas.h"

namespace gen {

enum class Symbol { Heart, Triangle, Drop, Star, Diamond, Square, Plus };

struct BallKind {
  const char* name;  // file name part: ball_<name>.png
  Color base;
  Symbol symbol;
};

inline const std::array<BallKind, 7>& ballKinds() {
  static const std::array<BallKind, 7> kinds = {{
      {"red", hex(0xE8323C), Symbol::Heart},
      {"green", hex(0x3DBE3A), Symbol::Triangle},
      {"blue", hex(0x2F5BE6), Symbol::Drop},
      {"yellow", hex(0xFFC81E), Symbol::Star},
      {"purple", hex(0x9B3FD6), Symbol::Diamond},
      {"gray", hex(0x8A8F9C), Symbol::Square},
      {"lightblue", hex(0x3CCBF4), Symbol::Plus},
  }};
  return kinds;
}

inline const BallKind& ballKind(const char* name) {
  for (const BallKind& k : ballKinds()) {
    if (std::string_view(k.name) == name) return k;
  }
  return ballKinds()[0];
}

}  // namespace gen
