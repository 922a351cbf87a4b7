// Temporary files and folders that others can reach: planted links, folders of another user, and
// what killed writers left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/preference_store.h"
#include "platform/common/disk_files.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path dir;
    Scratch() {
        std::string t = (fs::temp_directory_path() / "zentrel-hostile-XXXXXX").string();
        dir = ::mkdtemp(t.data());
    }
    ~Scratch() { fs::remove_all(dir); }
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets an environment variable for one scope, or unsets it.
struct EnvVar {
    std::string name;
    std::optional<std::string> saved;
    EnvVar(const char* n, const char* value) : name(n) {
        if (const char* v = std::getenv(n)) saved = v;
        if (value) ::setenv(n, value, 1);
        else ::unsetenv(n);
    }
    ~EnvVar() {
        if (saved) ::setenv(name.c_str(), saved->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

using Write = std::function<void(const fs::path& target)>;

void WritePrefs(const fs::path& target) { zen::FilePreferenceStore(target.string(), nullptr).SetInt("Mode", 2); }
void WriteShare(const fs::path& target) { zen::DiskFileSystem(target.parent_path().string()).WriteFile(target.string(), {'P', 'N', 'G'}); }

}  // namespace

// A link planted under the name a write used to take for its temporary file is not followed.
TEST(HostileFolder, PlantedLinksAtTheTemporaryNameAreNotFollowed) {
    struct Case {
        const char* what;
        const char* file;
        Write write;
        const char* written;
    };
    const Case cases[] = {
        {"preferences", "prefs.txt", WritePrefs, "Mode=2\n"},
        {"share picture", "Zentrel.png", WriteShare, "PNG"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        fs::path target = s.dir / c.file, victim = s.dir / "victim.txt";
        std::ofstream(victim) << "keep me";
        fs::create_symlink(victim, target.string() + ".tmp." + std::to_string(::getpid()));
        c.write(target);
        EXPECT_EQ(Slurp(victim), "keep me");
        EXPECT_EQ(Slurp(target), c.written);
    }
}

// The temporaries of writers that were killed go at the next write; a running writer's stay, and
// so do files of other names.
TEST(HostileFolder, LeftoversOfKilledWritesAreRemoved) {
    struct Case {
        const char* what;
        const char* file;
        Write write;
    };
    const Case cases[] = {{"preferences", "prefs.txt", WritePrefs}, {"share picture", "Zentrel.png", WriteShare}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        std::string base = (s.dir / c.file).string();
        const std::string dead = base + ".tmp.999999999", deadNew = base + ".tmp.999999998.Ab12Cd",
                          running = base + ".tmp." + std::to_string(::getppid()) + ".Zz99yy",
                          other = (s.dir / "notes.txt.tmp.999999999").string();
        for (auto& f : {dead, deadNew, running, other}) std::ofstream(f) << "half";
        c.write(s.dir / c.file);
        EXPECT_FALSE(fs::exists(dead));
        EXPECT_FALSE(fs::exists(deadNew));
        EXPECT_TRUE(fs::exists(running));
        EXPECT_TRUE(fs::exists(other));
        size_t entries = 0;
        for (auto& e : fs::directory_iterator(s.dir)) entries += e.path().filename().string().rfind(c.file, 0) == 0;
        EXPECT_EQ(entries, 2u);  // the file and the running writer's temporary
    }
}

// With neither $XDG_CACHE_HOME nor $HOME the cache goes to the temporary folder, in a folder of
// the player's own: never one that another user made or a link planted under its name.
TEST(HostileFolder, TheSharedTemporaryFolderIsUsedOnlyWhenItIsOurs) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& tmp, const fs::path& name)> plant;
    };
    const Case cases[] = {
        {"nothing there", [](const fs::path&, const fs::path&) {}},
        {"another user's folder",
         [](const fs::path&, const fs::path& name) {
             fs::create_directory(name);
             fs::permissions(name, fs::perms::all);
             if (::geteuid() == 0) { ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0); }
         }},
        {"a folder open to everyone",
         [](const fs::path&, const fs::path& name) {
             fs::create_directory(name);
             fs::permissions(name, fs::perms::all);
         }},
        {"a planted link",
         [](const fs::path& tmp, const fs::path& name) {
             fs::create_directory(tmp / "theirs");
             fs::create_symlink(tmp / "theirs", name);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        fs::path ours = s.dir / ("zentrel-" + std::to_string(::geteuid()));
        c.plant(s.dir, ours);
        EnvVar tmp("TMPDIR", s.dir.c_str()), home("HOME", nullptr), xdg("XDG_CACHE_HOME", nullptr);
        fs::path folder = zen::DiskFileSystem::DefaultCacheFolder();
        struct stat st {};
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0) << folder;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 077, 0u) << folder;
        EXPECT_EQ(folder.parent_path(), s.dir);
    }
}
