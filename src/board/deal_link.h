#pragma once
// A link that opens one deal in one mode and difficulty: what the win panel shares, so a friend
// can play the same board against the same par. The page reads it from its address, the desktop
// program and zentrel-sim from --link.
#include <string>
#include <string_view>

namespace zen {
class World;
}

namespace zentrel {

struct DealLink {
    int mode = 0;      // 1 regular, 2 bomb, 3 timed
    int colours = 0;   // 4, 5 or 7
    std::string deal;  // the board's deal code (GameManager::DealCode)
};

// "mode=M&dif=C&deal=CODE", to follow the page's address and a '?'.
std::string DealLinkQuery(const DealLink& link);

// Whether `code` is a deal of a level with `colours` colours: a style digit 0-2, then one
// colour digit below `colours` for each of its 5 x `colours` balls.
bool IsDealCode(std::string_view code, int colours);

enum class LinkRead {
    kNone,     // the address asks for no deal: the game starts as usual
    kDeal,     // `out` holds a deal to open
    kDamaged,  // it asks for one but something is wrong (`error` says what): the main menu opens
};
// Reads an address ("https://...?mode=1&dif=5&deal=...") or just its query ("?mode=..." or
// "mode=..."); other query keys (seed, hints) are left to their own readers.
LinkRead ReadDealLink(std::string_view address, DealLink& out, std::string& error);

// Stores the mode and difficulty as the mode menu does, leaves the deal for the level to pick
// up, and gives the level scene's name, which the caller loads.
std::string OpenDealLink(zen::World& world, const DealLink& link);

// The first scene for a start at `address`: the deal's level for a good deal link, the main
// menu (with a log line saying why) for a damaged one, `otherwise` for an address without one.
std::string FirstSceneForLink(zen::World& world, std::string_view address, const std::string& otherwise);

}  // namespace zentrel
