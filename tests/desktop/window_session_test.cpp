// The game in a real window (a private Xvfb with Mesa's software GL): a scripted session, then
// its screenshot is checked against its dump. Skipped only when no X server can be started.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/common/image_codec.h"
#include "process_support.h"
#include "scenes/level_board.h"
#include "support/json.h"

namespace {

namespace fs = std::filesystem;
using desktoptest::ProgramRun;
using desktoptest::RunProgram;

// Plays short scripts in the real program and compares the pixels it drew with the state it
// reports. Session starts the X server, writes the script, runs the game and decodes the
// screenshot, while LastDump parses the last line the program printed. The tests then turn
// positions from the dump into pixels and look at the colours there. The picture size is fixed
// here because that conversion, the --screen option and the pixel indexing all depend on it. The
// last test uses no picture: it starts the program with broken surroundings and checks its exit
// code and message.
constexpr int kW = 540, kH = 960;

// Channels run from 0 to 255, so Distance ranges from 0 to about 442, black to white. The limits
// of 45 and 60 used below are on that scale.
struct Rgb {
    double r = 0, g = 0, b = 0;
    double Distance(const Rgb& o) const { return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b)); }
};

// Mean colour of a picture's pixels within `radius` of (cx, cy), weighted by alpha.
Rgb MeanInDisc(const zen::Picture& p, double cx, double cy, double radius) {
    Rgb sum;
    double weight = 0;
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
            // A disc that reaches over the edge is averaged over the part inside the picture.
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            // Distances are measured to the pixel's centre, hence the added half.
            if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) > radius * radius) continue;
            const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
            double a = px[3] / 255.0;
            // Weighting by alpha keeps transparent pixels of a sprite file from pulling the mean
            // towards whatever colour they store.
            sum.r += px[0] * a;
            sum.g += px[1] * a;
            sum.b += px[2] * a;
            weight += a;
        }
    // With no opaque pixel at all the sum is still zero, so the result is black instead of a
    // division by zero.
    if (weight > 0) sum = {sum.r / weight, sum.g / weight, sum.b / weight};
    return sum;
}

struct Window : ::testing::Test {
    desktoptest::XServer x;
    fs::path dir;

    void SetUp() override {
        // The test's name is part of the folder because each test starts from its own preferences,
        // script and screenshot.
        dir = fs::temp_directory_path() /
              ("zentrel-window-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> Env(const std::string& display) const {
        return {"DISPLAY=" + display, "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + (dir / "config").string(),
                "XDG_CACHE_HOME=" + (dir / "cache").string(), "ZENTREL_RESOURCES=" + std::string(ZENTREL_RESOURCES)};
    }
    // Runs a script in the window; the screenshot and the dumps come back.
    ProgramRun Session(const std::string& script, std::vector<std::string> args, zen::Picture& shot) {
        std::string why;
        // The code -2 stands for a server that did not start, with the reason in the error text.
        // SESSION_OR_SKIP turns it into a skip, while any other non-zero code fails the test.
        if (!x.Start(why)) return {-2, "", why};
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> argv{ZENTREL_DESKTOP_BIN, "--fast",
                                      "--prefs",           (dir / "prefs.txt").string(),
                                      "--script",          (dir / "script.txt").string(),
                                      "--screenshot",      (dir / "shot.png").string(),
                                      "--screen",          std::to_string(kW) + "x" + std::to_string(kH)};
        argv.insert(argv.end(), args.begin(), args.end());
        ProgramRun run = RunProgram(argv, Env(x.Display()), 240);
        shot = zen::DecodePngFile((dir / "shot.png").string());
        return run;
    }
};

// This is a macro because GTEST_SKIP and ASSERT_EQ return from the function they stand in, and
// from a helper they would leave only the helper. It expands to two statements, so it cannot be
// the body of an unbraced if.
#define SESSION_OR_SKIP(run)                                            \
    if ((run).code == -2) GTEST_SKIP() << "no X server: " << (run).err; \
    ASSERT_EQ((run).code, 0) << (run).err

testjson::Value LastDump(const ProgramRun& run) {
    std::istringstream lines(run.out);
    std::string last;
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) last = l;
    return testjson::Parse(last);
}

TEST_F(Window, EveryBallIsDrawnInItsColourWhereTheWorldHasIt) {
    zen::Picture shot;
    // The wait lets the tapped ball reach its resting place before the dump; one still on its way
    // would miss the tolerance of 1e-4 used for counting lifted balls.
    ProgramRun run = Session("frame 2\ntap 0\nwait 0.6\ndump\n",
                             {"--scene", "HardMode", "--seed", "17", "--pref", "Mode=1", "--pref", "GameDif=7", "--pref", "tut=1"}, shot);
    SESSION_OR_SKIP(run);
    ASSERT_EQ(shot.width, kW);
    ASSERT_EQ(shot.height, kH);
    testjson::Value dump = LastDump(run);
    ASSERT_EQ(dump["screen"][0].Int(), kW);

    // The map points into dump, which must therefore stay alive and unchanged while the map is in
    // use.
    std::map<std::string, const testjson::Value*> byName;
    for (auto& o : dump["objects"].a) byName[o["name"].s] = &o;
    // Multiplies the horizontal scale of the object and of its parents up to the root: 0.5 under a
    // parent of 2 gives 1. A parent name that is not in the map yields a null pointer, which ends
    // the walk.
    auto worldScale = [&](const testjson::Value* o) {
        double s = 1;
        for (; o; o = o->operator[]("parent").IsNull() ? nullptr : byName[o->operator[]("parent").s]) s *= o->operator[]("scale")[0].n;
        return s;
    };
    // The ball art's own colour, measured the same way as on screen.
    std::map<std::string, Rgb> art;
    for (const char* c : {"red", "green", "blue", "yellow", "purple", "gray", "lightblue"}) {
        zen::Picture p = zen::DecodePngFile(std::string(ZENTREL_RESOURCES) + "/sprites/ball_" + c + ".png");
        ASSERT_FALSE(p.Empty()) << c;
        art[std::string("ball_") + c] = MeanInDisc(p, p.width / 2.0, p.height / 2.0, p.width * 0.3);
    }

    // The view is 17.8 world units high, so 960 pixels give about 53.9 pixels per unit. The half
    // height is 8.9 units and the half width 8.9 * 0.5625, about 5.006.
    const double ppu = kH / 17.8, aspect = static_cast<double>(kW) / kH;
    const auto& hover = dump["board"]["pipes"][0]["anchors"][0];
    int balls = 0, lifted = 0;
    for (auto& o : dump["objects"].a) {
        static const std::set<std::string> kColours{"Red", "Green", "Blue", "Yellow", "Purple", "Gray", "LightBlue"};
        if (!o["visible"].b || !o.Has("sprite") || o["sprite"].s.rfind("ball_", 0) != 0 || !kColours.count(o["tag"].s)) continue;
        ++balls;
        // World y grows upwards and picture y downwards, hence the 1 - y. The world's origin lands
        // on pixel (270, 480), and x = 2.5 on about 404.8.
        double x = (o["pos"][0].n / (8.9 * aspect) + 1) * kW / 2, y = (1 - o["pos"][1].n / 8.9) * kH / 2;
        double radius = zentrel::pipe_geometry::kBall * worldScale(&o) * ppu / 2;
        // 0.6 of the radius is the same share as the 0.3 of the width measured in the art, and it
        // stays clear of the ball's rim.
        Rgb seen = MeanInDisc(shot, x, y, radius * 0.6);
        std::string nearest;
        double best = 1e9;
        for (auto& [name, colour] : art)
            if (seen.Distance(colour) < best) best = seen.Distance(colour), nearest = name;
        EXPECT_EQ(nearest, o["sprite"].s) << o["name"].s << " at " << x << "," << y;
        // Some colour is nearest to whatever is on the screen, even bare background. This limit
        // makes sure the ball is really there.
        EXPECT_LT(seen.Distance(art[o["sprite"].s]), 45.0) << o["name"].s;
        if (std::fabs(o["pos"][0].n - hover[0].n) < 1e-4 && std::fabs(o["pos"][1].n - hover[1].n) < 1e-4) ++lifted;
    }
    // The loop skips what does not match, so without this count it would also pass on an empty
    // board.
    EXPECT_EQ(balls, 35);
    EXPECT_EQ(lifted, 1);  // the tapped pipe's top ball waits over it, drawn there
}

TEST_F(Window, TheLossPanelShowsItsHeader) {
    zen::Picture shot;
    // The long wait runs in steps of 0.1, about 615 frames instead of 3690 at a sixtieth. The last
    // second returns to fine steps before the dump.
    ProgramRun run = Session("frame 2\ndt 0.1\nwait 61.5\ndt 0.0166667\nwait 1\ndump\n",
                             {"--scene", "EasyMode", "--seed", "4", "--pref", "Mode=3", "--pref", "GameDif=4", "--pref", "tut=1"}, shot);
    SESSION_OR_SKIP(run);
    testjson::Value dump = LastDump(run);
    const testjson::Value* header = nullptr;
    for (auto& t : dump["drawnTexts"].a)
        if (t["object"].s == "HearOfMenuPanel") header = &t;
    ASSERT_NE(header, nullptr) << "the header was not drawn";
    EXPECT_EQ((*header)["text"].s, "ﯽﺘﺧﺎﺑ");
    const auto& box = (*header)["box"];
    double left = box[0].n, top = box[1].n, w = box[2].n, h = box[3].n;
    // These checks have to come before the pixel loop, which indexes the picture without bounds
    // tests of its own. They also rule out an empty box.
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 10);
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    ASSERT_LE(left + w, kW);
    ASSERT_LE(top + h, kH);
    // Glyphs in the label's colour, over the panel: some of the box, far from all of it.
    const auto& c = (*header)["colour"];
    Rgb ink{c[0].n * 255, c[1].n * 255, c[2].n * 255};
    int inked = 0, total = 0;
    for (int y = static_cast<int>(top); y < static_cast<int>(top + h); ++y)
        for (int x = static_cast<int>(left); x < static_cast<int>(left + w); ++x, ++total) {
            const uint8_t* px = &shot.rgba[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
            // The tolerance also counts glyph edges that are only slightly blended with the panel.
            if (Rgb{double(px[0]), double(px[1]), double(px[2])}.Distance(ink) < 60) ++inked;
        }
    // For a box of 200 x 40, 8000 pixels, the count must lie between 666 and 5333. Missing text
    // falls below the range, and a box filled solid with the colour lies above it.
    EXPECT_GT(inked, total / 12) << inked << " of " << total;
    EXPECT_LT(inked, total * 2 / 3) << inked << " of " << total;
}

TEST(WindowErrors, MissingResourcesOrNoDisplayGiveOneClearError) {
    struct Case {
        const char* what;
        std::vector<std::string> env;
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const std::string res = std::string("ZENTREL_RESOURCES=") + ZENTREL_RESOURCES;
    // The game's resources with the font cut short, as a player replacing files might leave it.
    const fs::path damaged = fs::temp_directory_path() / ("zentrel-damaged-" + std::to_string(::getpid()));
    fs::create_directories(damaged / "fonts");
    // Everything but the fonts is linked, so the font is the only damage. The font itself must be
    // a copy: cutting it through a link would shorten the real file.
    for (auto& e : fs::directory_iterator(ZENTREL_RESOURCES))
        if (e.path().filename() != "fonts") fs::create_symlink(e.path(), damaged / e.path().filename());
    fs::copy_file(std::string(ZENTREL_RESOURCES) + "/fonts/DejaVuSans-Bold.ttf", damaged / "fonts" / "DejaVuSans-Bold.ttf");
    fs::resize_file(damaged / "fonts" / "DejaVuSans-Bold.ttf", 20000);
    // Its destructor clears the folder however the test ends. remove_all deletes the links
    // themselves and does not follow them, so the real resources stay.
    struct RemoveAfter {
        fs::path p;
        ~RemoveAfter() { fs::remove_all(p); }
    } cleanup{damaged};
    // Exit code 1 goes with surroundings the game cannot run in, and 2 with a command line it
    // cannot accept.
    const Case cases[] = {
        {"no resources", {"ZENTREL_RESOURCES=/nonexistent/zentrel"}, {}, 1, "no game resources in /nonexistent/zentrel"},
        {"no display", {res, "DISPLAY=", "WAYLAND_DISPLAY="}, {}, 1, "zentrel: cannot"},
        {"bad option", {res}, {"--screen", "wide"}, 2, "--screen 'wide' is not WIDTHxHEIGHT"},
        {"no script", {res}, {"--script", "/nonexistent/script.txt"}, 2, "cannot read the script"},
        {"a folder as the script", {res}, {"--script", ZENTREL_RESOURCES}, 2, "is a directory, not a file"},
        {"a damaged font", {"ZENTREL_RESOURCES=" + damaged.string()}, {}, 1, "DejaVuSans-Bold.ttf is damaged or not a TrueType font"},
    };
    for (auto& c : cases) {
        std::vector<std::string> argv{ZENTREL_DESKTOP_BIN};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProgramRun run = RunProgram(argv, c.env, 60);
        EXPECT_EQ(run.code, c.code) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
        // Counting newlines requires exactly one finished line. Runs that end with code 2 are not
        // held to this.
        if (c.code == 1) { EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err; }
    }
}

}  // namespace
