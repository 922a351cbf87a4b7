#include "platform/common/disk_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/common/image_codec.h"

namespace zen {

namespace fs = std::filesystem;

DiskFileSystem::DiskFileSystem(std::string cacheFolder) : cache_(std::move(cacheFolder)) {}

std::string DiskFileSystem::DefaultCacheFolder() {
    fs::path base;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".cache";
    else
        base = fs::temp_directory_path();
    fs::path dir = base / "zentrel";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir.string();
}

bool DiskFileSystem::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Written beside the target and renamed over it, so a reader never sees half a file.
    std::string tmp = path + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

std::string DiskFileSystem::Join(const std::string& folder, const std::string& file) {
    return (fs::path(folder) / file).string();
}

std::vector<uint8_t> DiskFileSystem::EncodePng(const Picture& picture) { return zen::EncodePng(picture); }

DiskResources::DiskResources(std::string root) : root_(std::move(root)) {}

Picture DiskResources::LoadPicture(const std::string& path) {
    return DecodePngFile((fs::path(root_) / (path + ".png")).string());
}

std::string DiskResources::Locate(const char* argv0) {
    if (const char* r = std::getenv("ZENTREL_RESOURCES"); r && *r) return r;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    return (exe.parent_path() / "resources").string();
}

}  // namespace zen
