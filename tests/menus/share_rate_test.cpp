// Sharing the game's picture and opening the store's rating page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/world.h"
#include "menus/menu_manager.h"
#include "menus/menu_test_support.h"
#include "platform/common/disk_files.h"
#include "platform/common/image_codec.h"
#include "platform/common/settings_file.h"
#include "scenes/scenes.h"

using namespace menutest;
namespace fs = std::filesystem;

namespace {

// Expected links and texts are read from the game's own settings file, so the tests follow a
// change there without being edited.
const std::string kSettings = std::string(ZENTREL_RESOURCES) + "/settings.txt";

std::string Setting(const char* name) { return zen::SettingsFile(kSettings).Get(name); }

// A resource folder of its own, with a known share picture.
struct Resources {
    TempDir dir;
    // The simulator takes its whole resource folder from here, so the settings file is copied
    // along with the picture. The shade fills the green channel and tells two pictures apart.
    explicit Resources(uint8_t shade) {
        fs::create_directories(dir.path / "image");
        fs::copy_file(kSettings, dir.path / "settings.txt");
        zen::Picture p;
        // Unequal sides would expose a swapped width and height. Pixel values differ along the
        // picture to expose shifted data: pixel 10 with shade 40 is (70, 40, 245, 255). The last
        // index is 34, so i * 7 peaks at 238 and fits in a byte.
        p.width = 7;
        p.height = 5;
        for (int i = 0; i < p.width * p.height; ++i)
            for (uint8_t c : {static_cast<uint8_t>(i * 7), shade, static_cast<uint8_t>(255 - i), uint8_t{255}}) p.rgba.push_back(c);
        auto png = zen::EncodePng(p);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a run reads it.
        std::ofstream(dir.path / "image" / "Zentrel.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        // Kept so that tests can compare a shared file with the pixels it was made from.
        picture = p;
    }
    zen::Picture picture;
};

// Directory order is unspecified, so the result suits checks for an empty folder or a single file;
// longer lists would need sorting first.
std::vector<std::string> Files(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

// Two runs pin down the timing. One dumps straight after the press and finds just the click; the
// other lets one frame pass and finds the file written and the sheet asked for.
TEST(Share, WritesThePictureOneFrameAfterThePressAndHandsItToTheSheet) {
    Resources res(40);
    TempDir cache;
    auto args = With(cache, {"--resources", res.dir.str()});
    auto atPress = RunSimScript(args, "frame 1\ndump\npress Share_Btn\ndump\n");
    ASSERT_EQ(atPress.code, 0) << atPress.err;
    EXPECT_EQ(Sounds(atPress.dumps[1]), std::vector<std::string>{"Click:play"});
    EXPECT_EQ(atPress.dumps[1]["platform"]["shares"].size(), 0u);
    EXPECT_TRUE(Files(cache.path).empty()) << "nothing is written within the press";

    auto next = RunSimScript(args, "frame 1\npress Share_Btn\nframe 1\ndump\n");
    ASSERT_EQ(next.code, 0) << next.err;
    std::string file = (cache.path / "Zentrel.png").string();
    auto& shares = next.dumps[0]["platform"]["shares"];
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["file"].s, file);
    EXPECT_EQ(shares[0]["subject"].s, "Zentrel");
    EXPECT_EQ(shares[0]["text"].s, Setting("store_web_page"));
    // The file is decoded and compared pixel by pixel, so the test does not depend on how the PNG
    // was compressed.
    auto written = zen::DecodePngFile(file);
    EXPECT_EQ(written.width, res.picture.width);
    EXPECT_EQ(written.height, res.picture.height);
    EXPECT_EQ(written.rgba, res.picture.rgba) << "the resource picture, not the screen";
}

// Both runs use one cache folder but different pictures, shades 10 and 200. Finding one file with
// the second picture's pixels shows that it was overwritten, not kept or saved under another name.
TEST(Share, EveryShareReplacesTheSameFile) {
    TempDir cache;
    Resources first(10), second(200);
    auto one = RunSimScript(With(cache, {"--resources", first.dir.str()}), "frame 1\npress Share_Btn\npress Share_Btn\nframe 1\ndump\n");
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_EQ(one.dumps[0]["platform"]["shares"].size(), 2u) << "each press writes and asks for the sheet";
    auto two = RunSimScript(With(cache, {"--resources", second.dir.str()}), "frame 1\npress Share_Btn\nframe 1\n");
    ASSERT_EQ(two.code, 0) << two.err;
    EXPECT_EQ(Files(cache.path), std::vector<std::string>{"Zentrel.png"});
    EXPECT_EQ(zen::DecodePngFile((cache.path / "Zentrel.png").string()).rgba, second.picture.rgba);
}

// Both actions still work in these scenes, with one share and one link recorded; it is the click
// that is absent. They are called by method name, so the test needs no button for them.
TEST(Share, OutsideTheMainMenuShareAndRateAreSilent) {
    for (const char* scene : {"ModeMenu", "EasyMode"}) {
        Resources res(90);
        TempDir cache;
        auto r = RunSimScript(With(cache, {"--resources", res.dir.str(), "--scene", scene, "--pref", "tut=1"}),
                              "frame 1\ndump\ncall MenuManager.ShareTheGame\ncall MenuManager.RateTheGame\nframe 1\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        SCOPED_TRACE(scene);
        // The dump before the calls has already taken the start-up sounds, so a ":play" found here
        // would come from sharing or rating.
        for (auto& s : Sounds(r.dumps[1])) EXPECT_EQ(s.find(":play"), std::string::npos) << s;
        EXPECT_EQ(r.dumps[1]["platform"]["shares"].size(), 1u);
        EXPECT_EQ(r.dumps[1]["platform"]["links"].size(), 1u);
    }
}

TEST(Share, AnUnwritableCacheLogsOnceAndOpensNoSheet) {
    TempDir cache;
    // Neither folder level exists and the test creates neither, so the write is meant to fail. The
    // path is passed directly as the cache folder in place of the usual temporary one.
    std::string missing = (cache.path / "gone" / "deeper").string();
    auto r = RunSimScript({"--cache", missing}, "frame 1\ndump\npress Share_Btn\nframe 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The whole list is compared, so a second message, or a repeat of this one, would fail the
    // test.
    EXPECT_EQ(Logs(r.dumps[1]),
              std::vector<std::string>{"Share: could not write " + missing + "/Zentrel.png, so the share sheet is not opened"});
    EXPECT_EQ(r.dumps[1]["platform"]["shares"].size(), 0u);
}

TEST(Rate, OpensTheStoreLinkThenClicksInTheMainMenu) {
    TempDir cache;
    auto r = RunSimScript(With(cache), "frame 1\ndump\npress Rate_Btn\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto& links = r.dumps[1]["platform"]["links"];
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].s, Setting("store_link_scheme") + "://comment?id=" + Setting("package_id"));
    EXPECT_EQ(Sounds(r.dumps[1]), std::vector<std::string>{"Click:play"});
}

namespace {

// Notes how many sound events had been recorded when the link was opened.
struct OrderedLinks : zen::LinkOpener {
    // Must be set before a link is opened, because Open reads the world's sound list through it.
    zen::World* world = nullptr;
    std::vector<size_t> soundsBefore;
    void Open(const std::string&) override { soundsBefore.push_back(world->Recorded().sounds.size()); }
};

// The preferences and random source are declared before the world because members are built in
// declaration order and the world is constructed from them. Menu() uses at(0), which throws if no
// menu manager exists, so a scene must be loaded first.
struct GameWorld {
    zen::MemoryPreferenceStore prefs;
    zen::SeededRandom random{1};
    zen::World world{prefs, random};
    GameWorld() { zentrel::RegisterScenes(world); }
    zentrel::MenuManager& Menu() { return *world.ComponentsOf<zentrel::MenuManager>().at(0); }
};

}  // namespace

// A dump keeps links and sounds in separate lists, which cannot show which came first. Running the
// world in the test's own process lets the link opener count the sounds at the moment it is
// called.
TEST(Rate, TheLinkIsOpenedBeforeTheClick) {
    GameWorld g;
    zen::DiskResources resources(ZENTREL_RESOURCES);
    zen::SettingsFile settings(kSettings);
    OrderedLinks links;
    links.world = &g.world;
    g.world.Platform().resources = &resources;
    g.world.Platform().settings = &settings;
    g.world.Platform().links = &links;
    g.world.LoadSceneNow("MainMenu");
    g.world.RunFrame(1.f / 60);
    // Discards the sounds of scene start; otherwise the count noted at the link would include them
    // and could not be compared with 0.
    g.world.TakeJournal();
    g.Menu().RateTheGame();
    // One entry of 0 means that one link was opened with no sound recorded yet. The click found in
    // the journal below therefore came after it.
    ASSERT_EQ(links.soundsBefore, std::vector<size_t>{0});
    auto sounds = g.world.TakeJournal().sounds;
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].source + ":" + sounds[0].event, "Click:play");
}

TEST(ShareAndRate, APlatformWithoutServicesOnlyLogs) {
    GameWorld g;  // no resources, files, share sheet, links, adverts or settings
    g.world.LoadSceneNow("MainMenu");
    g.world.RunFrame(1.f / 60);
    g.Menu().ShareTheGame();
    g.Menu().RateTheGame();
    // Sharing finishes on the frame after the request, so without this frame its message would not
    // be in the journal yet.
    g.world.RunFrame(1.f / 60);
    auto log = g.world.TakeJournal().log;
    // The journal covers everything since the world was made, so each message is looked for among
    // possible others instead of comparing the full list.
    auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("MenuManager: no resource loader, so the share picture is not loaded"));
    EXPECT_TRUE(has("Share: this platform has no file system, so nothing is shared"));
    EXPECT_TRUE(has("Rate: this platform cannot open links, so the store page is not opened"));
}

// The share picture is a megabyte of pixels most visits never use: it is read at the first
// share, not at every scene start.
TEST(Share, ThePictureIsReadAtTheFirstShareNotAtSceneStart) {
    Resources res(90);
    fs::remove(res.dir.path / "image" / "Zentrel.png");  // so reading it leaves a log line
    TempDir cache;
    auto run = RunSimScript(With(cache, {"--resources", res.dir.str()}), "frame 2\ndump\npress Share_Btn\nframe 1\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string missing = "MenuManager: the share picture image/Zentrel is missing; sharing will fail";
    // Each dump carries the log lines since the one before. The missing-picture message must
    // therefore be absent from the first and appear exactly once in the second.
    auto atStart = Logs(run.dumps[0]), atShare = Logs(run.dumps[1]);
    EXPECT_EQ(std::count(atStart.begin(), atStart.end(), missing), 0);
    EXPECT_EQ(std::count(atShare.begin(), atShare.end(), missing), 1);
    EXPECT_EQ(run.dumps[1]["platform"]["shares"].size(), 0u) << "no picture, no share";
}
