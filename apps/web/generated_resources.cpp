#include "web/generated_resources.h"

#include <chrono>
#include <filesystem>
#include <iterator>

#include "platform/common/image_codec.h"

namespace zentrel {

namespace fs = std::filesystem;

namespace {

bool IsSharePicture(const zentrel::assets::Family& f) { return f.make == zentrel::assets::MakeSharePicture; }

}  // namespace

GeneratedResources::GeneratedResources(std::string root)
    : root_(std::move(root)),
      out_(root_,
           [this](const std::string& relative, int width, int height, std::vector<uint8_t> rgba) {
               zen::Picture& p = pictures_[relative];
               p.width = width;
               p.height = height;
               p.rgba = std::move(rgba);
           }),
      made_(std::size(zentrel::assets::kFamilies), false) {}

zen::Picture GeneratedResources::LoadPicture(const std::string& path) {
    std::string relative = path + ".png";
    if (MakeUntil(relative)) {
        auto it = pictures_.find(relative);
        if (it != pictures_.end()) return it->second;
    }
    // Not one of ours: a file packed with the page, if any.
    return zen::DecodePngFile((fs::path(root_) / relative).string());
}

void GeneratedResources::EnsureFile(const std::string& relative) { MakeUntil(relative); }

bool GeneratedResources::FileReady(const std::string& relative) { return MakeUntil(relative, false); }

bool GeneratedResources::MakeFor(double ms) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    do {
        size_t i = FirstToCome();
        if (i == made_.size()) return false;
        Step(i);
    } while (Clock::now() < end);
    return FirstToCome() < made_.size();
}

bool GeneratedResources::Settled() const {
    for (size_t i = 0; i < made_.size(); ++i)
        if (!made_[i] && !IsSharePicture(zentrel::assets::kFamilies[i])) return false;
    return true;
}

bool GeneratedResources::Made(const std::string& relative) const {
    std::error_code ec;
    return pictures_.count(relative) || fs::is_regular_file(fs::path(root_) / relative, ec);
}

size_t GeneratedResources::FirstToCome() const {
    size_t i = 0;
    while (i < made_.size() && made_[i]) ++i;
    return i;
}

bool GeneratedResources::MakeUntil(const std::string& relative, bool waitForSteps) {
    for (size_t i = FirstToCome(); i < made_.size() && !Made(relative); i = FirstToCome()) {
        if (!waitForSteps && zentrel::assets::kFamilies[i].steps) break;
        Step(i);
    }
    return Made(relative);
}

void GeneratedResources::Step(size_t i) {
    const zentrel::assets::Family& family = zentrel::assets::kFamilies[i];
    if (!family.steps) {
        made_[i] = true;
        family.make(out_);
        return;
    }
    if (!steps_) steps_ = family.steps();
    if (steps_->Next(out_)) {
        made_[i] = true;
        steps_.reset();
    }
}

}  // namespace zentrel
