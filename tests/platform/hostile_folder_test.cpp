// Temporary files and folders that others can reach: planted links, folders of another user, and
// what killed writers left behind.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
        for (auto& e : fs::directory_iterator(s.dir)) {
            std::string name = e.path().filename().string();
            entries += name.rfind(c.file, 0) == 0 && name != std::string(c.file) + ".lock";  // the writers' lock stays
        }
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

namespace {

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as `uid` (we are root) and gives its exit code.
int AsUser(uid_t uid, const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(10);
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

}  // namespace

// Without HOME and XDG_CONFIG_HOME the home folder comes from the user database, never the
// working folder; a user the database does not know keeps the preferences in memory, and says so.
TEST(HostileFolder, WithoutHomeThePreferencesGoHomeOrStayInMemory) {
    EnvVar noHome("HOME", nullptr), noConfig("XDG_CONFIG_HOME", nullptr);
    struct passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(zen::FilePreferenceStore::DefaultPath(), (fs::path(pw->pw_dir) / ".config" / "zentrel" / "prefs.txt").string());

    std::vector<std::string> log;
    zen::FilePreferenceStore none("", [&](const std::string& l) { log.push_back(l); });
    none.SetInt("Master_r", 4);
    EXPECT_EQ(none.GetInt("Master_r"), 4);
    EXPECT_FALSE(none.Saving());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("no home folder"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("kept in memory for this run"), std::string::npos) << log[0];

    if (::geteuid() != 0) GTEST_SKIP() << "a user unknown to the database needs root to become";
    uid_t unknown = 54321;
    while (::getpwuid(unknown)) ++unknown;
    EXPECT_EQ(AsUser(unknown, [] { return zen::FilePreferenceStore::DefaultPath().empty() ? 0 : 1; }), 0);
}

// Another user's link or folder is never used for the preferences: a link planted where the game
// keeps them cannot make it write somewhere else (as root, anywhere).
TEST(HostileFolder, ALinkOrFolderOfAnotherUserIsNotUsedForPreferences) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root to make";
    struct Case {
        const char* what;
        bool linkOfNobody, linkInside, folderOfNobody;
        const char* says;
    };
    for (Case c : {Case{"a planted link", true, false, false, "is a link of another user"},
                   Case{"a folder of another user", false, false, true, "belongs to another user"},
                   Case{"a link into a folder of another user", false, true, true, "belongs to another user"}}) {
        SCOPED_TRACE(c.what);
        Scratch s;
        fs::path shared = s.dir / "shared", victim = s.dir / "victim.txt";
        fs::create_directories(shared / "zentrel");
        std::ofstream(victim) << "keep me";
        fs::path prefs = shared / "zentrel" / "prefs.txt";
        if (c.linkOfNobody) {
            fs::create_symlink(victim, prefs);
            ASSERT_EQ(::lchown(prefs.c_str(), kNobody, kNobody), 0);
        } else if (c.linkInside) {
            fs::create_symlink(shared / "zentrel" / "inner.txt", prefs);
        } else {
            std::ofstream(prefs) << "Master_r=7\n";
        }
        if (c.folderOfNobody) { ASSERT_EQ(::chown((shared / "zentrel").c_str(), kNobody, kNobody), 0); }
        std::string content = fs::is_regular_file(prefs) ? Slurp(prefs) : "";

        std::vector<std::string> log;
        zen::FilePreferenceStore store(prefs.string(), [&](const std::string& l) { log.push_back(l); });
        store.SetInt("Mode", 2);
        EXPECT_EQ(store.GetInt("Mode"), 2);  // kept for the run
        EXPECT_FALSE(store.Saving());
        EXPECT_EQ(Slurp(victim), "keep me");
        EXPECT_EQ(fs::is_regular_file(prefs) ? Slurp(prefs) : "", content);
        EXPECT_FALSE(fs::exists(shared / "zentrel" / "inner.txt"));
        ASSERT_EQ(log.size(), 2u);  // at start and at the write
        EXPECT_NE(log[0].find(c.says), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(prefs.string()), std::string::npos) << log[0];
    }
    // A sticky folder of another user (a temporary folder) is fine: nobody else can swap our file.
    Scratch s;
    fs::path sticky = s.dir / "sticky";
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    ASSERT_EQ(::chown(sticky.c_str(), kNobody, kNobody), 0);
    zen::FilePreferenceStore store((sticky / "prefs.txt").string(), nullptr);
    store.SetInt("Mode", 2);
    EXPECT_TRUE(store.Saving());
    EXPECT_EQ(Slurp(sticky / "prefs.txt"), "Mode=2\n");
}
