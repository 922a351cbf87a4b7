#include "web/generated_resources.h"

#include <filesystem>
#include <iterator>

#include "families.h"
#include "platform/common/image_codec.h"

namespace zentrel {

namespace fs = std::filesystem;

namespace {

bool IsSharePicture(const gen::Family& f) { return f.make == gen::makeSharePicture; }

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
      made_(std::size(gen::kFamilies), false) {}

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

bool GeneratedResources::MakeNext() {
    for (size_t i = 0; i < made_.size(); ++i) {
        if (made_[i] || IsSharePicture(gen::kFamilies[i])) continue;
        Make(i);
        return true;
    }
    return false;
}

bool GeneratedResources::Settled() const {
    for (size_t i = 0; i < made_.size(); ++i)
        if (!made_[i] && !IsSharePicture(gen::kFamilies[i])) return false;
    return true;
}

bool GeneratedResources::Made(const std::string& relative) const {
    std::error_code ec;
    return pictures_.count(relative) || fs::is_regular_file(fs::path(root_) / relative, ec);
}

bool GeneratedResources::MakeUntil(const std::string& relative) {
    for (size_t i = 0; i < made_.size() && !Made(relative); ++i)
        if (!made_[i]) Make(i);
    return Made(relative);
}

void GeneratedResources::Make(size_t family) {
    made_[family] = true;
    gen::kFamilies[family].make(out_);
}

}  // namespace zentrel
