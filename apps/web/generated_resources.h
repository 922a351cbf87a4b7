#pragma once
// The game's art and sound made in the page by the same generator that writes the desktop's
// files at build time (tools/assets, one list of families): pictures stay pixels (no PNG on the
// way), sounds are written as WAV files under the resources folder. A family is made when
// something it makes is first asked for; the rest follow one per frame after the first, and the
// share picture only when it is asked for.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services.h"
#include "output.h"

namespace zentrel {

class GeneratedResources : public zen::ResourceLoader {
public:
    explicit GeneratedResources(std::string root);

    zen::Picture LoadPicture(const std::string& path) override;
    std::string ResourceRoot() const override { return root_; }

    // Makes the file `relative` (like "sounds/click.wav") now if a family still to come makes it.
    void EnsureFile(const std::string& relative);
    // Makes the next family still to come, the share picture excepted; false when none is left.
    bool MakeNext();
    // Every family but the share picture has been made.
    bool Settled() const;

private:
    // Makes families in list order until `relative` exists; false when none makes it.
    bool MakeUntil(const std::string& relative);
    bool Made(const std::string& relative) const;
    void Make(size_t family);

    std::string root_;
    gen::Output out_;
    std::unordered_map<std::string, zen::Picture> pictures_;  // by relative path, "sprites/x.png"
    std::vector<bool> made_;
};

}  // namespace zentrel
