#pragma once
// The game's art and sound made for the page by the same generator that writes the desktop's
// files at build time (src/assets, one list of families). The page's art workers make them off
// the main thread, in the list's order (what the next screen shows first), or read them from the
// page's art cache; this side takes each file from the page when the game first asks for it.
// Without workers (or when one fails) the families are made here, as a fallback: a picture when
// it is first asked for, the rest a few milliseconds a frame, the slow families a step at a time.
// Pictures stay pixels (no PNG on the way), sounds WAV bytes in memory; the font and the settings
// are files of the page's data package.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/families.h"
#include "engine/services.h"

namespace zentrel {

class GeneratedResources : public zen::ResourceLoader {
public:
    explicit GeneratedResources(std::string root);

    zen::Picture LoadPicture(const std::string& path) override;
    // Pending until the first frame is on screen, and while the clip is still being made.
    Load LoadSound(const std::string& clip, std::vector<uint8_t>& wav, std::string& error) override;
    bool LoadFont(const std::string& name, std::vector<uint8_t>& ttf, std::string& error) override;
    std::string ResourceRoot() const override { return root_; }

    // Sounds may be made from now on (the first frame is on screen).
    void AllowSounds() { soundsAllowed_ = true; }
    // The bytes of the file `relative` (like "sounds/click.wav"), made now if it is not there yet;
    // empty when nothing makes it.
    std::vector<uint8_t> FileBytes(const std::string& relative);
    // True once `relative` exists. Until then it takes it from the page's workers once they have
    // it, or (without workers) makes the quick families before it now, but leaves a family made in
    // steps to `MakeFor`: a sound may start a little late, a frame may not.
    bool FileReady(const std::string& relative);
    // Goes on with the families still to come for about `ms` milliseconds (at least one step);
    // false once every family, the share picture too, has been made or has come from the page.
    bool MakeFor(double ms);
    // Every family but the share picture is here.
    bool Settled();
    // Every family first used at `use` is here, or will be made here when asked for.
    bool ReadyFor(zentrel::assets::FirstUse use);
    // The resource paths ("sprites/panel") of the pictures of the families first used at `use`
    // that the page's workers have delivered.
    std::vector<std::string> PicturePaths(zentrel::assets::FirstUse use);

private:
    // Makes families in list order until `relative` exists; false when none makes it. With
    // `waitForSteps` false it stops at a family made in steps instead of finishing it.
    bool MakeUntil(const std::string& relative, bool waitForSteps = true);
    bool Made(const std::string& relative);
    // Moves `relative` from the page's workers into this side, if they have it.
    bool TakeFromPage(const std::string& relative);
    // Marks the families the page's workers have finished.
    void Collect();
    size_t FirstToCome();
    // One step of family `i` (the first still to come): all of it when it has no steps.
    void Step(size_t i);

    std::string root_;
    zentrel::assets::Output out_;
    std::unordered_map<std::string, zen::Picture> pictures_;       // by relative path, "sprites/x.png"
    std::unordered_map<std::string, std::vector<uint8_t>> files_;  // the sounds, "sounds/x.wav"
    bool soundsAllowed_ = false;
    std::vector<bool> made_;
    std::unique_ptr<zentrel::assets::Steps> steps_;  // of the first family still to come, once begun
    size_t stepping_ = SIZE_MAX;                     // the family `steps_` belongs to
};

}  // namespace zentrel
