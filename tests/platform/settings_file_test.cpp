// The settings file from the resources folder: what is wrong with it is said in one line, and
// reaches the game's log.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/common/settings_file.h"
#include "support/sim_harness.h"

namespace fs = std::filesystem;

namespace {

// Writes good and bad settings files into a temporary folder and checks what SettingsFile reports
// about each, then runs the simulator on a bad one to see the report in its log. Folder creates
// the directory on construction and removes it with its contents on destruction. Its path depends
// only on the process id, so two of them alive at once in one process would share a directory.
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("zentrel-settings-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
};

}  // namespace

TEST(SettingsFile, WhatIsWrongWithTheFileIsSaid) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool loaded;
        const char* says;  // in Problem(); null: no problem
    };
    const Case cases[] = {
        {"a good file", [](const fs::path& p) { std::ofstream(p) << "# comment\nstore_web_page = https://example.com/\n"; }, true, nullptr},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, false, "is a directory, not a file: every setting reads empty"},
        {"binary",
         [](const fs::path& p) {
             // The length 10 is passed because the text holds zero bytes, at which a plain C
             // string would end. The literal is split after \x7f since the E that follows is
             // itself a hex digit and would join the escape.
             std::ofstream(p, std::ios::binary) << std::string(
                                                       "\x7f"
                                                       "ELF\x02\x01\x01\0\0\0",
                                                       10)
                                                << "a=b\n";
         },
         false, "is not a text file: every setting reads empty"},
        {"stray lines", [](const fs::path& p) { std::ofstream(p) << "a=1\njust words\nb=2\nmore words\n"; }, true, "line 2 of "},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, false, "is not a regular file"},
        {"too big", [](const fs::path& p) { std::ofstream(p) << std::string(zen::SettingsFile::kMaxFileBytes + 1, '#'); }, false,
         "is larger than 1 MiB"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, removed when the iteration ends, so one case's settings.txt
        // never stands in the way of the next.
        Folder f;
        fs::path p = f.dir / "settings.txt";
        c.make(p);
        zen::SettingsFile s(p.string());
        EXPECT_EQ(s.Loaded(), c.loaded);
        if (c.says) {
            EXPECT_NE(s.Problem().find(c.says), std::string::npos) << s.Problem();
            EXPECT_NE(s.Problem().find(p.string()), std::string::npos) << s.Problem();
        } else {
            EXPECT_EQ(s.Problem(), "");
            EXPECT_EQ(s.Get("store_web_page"), "https://example.com/");
        }
    }
}

TEST(SettingsFile, AProblemReachesTheGamesLog) {
    Folder f;
    fs::path res = f.dir / "resources";
    fs::create_directories(res / "settings.txt");  // a folder in the file's place
    // The other resources are linked in so the simulator can run with them; settings.txt is
    // skipped because the directory made above already has that name.
    for (auto& e : fs::directory_iterator(ZENTREL_RESOURCES))
        if (e.path().filename() != "settings.txt") fs::create_symlink(e.path(), res / e.path().filename());
    std::vector<const char*> argv{"zentrel-sim", "--resources", res.c_str(), "--cache", f.dir.c_str()};
    std::istringstream in("frame 1\ndump\n");
    std::ostringstream out, err;
    ASSERT_EQ(zentrel::RunSim(static_cast<int>(argv.size()), argv.data(), in, out, err), 0) << err.str();
    auto dump = testjson::Parse(out.str());
    std::string log;
    for (auto& l : dump["log"].a) log += l.s + "\n";
    EXPECT_NE(log.find("settings: " + (res / "settings.txt").string() + " is a directory"), std::string::npos) << log;
}
