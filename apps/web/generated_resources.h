#pragma once
// The game's art and sound made in the page by the same generator that writes the desktop's
// files at build time (src/assets, one list of families): pictures stay pixels (no PNG on the
// way), sounds are written as WAV files under the resources folder. A picture is made when it is
// first asked for; the rest follow in list order a few milliseconds a frame after the first
// frame, the slow families (music, share picture) a step at a time, so no frame is held long.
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
    std::string ResourceRoot() const override { return root_; }

    // Makes the file `relative` (like "sounds/click.wav") now if a family still to come makes it.
    void EnsureFile(const std::string& relative);
    // True once `relative` exists. Until then it makes the quick families before it now, but
    // leaves a family made in steps to `MakeFor`: a sound may start a little late, a frame may not.
    bool FileReady(const std::string& relative);
    // Goes on with the families still to come for about `ms` milliseconds (at least one step);
    // false once every family, the share picture too, has been made.
    bool MakeFor(double ms);
    // Every family but the share picture has been made.
    bool Settled() const;

private:
    // Makes families in list order until `relative` exists; false when none makes it. With
    // `waitForSteps` false it stops at a family made in steps instead of finishing it.
    bool MakeUntil(const std::string& relative, bool waitForSteps = true);
    bool Made(const std::string& relative) const;
    size_t FirstToCome() const;
    // One step of family `i` (the first still to come): all of it when it has no steps.
    void Step(size_t i);

    std::string root_;
    zentrel::assets::Output out_;
    std::unordered_map<std::string, zen::Picture> pictures_;  // by relative path, "sprites/x.png"
    std::vector<bool> made_;
    std::unique_ptr<zentrel::assets::Steps> steps_;  // of the first family still to come, once begun
};

}  // namespace zentrel
