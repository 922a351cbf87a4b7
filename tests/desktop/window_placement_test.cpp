// Where the window opens: a first window that fits the screen (a 540 x 960 window ran off a
// 1366 x 768 laptop screen), the place and size the player left it at, or an explicit --screen.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/common/image_codec.h"
#include "platform/desktop/window_placement.h"
#include "process_support.h"
#include "support/json.h"

namespace {

namespace fs = std::filesystem;
using zen::ScreenBox;

// Checks how the window's opening box is chosen, first as plain calculation and then in the
// running program. FirstWindow derives a box from a work area, and ChooseWindow prefers a saved
// box as long as enough of it is on a screen. KeepWindow and WindowPlacementFile carry that box
// from one run to the next through a small text file. The last test joins these steps by starting
// the game several times with one configuration folder, so what is written there before a run
// decides where that run opens.
TEST(WindowPlacement, TheFirstWindowIsPortraitAndFitsTheWorkArea) {
    struct Case {
        ScreenBox work, want;
    };
    // The height is nine tenths of the work area, the width nine sixteenths of that, both rounded
    // down, and the box is centred. For 1366 x 768: 691 high, 388 wide, x = (1366 - 388) / 2 =
    // 489, y = (768 - 691) / 2 = 38. The work area's own origin is added, as in 27 + 39 = 66. On
    // the 600-wide area that width would be 810, so nine tenths of the width (540) rules and the
    // height follows as 960.
    const Case cases[] = {
        {{0, 0, 1366, 768}, {489, 38, 388, 691}},        // the laptop screen
        {{0, 27, 1280, 773}, {445, 66, 390, 695}},       // a panel along the top
        {{0, 0, 1920, 1080}, {687, 54, 546, 972}},       // full HD
        {{1920, 0, 1080, 1920}, {1974, 96, 972, 1728}},  // a portrait monitor right of the primary
        {{0, 0, 600, 1600}, {30, 320, 540, 960}},        // narrower than nine tenths of 9:16 allows
    };
    for (auto& c : cases) {
        const ScreenBox got = zen::FirstWindow(c.work);
        EXPECT_EQ(got, c.want) << c.work.width << "x" << c.work.height << ": " << got.x << "," << got.y << " " << got.width << "x"
                               << got.height;
        EXPECT_LE(got.height, c.work.height * 9 / 10);
        EXPECT_LT(got.width, got.height);
    }
}

TEST(WindowPlacement, AKeptWindowReopensWhileItIsStillOnAScreen) {
    const std::vector<ScreenBox> works{{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    const ScreenBox fallback{0, 0, 540, 960};
    struct Case {
        const char* what;
        std::optional<ScreenBox> saved;
        std::vector<ScreenBox> works;
        ScreenBox want;
    };
    // A saved box needs more than a touch of the screen: at x = 1300 on a 1366-wide screen 66
    // columns show and it is kept, at x = 1340 only 26 show and the first window is used instead.
    // With no monitor listed there is nothing to check against, so a saved box is taken as it is,
    // and the fallback serves only when nothing was saved either.
    const Case cases[] = {
        {"kept, on the primary", ScreenBox{100, 40, 400, 700}, works, {100, 40, 400, 700}},
        {"kept, on the second monitor", ScreenBox{2000, 50, 500, 900}, works, {2000, 50, 500, 900}},
        {"kept, partly off the edge", ScreenBox{1300, 600, 400, 700}, {works[0]}, {1300, 600, 400, 700}},
        {"its monitor is gone", ScreenBox{2000, 50, 500, 900}, {works[0]}, zen::FirstWindow(works[0])},
        {"only a sliver on screen", ScreenBox{1340, 10, 400, 700}, {works[0]}, zen::FirstWindow(works[0])},
        {"none kept", std::nullopt, works, zen::FirstWindow(works[0])},
        {"no monitor known", ScreenBox{5, 5, 300, 500}, {}, {5, 5, 300, 500}},
        {"no monitor, none kept", std::nullopt, {}, fallback},
    };
    for (auto& c : cases) EXPECT_EQ(zen::ChooseWindow(c.saved, c.works, fallback), c.want) << c.what;
}

struct PlacementFile : ::testing::Test {
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share this path, so TearDown has to empty it between them.
    fs::path dir = fs::temp_directory_path() / ("zentrel-placement-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PlacementFile, KeepsOnlyAMovedWindowAndReadsItBack) {
    // SetUp does not make the zentrel folder, so the round trip below works only if writing
    // creates the missing parent.
    zen::WindowPlacementFile file((dir / "zentrel" / "window.txt").string());
    std::vector<std::string> log;
    auto logger = [&](const std::string& l) { log.push_back(l); };
    const ScreenBox opened{489, 38, 388, 691};
    zen::KeepWindow(file, opened, opened, logger);
    zen::KeepWindow(file, opened, std::nullopt, logger);  // minimised at the end
    EXPECT_FALSE(fs::exists(file.Path())) << "an unmoved window writes nothing";
    // A negative x is a legitimate place, a window partly past the left edge, and has to survive
    // the round trip.
    zen::KeepWindow(file, opened, ScreenBox{-20, 15, 420, 740}, logger);
    EXPECT_EQ(file.Read(logger), (ScreenBox{-20, 15, 420, 740}));
    EXPECT_TRUE(log.empty());
}

TEST_F(PlacementFile, ADamagedFileIsLoggedAndTheFirstWindowOpens) {
    const std::pair<const char*, const char*> cases[] = {
        {"x=1\ny=2\nwidth=300\n", "no height"},
        {"x=1\ny=2\nwidth=wide\nheight=500\n", "line 'width=wide' is not KEY=NUMBER"},
        {"x=1\ny=2\nwidth=30\nheight=500\n", "a size of 30x500"},
        {"x=99999999\ny=2\nwidth=300\nheight=500\n", "a place off every screen"},
    };
    // Each text must be refused as a whole, with one log line that names the reason. The last two
    // parse as numbers and are still refused, for a size too small and for a place too far out.
    for (auto& [text, why] : cases) {
        const fs::path path = dir / "window.txt";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(path) << text;
        std::vector<std::string> log;
        EXPECT_EQ(zen::WindowPlacementFile(path.string()).Read([&](const std::string& l) { log.push_back(l); }), std::nullopt) << text;
        ASSERT_EQ(log.size(), 1u) << text;
        EXPECT_NE(log[0].find(why), std::string::npos) << log[0];
    }
    std::vector<std::string> log;
    EXPECT_EQ(zen::WindowPlacementFile((dir / "none.txt").string()).Read([&](const std::string& l) { log.push_back(l); }), std::nullopt);
    EXPECT_TRUE(log.empty()) << "no file yet is no fault";
}

// The real window under Xvfb on a 1366 x 768 screen.
struct SmallScreen : PlacementFile {
    // Not started by the fixture: a test calls Start itself, so that it can pick the screen size
    // and skip when there is no server.
    desktoptest::XServer x;
    testjson::Value Run(std::vector<std::string> args, zen::Picture& shot, int& code, std::string& err) {
        std::ofstream(dir / "script.txt") << "frame 2\ndump\n";
        std::vector<std::string> argv{ZENTREL_DESKTOP_BIN, "--fast",
                                      "--prefs",           (dir / "prefs.txt").string(),
                                      "--script",          (dir / "script.txt").string(),
                                      "--screenshot",      (dir / "shot.png").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        // Configuration and cache go into the test's own folder. That keeps the player's real
        // files out of it and lets successive calls of Run see the same kept window.
        auto run = desktoptest::RunProgram(
            argv,
            {"DISPLAY=" + x.Display(), "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + (dir / "config").string(),
             "XDG_CACHE_HOME=" + (dir / "cache").string(), "ZENTREL_RESOURCES=" + std::string(ZENTREL_RESOURCES)},
            120);
        code = run.code;
        err = run.err;
        shot = zen::DecodePngFile((dir / "shot.png").string());
        std::istringstream lines(run.out);
        std::string last;
        for (std::string l; std::getline(lines, l);)
            if (!l.empty()) last = l;
        // A run that printed nothing yields an empty value rather than a parse of nothing, so the
        // caller's check of the exit code can report the failure together with its error text.
        return last.empty() ? testjson::Value{} : testjson::Parse(last);
    }
};

TEST_F(SmallScreen, TheWindowFitsThenReopensWhereItWasKeptAndAnExplicitSizeWins) {
    std::string why;
    if (!x.Start(why, "1366x768x24")) GTEST_SKIP() << "no X server: " << why;
    auto box = [](const testjson::Value& d) {
        const auto& w = d["platform"]["window"];
        return ScreenBox{w[0].Int(), w[1].Int(), w[2].Int(), w[3].Int()};
    };
    zen::Picture shot;
    int code = 0;
    std::string err;

    // First run: portrait, nine tenths of the screen's height, centred, every pixel on screen.
    auto d = Run({}, shot, code, err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(box(d), (ScreenBox{489, 38, 388, 691}));
    // The screenshot's size is checked besides the dump's box, so the picture has to agree with
    // what the program reports about its window.
    EXPECT_EQ(shot.width, 388);
    EXPECT_EQ(shot.height, 691);

    // A window the player left smaller, near the corner, reopens there.
    const fs::path kept = dir / "config" / "zentrel" / "window.txt";
    zen::WindowPlacementFile((kept).string()).Write({40, 30, 300, 520}, err);
    d = Run({}, shot, code, err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(box(d), (ScreenBox{40, 30, 300, 520}));
    EXPECT_EQ(shot.width, 300);

    // --screen wins over both, and leaves the kept window alone.
    d = Run({"--screen", "540x960"}, shot, code, err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    EXPECT_EQ(zen::WindowPlacementFile(kept.string()).Read({}), (ScreenBox{40, 30, 300, 520}));
}

}  // namespace
