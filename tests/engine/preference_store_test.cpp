#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/preference_store.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {
struct PrefsFile : ::testing::Test {
    fs::path dir;
    std::string path;
    std::vector<std::string> log;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zentrel-prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    Write("Mode=2\n"
          "\x01\x02garbage\xff\n"
          "snd=notanumber\n"
          "Big=99999999999\n"
          "=5\n"
          "tut=1\n"
          "Mode=3\n"  // duplicated: the later line wins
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
    struct Case { const char* line; bool ok; int value; };
    for (Case c : {Case{"a=1", true, 1}, Case{"a=-2147483648", true, INT32_MIN}, Case{"a=2147483648", false, 0},
                   Case{"a=", false, 0}, Case{"a=1x", false, 0}, Case{"a b=1", false, 0}, Case{"noequals", false, 0}}) {
        std::string k;
        int v = 0;
        EXPECT_EQ(ParsePreferenceLine(c.line, k, v), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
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
