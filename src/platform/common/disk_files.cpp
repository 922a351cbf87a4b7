#include "platform/common/disk_files.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/atomic_file.h"
#include "engine/bounded_file.h"
#include "platform/common/image_codec.h"

namespace zen {

namespace fs = std::filesystem;

DiskFileSystem::DiskFileSystem(std::string cacheFolder) : cache_(std::move(cacheFolder)) {}

namespace {

// A folder only the player can write: ours, a real directory (not a link), closed to others.
bool PrivateFolder(const fs::path& dir) {
    struct stat st {};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

}  // namespace

std::string DiskFileSystem::DefaultCacheFolder() {
    std::error_code ec;
    fs::path base;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".cache";
    if (!base.empty()) {  // the player's own tree
        fs::path dir = base / "zentrel";
        fs::create_directories(dir, ec);
        return dir.string();
    }
    // A shared temporary folder: another user may have made the name first, or planted a link.
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    fs::path dir = tmp / ("zentrel-" + std::to_string(::geteuid()));
    ::mkdir(dir.c_str(), 0700);
    if (PrivateFolder(dir)) return dir.string();
    std::string fresh = (tmp / "zentrel-XXXXXX").string();
    if (::mkdtemp(fresh.data())) return fresh;  // private to this run
    return dir.string();                        // nothing better: writes there will fail and say so
}

bool DiskFileSystem::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Written beside the target and renamed over it, so a reader never sees half a file.
    std::string error;  // the caller says what failed
    return ReplaceFileAtomically(path, std::string(bytes.begin(), bytes.end()), error);
}

std::string DiskFileSystem::Join(const std::string& folder, const std::string& file) { return (fs::path(folder) / file).string(); }

std::vector<uint8_t> DiskFileSystem::EncodePng(const Picture& picture) { return zen::EncodePng(picture); }

DiskResources::DiskResources(std::string root, Logger log) : root_(std::move(root)), log_(std::move(log)) {}

Picture DiskResources::LoadPicture(const std::string& path) {
    std::string error;
    Picture p = DecodePngFile((fs::path(root_) / (path + ".png")).string(), &error);
    if (!error.empty()) {
        if (log_) log_(error);
        else std::fprintf(stderr, "zentrel: %s\n", error.c_str());
    }
    return p;
}

namespace {

constexpr size_t kMaxSoundBytes = 256u << 20;  // minutes of sound; a bigger file is not one of ours
constexpr size_t kMaxFontBytes = 32u << 20;

bool ReadResource(const fs::path& path, size_t limit, std::vector<uint8_t>& out, std::string& error) {
    std::string bytes;
    if (ReadBoundedFile(path.string(), {limit, false}, bytes, error) != ReadResult::Ok) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

ResourceLoader::Load DiskResources::LoadSound(const std::string& clip, std::vector<uint8_t>& wav, std::string& error) {
    return ReadResource(fs::path(root_) / "sounds" / (clip + ".wav"), kMaxSoundBytes, wav, error) ? Load::Ready : Load::Failed;
}

bool DiskResources::LoadFont(const std::string& name, std::vector<uint8_t>& ttf, std::string& error) {
    return ReadResource(fs::path(root_) / "fonts" / name, kMaxFontBytes, ttf, error);
}

std::string DiskResources::Locate(const char* argv0) {
    if (const char* r = std::getenv("ZENTREL_RESOURCES"); r && *r) return r;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    return (exe.parent_path() / "resources").string();
}

}  // namespace zen
