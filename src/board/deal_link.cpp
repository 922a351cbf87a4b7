/*
 * Turns a deal into the query of a link and back, and picks the first scene from the address the
 * game was opened with. FirstSceneForLink reads the address with ReadDealLink, which checks every
 * part, and only a complete deal reaches OpenDealLink. That stores mode and difficulty as
 * preferences and carries the deal code for the level scene.
 */
#include "board/deal_link.h"

#include <charconv>

#include "board/game_manager.h"
#include "engine/world.h"
#include "names/preference_keys.h"
#include "names/scene_list.h"

namespace zentrel {

namespace {

// The value of `key` in a query of key=value pairs joined by '&'; `found` tells whether it is there.
std::string_view QueryValue(std::string_view query, std::string_view key, bool& found) {
    // The first matching pair wins, and a key without '=' counts as found with an empty value. The
    // result is a view into the query, so it lives only as long as that text.
    found = false;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const size_t eq = pair.find('=');
        if (pair.substr(0, eq) != key) continue;
        found = true;
        return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    }
    return {};
}

// At most two characters, all of them read as a number: "04" gives 4. A value such as "-1" passes
// here and is left to the caller's range check.
bool SmallInt(std::string_view s, int& v) {
    if (s.empty() || s.size() > 2) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string DealLinkQuery(const DealLink& link) {
    return "mode=" + std::to_string(link.mode) + "&dif=" + std::to_string(link.colours) + "&deal=" + link.deal;
}

bool IsDealCode(std::string_view code, int colours) {
    // Checked first because both the length and the digit range depend on it: 4 colours need 21
    // characters with digits 0 to 3 after the first, 7 colours need 36 with digits 0 to 6.
    if (colours != 4 && colours != 5 && colours != 7) return false;
    if (code.size() != static_cast<size_t>(1 + 5 * colours)) return false;
    if (code[0] < '0' || code[0] > '2') return false;
    for (size_t i = 1; i < code.size(); ++i)
        if (code[i] < '0' || code[i] >= '0' + colours) return false;
    return true;
}

// Pass error in empty, since any text in it makes the result kDamaged. out is written only for
// kDeal.
LinkRead ReadDealLink(std::string_view address, DealLink& out, std::string& error) {
    std::string_view query = address;
    // Takes a full address or a bare query; an address with "://" but no '?' has no query at all.
    if (const size_t q = address.find('?'); q != std::string_view::npos) query = address.substr(q + 1);
    else if (address.find("://") != std::string_view::npos) query = {};
    if (const size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);

    bool hasMode = false, hasDif = false, hasDeal = false;
    const std::string_view mode = QueryValue(query, "mode", hasMode);
    const std::string_view dif = QueryValue(query, "dif", hasDif);
    const std::string_view deal = QueryValue(query, "deal", hasDeal);
    // One of the three keys is enough to treat the address as a deal link, and then a missing one
    // makes it damaged.
    if (!hasMode && !hasDif && !hasDeal) return LinkRead::kNone;

    DealLink link;
    // The order matters: IsDealCode needs link.colours, which the check before it has parsed and
    // limited.
    if (!hasMode || !hasDif || !hasDeal) error = "a deal link needs mode, dif and deal";
    else if (!SmallInt(mode, link.mode) || link.mode < prefs::kRegular || link.mode > prefs::kTimed) error = "mode must be 1, 2 or 3";
    else if (!SmallInt(dif, link.colours) || (link.colours != 4 && link.colours != 5 && link.colours != 7)) error = "dif must be 4, 5 or 7";
    else if (!IsDealCode(deal, link.colours)) error = "deal is not a deal of " + std::to_string(link.colours) + " colours";
    if (!error.empty()) return LinkRead::kDamaged;
    link.deal = std::string(deal);
    out = std::move(link);
    return LinkRead::kDeal;
}

// Only prepares the level and returns the scene name; loading it is up to the caller. An empty
// name from LevelScene falls back to the easy scene.
std::string OpenDealLink(zen::World& world, const DealLink& link) {
    world.Prefs().SetInt(prefs::kMode, link.mode);
    world.Prefs().SetInt(prefs::kGameDif, link.colours);
    world.Carry(GameManager::kCarriedDeal, link.deal);
    const char* scene = scene_list::LevelScene(link.colours);
    return *scene ? scene : scene_list::kEasyMode;
}

std::string FirstSceneForLink(zen::World& world, std::string_view address, const std::string& otherwise) {
    DealLink link;
    std::string error;
    switch (ReadDealLink(address, link, error)) {
        case LinkRead::kDeal: return OpenDealLink(world, link);
        case LinkRead::kDamaged: world.Log("Link: " + error + ", so the main menu opens"); return scene_list::kMainMenu;
        case LinkRead::kNone: break;
    }
    return otherwise;
}

}  // namespace zentrel
