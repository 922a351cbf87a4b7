#pragma once
// A level dealt by the game itself, headless: the level scene of a colour count loaded with a
// seed, exactly as `zentrel-sim --seed N --scene ...` deals it, read as the search sees it.
#include <cstdint>
#include <string>

#include "engine/preference_store.h"
#include "solver/position.h"

namespace zentrel {

// Deals with the game's setup and balancing, regular mode, tutorial dismissed.
class Dealer {
public:
    Dealer();
    solver::Position Deal(int colours, uint64_t seed);

private:
    zen::MemoryPreferenceStore prefs_;
};

}  // namespace zentrel
