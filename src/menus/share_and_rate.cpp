// Sharing the game's picture through the share sheet, and the store's rating page.
#include <string>

#include "engine/world.h"
#include "menus/menu_manager.h"
#include "menus/sharing.h"

namespace zentrel {

void MenuManager::ShareTheGame() {
    // The routine waits a frame before its file work, so the click below is requested before the
    // picture is encoded and written.
    StartRoutine(LoadScreenShotFromGame());
    if (GetWorld().ActiveSceneBuildIndex() == 0) {
        Wired("ShareTheGame", {{"Clikc", bool(Clikc)}});
        PlayClick();
    }
}

zen::Routine MenuManager::LoadScreenShotFromGame() {
    co_await zen::NextFrame();
    auto& world = GetWorld();
    auto& platform = world.Platform();
    // Checked before LoadShareImg so the picture is not loaded where it could not be shared.
    // SharePicture repeats the test because it can also be called without this routine.
    if (!platform.files || !platform.share) {
        world.Log(std::string("Share: this platform has no ") + (!platform.files ? "file system" : "share sheet") +
                  ", so nothing is shared");
        co_return;
    }
    LoadShareImg();
    std::string page = platform.settings ? platform.settings->Get("store_web_page") : std::string();
    SharePicture(world, ShareImg, page);
}

// Each step depends on the one before: encode, write to the cache folder, then open the sheet. The
// file name is fixed, so a later share reuses the same path. A failure at any step logs its reason
// and returns with the sheet unopened.
void SharePicture(zen::World& world, const zen::Picture& picture, const std::string& text) {
    auto& platform = world.Platform();
    if (!platform.files || !platform.share) {
        world.Log(std::string("Share: this platform has no ") + (!platform.files ? "file system" : "share sheet") +
                  ", so nothing is shared");
        return;
    }
    auto& files = *platform.files;
    std::string path = files.Join(files.CacheFolder(), "Zentrel.png");
    std::vector<uint8_t> png = files.EncodePng(picture);
    if (png.empty()) {
        world.Log("Share: the share picture could not be encoded as PNG, so nothing is shared");
        return;
    }
    // A sheet handed a file that is not there fails in the receiving app; stop here instead.
    if (!files.WriteFile(path, png)) {
        world.Log("Share: could not write " + path + ", so the share sheet is not opened");
        return;
    }
    // The sheet receives the path, not the bytes, so the file is left in place afterwards.
    platform.share->Share({path, "Zentrel", text});
}

void MenuManager::RateTheGame() {
    auto& world = GetWorld();
    auto& platform = world.Platform();
    std::string scheme = platform.settings ? platform.settings->Get("store_link_scheme") : std::string();
    std::string package = platform.settings ? platform.settings->Get("package_id") : std::string();
    if (!platform.links) world.Log("Rate: this platform cannot open links, so the store page is not opened");
    else if (scheme.empty() || package.empty())
        world.Log("Rate: the settings store_link_scheme and package_id must both be set to open the store page");
    else platform.links->Open(scheme + "://comment?id=" + package);
    if (world.ActiveSceneBuildIndex() == 0) {
        Wired("RateTheGame", {{"Clikc", bool(Clikc)}});
        PlayClick();
    }
}

}  // namespace zentrel
