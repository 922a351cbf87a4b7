#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/preference_store.h"
#include "support/sim_harness.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {
struct PrefsFile : ::testing::Test {
    fs::path dir;
    std::string path;
    std::vector<std::string> log;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zentrel-prefs-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = (dir / "zentrel" / "prefs.txt").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    FilePreferenceStore Open() {
        return FilePreferenceStore(path, [this](const std::string& l) { log.push_back(l); });
    }
    void Write(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};
}  // namespace

TEST_F(PrefsFile, MissingFileIsEmptyAndAWriteIsReadByANewInstance) {
    auto a = Open();
    EXPECT_EQ(a.GetInt("Mode"), 0);
    a.SetInt("Mode", 3);
    a.SetInt("Master_t", -7);
    auto b = Open();
    EXPECT_EQ(b.GetInt("Mode"), 3);
    EXPECT_EQ(b.GetInt("Master_t"), -7);
    EXPECT_TRUE(log.empty());
}

TEST_F(PrefsFile, DamagedLinesAreSkippedAndEveryGoodKeyKept) {
    Write(
        "Mode=2\n"
        "\x01\x02garbage\xff\n"
        "snd=notanumber\n"
        "Big=99999999999\n"
        "=5\n"
        "tut=1\n"
        "Mode=3\n"     // duplicated: the later line wins
        "GameDif=7");  // truncated last line without newline still counts
    auto s = Open();
    EXPECT_EQ(s.GetInt("Mode"), 3);
    EXPECT_EQ(s.GetInt("tut"), 1);
    EXPECT_EQ(s.GetInt("GameDif"), 7);
    EXPECT_EQ(s.GetInt("snd"), 0);
    EXPECT_EQ(s.GetInt("Big"), 0);
    EXPECT_EQ(log.size(), 4u);
    // Saving rewrites only good lines.
    s.SetInt("snd", 1);
    auto again = Open();
    EXPECT_EQ(again.All().size(), 4u);
}

TEST(PreferenceLine, ParsesOnlyKeyEqualsInteger) {
    struct Case {
        const char* line;
        bool ok;
        int value;
    };
    for (Case c : {Case{"a=1", true, 1}, Case{"a=-2147483648", true, INT32_MIN}, Case{"a=2147483648", false, 0}, Case{"a=", false, 0},
                   Case{"a=1x", false, 0}, Case{"a b=1", false, 0}, Case{"noequals", false, 0}, Case{"a=+5", true, 5},
                   Case{"a=-", false, 0}, Case{"a=00000000000000000001", true, 1}, Case{"a=99999999999999999999", false, 0}}) {
        std::string k;
        int v = 0;
        EXPECT_EQ(ParsePreferenceLine(c.line, k, v), c.ok) << c.line;
        if (c.ok) { EXPECT_EQ(v, c.value) << c.line; }
    }
}

TEST_F(PrefsFile, KillingTheWriterMidBurstNeverLeavesAnUnreadableFile) {
    Open().SetInt("Beginner_r", 0);
    for (int round = 0; round < 5; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FilePreferenceStore s(path, nullptr);
            for (int i = 1;; ++i) {
                s.SetInt("Beginner_r", i);
                s.SetInt("Normal_b", -i);
            }
        }
        ::usleep(20000 + round * 7000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        log.clear();
        auto s = Open();
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_GE(s.GetInt("Beginner_r"), 0);
        EXPECT_EQ(s.All().size() >= 1, true);
    }
}

namespace {

// What a store made in a child process saw: its log, the value it read, and how the child ended.
struct ChildRun {
    bool finished = false;  // exited by itself within the alarm
    int masterR = -1;
    std::vector<std::string> log;
};

// Opens the store in a child (as an unprivileged user when asked and we are root, so that file
// modes bind), writes twice, and reports back through a pipe. The alarm turns a hang into a failure.
ChildRun OpenAndWriteTwiceInAChild(const std::string& path, bool asNobody) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(10);
        if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string out;
        FilePreferenceStore s(path, [&](const std::string& l) { out += l + '\n'; });
        std::string head = std::to_string(s.GetInt("Master_r")) + '\n';
        s.SetInt("snd", 1);
        s.SetInt("Mode", 2);
        head += out;
        if (::write(fds[1], head.data(), head.size()) < 0) ::_exit(4);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildRun r;
    r.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream lines(text);
    std::string line;
    if (std::getline(lines, line)) r.masterR = std::atoi(line.c_str());
    while (std::getline(lines, line)) r.log.push_back(line);
    return r;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::perms Mode(const fs::path& p) { return fs::symlink_status(p).permissions(); }

}  // namespace

// A file that is there but cannot be used is left exactly as it was, and every write says so; a
// symlinked file is written through the link and keeps its mode.
TEST_F(PrefsFile, FilesThatCannotBeUsedAreLeftAloneAndSaid) {
    const std::string stored = "Master_r=7\n";
    enum class Expect { LeftAlone, WrittenThroughTheLink };
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
        bool asNobody;
        Expect expect;
        int masterR;  // what the game read
    };
    auto plain = [&](fs::perms mode) {
        return [&, mode](const fs::path& file) {
            std::ofstream(file) << stored;
            fs::permissions(file, mode);
        };
    };
    const Case cases[] = {
        {"unreadable", plain(fs::perms::none), true, Expect::LeftAlone, 0},
        {"read-only", plain(fs::perms::owner_read | fs::perms::group_read), false, Expect::LeftAlone, 7},
        {"a directory", [](const fs::path& file) { fs::create_directory(file); }, false, Expect::LeftAlone, 0},
        {"a FIFO", [](const fs::path& file) { ::mkfifo(file.c_str(), 0600); }, false, Expect::LeftAlone, 0},
        {"oversized", [](const fs::path& file) { std::ofstream(file) << std::string(FilePreferenceStore::kMaxFileBytes + 1, '\n'); }, false,
         Expect::LeftAlone, 0},
        {"symlinked",
         [&](const fs::path& file) {
             fs::create_directories(dir / "elsewhere");
             std::ofstream(dir / "elsewhere" / "real.txt") << stored;
             fs::permissions(dir / "elsewhere" / "real.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             fs::create_symlink("../elsewhere/real.txt", file);
         },
         false, Expect::WrittenThroughTheLink, 7},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::path file(path);
        fs::create_directories(file.parent_path());
        fs::permissions(file.parent_path(), fs::perms::all);  // a writer could replace the file
        c.make(file);
        auto before = fs::symlink_status(file).type();
        std::string content = fs::is_regular_file(file) ? Slurp(file) : "";
        auto mode = Mode(file);

        ChildRun r = OpenAndWriteTwiceInAChild(path, c.asNobody);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.masterR, c.masterR);
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_EQ(Mode(file), mode);
        if (c.expect == Expect::LeftAlone) {
            EXPECT_EQ(fs::is_regular_file(file) ? Slurp(file) : "", content);
            ASSERT_EQ(r.log.size(), 3u);  // once at start, then at each write
            for (auto& l : r.log) EXPECT_NE(l.find(path), std::string::npos) << l;
        } else {
            EXPECT_TRUE(r.log.empty()) << r.log.front();
            EXPECT_EQ(Slurp(dir / "elsewhere" / "real.txt"), "Master_r=7\nMode=2\nsnd=1\n");
            EXPECT_EQ(Mode(dir / "elsewhere" / "real.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        fs::permissions(file.parent_path(), fs::perms::owner_all);
        if (fs::is_regular_file(file)) fs::permissions(file, fs::perms::owner_all);
    }
}

// The store's writes after start-up reach the game's log as they fail, not a list shown once.
TEST(PrefsFileInTheGame, EveryFailedWriteIsLoggedWhenItFails) {
    fs::path dir = fs::temp_directory_path() / ("zentrel-prefs-dir-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefs.txt");
    auto r = RunSimScript({"--prefs", (dir / "prefs.txt").string(), "--cache", dir.string()},
                          "frame 1\ndump\ncall MenuManager.Sound_Music\ncall MenuManager.Sound_Music\ndump\n");
    fs::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.err;
    int failures = 0;
    for (auto& l : r.dumps[1]["log"].a) failures += l.s.find("preferences: not saved") != std::string::npos;
    EXPECT_EQ(failures, 2);
}

namespace {

// Wins counted by `processes` children at once, each with a store opened at its start (as a game
// window is) and a sound toggle between wins, as two players would play.
int WinsAfterConcurrentPlay(const std::string& path, int processes, int winsEach) {
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(30);
            FilePreferenceStore s(path, nullptr);
            for (int i = 0; i < winsEach; ++i) {
                s.UpdateInt("Master_r", [](int stored) { return stored + 1; });
                s.SetInt("snd", (i + p) % 2);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    bool allFinished = true;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        allFinished = allFinished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return allFinished ? FilePreferenceStore(path, nullptr).GetInt("Master_r") : -1;
}

}  // namespace

// Every change is made against the file as it is now: a win in one window is never written back
// over by the other window's older copy, whatever it changes.
TEST_F(PrefsFile, TwoProcessesWinningAtOnceLoseNoWin) {
    Write("Master_r=0\n");
    EXPECT_EQ(WinsAfterConcurrentPlay(path, 2, 300), 600);
}

TEST_F(PrefsFile, TwoStoresTakingTurnsSeeEachOthersChanges) {
    auto a = Open();
    auto b = Open();
    a.UpdateInt("Master_r", [](int n) { return n + 1; });
    EXPECT_EQ(b.GetInt("Master_r"), 1);  // read again: the file changed
    b.SetInt("snd", 1);                  // keeps a's win
    EXPECT_EQ(b.UpdateInt("Master_r", [](int n) { return n + 1; }), 2);
    EXPECT_EQ(a.UpdateInt("Master_r", [](int n) { return n + 1; }), 3);
    EXPECT_EQ(a.GetInt("snd"), 1);
    EXPECT_EQ(Open().GetInt("Master_r"), 3);
    EXPECT_TRUE(log.empty()) << log.front();
}

// Two tabs of the page: the same item, read afresh before each write, followed between writes.
TEST(PrefsItem, TwoTabsTakingTurnsLoseNoWinAndShowWhatTheOtherStored) {
    MemoryTextItem storage;
    std::vector<std::string> log;
    auto logger = [&](const std::string& l) { log.push_back(l); };
    ItemPreferenceStore a(storage.Handle(), logger), b(storage.Handle(), logger);
    for (int round = 0; round < 3; ++round) {
        a.UpdateInt("Master_r", [](int n) { return n + 1; });
        b.UpdateInt("snd", [](int s) { return s == 0 ? 1 : 0; });
        b.UpdateInt("Master_r", [](int n) { return n + 1; });
    }
    EXPECT_EQ(a.GetInt("Master_r"), 6);
    EXPECT_EQ(a.GetInt("snd"), 1);
    EXPECT_EQ(storage.text, "Master_r=6\nsnd=1\n");
    EXPECT_TRUE(log.empty());
}

// Stored text is taken by its length: a NUL or any other stray byte costs only its own line.
TEST(PrefsItem, AStrayByteDropsOnlyItsLine) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"a NUL in the value", "snd=1\0junk"s}, {"a NUL alone", "\0"s},           {"a NUL in the key", "s\0nd=1"s},
        {"a space in the value", "snd= 1"s},    {"a control byte", "snd=1\x7f"s}, {"a tab before the key", "\tsnd=1"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryTextItem storage;
        storage.text = "Mode=2\n" + c.line + "\ntut=1\nGameDif=7\n";
        std::vector<std::string> log;
        ItemPreferenceStore s(storage.Handle("localStorage zentrel.prefs"), [&](const std::string& l) { log.push_back(l); });
        EXPECT_EQ(s.All(), (std::vector<std::pair<std::string, int>>{{"GameDif", 7}, {"Mode", 2}, {"tut", 1}}));
        EXPECT_EQ(log, std::vector<std::string>{"preferences: skipped damaged line 2 of localStorage zentrel.prefs"});
        s.SetInt("snd", 0);
        EXPECT_EQ(storage.text, "GameDif=7\nMode=2\nsnd=0\ntut=1\n");  // the next write keeps every good line
    }
}

TEST_F(PrefsFile, ANulLineInTheFileDropsOnlyThatLine) {
    using namespace std::string_literals;
    Write("Mode=2\nsnd=1\0junk\ntut=1\n"s);
    auto s = Open();
    EXPECT_EQ(s.GetInt("tut"), 1);
    EXPECT_EQ(s.GetInt("Mode"), 2);
    EXPECT_EQ(s.GetInt("snd"), 0);
    EXPECT_EQ(log.size(), 1u);
}
