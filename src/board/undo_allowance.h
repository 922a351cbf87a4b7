#pragma once
// The undo allowance: what a level starts with, what a watched advert gives back once it has run
// out, and how the badge on the undo button shows it.
#include <string>

namespace zentrel::undo_allowance {

inline constexpr int kStart = 999;
inline constexpr int kRefill = 6;

// The undos left, or the refill that the advert offer promises.
inline std::string BadgeText(int left, bool offer) { return offer ? "+" + std::to_string(kRefill) : std::to_string(left); }

}  // namespace zentrel::undo_allowance
