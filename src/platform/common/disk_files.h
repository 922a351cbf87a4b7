#pragma once
// Files on a desktop disk: the cache folder under $XDG_CACHE_HOME/zentrel (default ~/.cache; with
// neither that nor $HOME, a private zentrel-UID folder in the temporary folder), and resources
// loaded from the folder beside the binary (or $ZENTREL_RESOURCES).
#include <functional>
#include <string>

#include "engine/services.h"

namespace zen {

class DiskFileSystem : public FileSystem {
public:
    explicit DiskFileSystem(std::string cacheFolder = DefaultCacheFolder());
    std::string CacheFolder() override { return cache_; }
    bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) override;
    std::string Join(const std::string& folder, const std::string& file) override;
    std::vector<uint8_t> EncodePng(const Picture& picture) override;
    static std::string DefaultCacheFolder();

private:
    std::string cache_;
};

class DiskResources : public ResourceLoader {
public:
    using Logger = std::function<void(const std::string&)>;
    // A picture that is there but refused (damaged, too large) is told to `log`; without one, to
    // standard error.
    explicit DiskResources(std::string root, Logger log = {});
    Picture LoadPicture(const std::string& path) override;
    // sounds/CLIP.wav and fonts/NAME, read only when they are regular files of a sane size.
    Load LoadSound(const std::string& clip, std::vector<uint8_t>& wav, std::string& error) override;
    bool LoadFont(const std::string& name, std::vector<uint8_t>& ttf, std::string& error) override;
    std::string ResourceRoot() const override { return root_; }
    // The resources folder for a binary at `argv0`: $ZENTREL_RESOURCES, else `resources` beside it.
    static std::string Locate(const char* argv0);

private:
    std::string root_;
    Logger log_;
};

}  // namespace zen
