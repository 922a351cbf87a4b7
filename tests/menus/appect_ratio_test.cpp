// Tall-screen scaling of the three pipe arrangements.
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/world.h"
#include "menus/appect_ratio.h"
#include "menus/menu_test_support.h"

namespace {

// Stands in for level setup: starts after the scaling and hides the styles the level does not use.
class HideStyles : public zen::Component {
public:
    // Find returns only active objects, and the null check lets a scene that was built without one
    // of these styles pass through here.
    void Start() override {
        for (const char* name : {"Style_1", "Style_2"})
            if (auto o = GetWorld().Find(name)) o->SetActive(false);
    }
};

// The world is constructed from prefs and random, and members are initialised in declaration
// order, so both must stay declared above it.
struct Fixture {
    zen::MemoryPreferenceStore prefs;
    zen::SeededRandom random{1};
    zen::World world;
    Fixture(int w, int h, std::vector<int> styles) : world(prefs, random, w, h) {
        world.RegisterScene("Level", [styles](zen::World& wd) {
            auto cam = wd.CreateObject("Main Camera");
            cam->tag = "MainCamera";
            cam->Add<zen::Camera>();
            auto scaling = wd.CreateObject("AppectRatio");
            // The z of 1 differs from the 0.9 of x and y, so the tests can see that z gets one
            // added while x and y are copied as they are.
            scaling->localScale = {0.9f, 0.9f, 1.f};
            scaling->Add<zentrel::AppectRatio>();
            for (int i : styles) wd.CreateObject("Style_" + std::to_string(i))->localScale = {1, 1, 1};
            // Created after AppectRatio because the styles must still be active when the scaling
            // looks them up.
            wd.CreateObject("Board")->Add<HideStyles>();
        });
        world.LoadSceneNow("Level");
        world.RunFrame(1.f / 60);
    }
    // Walks every object instead of calling Find, which would miss the styles that HideStyles has
    // switched off. An unknown name throws, so a typing error can't pass as a scale.
    zen::Vec3 ScaleOf(const std::string& name) {
        for (auto& o : world.Objects())
            if (o->name == name) return o->localScale;
        throw std::out_of_range(name);
    }
};

}  // namespace

TEST(AppectRatio, OnlyScreensNarrowerThanOneToTwoScaleEveryStyle) {
    struct Case {
        int w, h;
        bool scaled;
    };
    // 1080x2160 is exactly 0.5 and stays unscaled, so the limit is strict; 1080x2340 is about 0.46
    // and 720x1600 is 0.45, both below it, while 1080x1920 is 0.5625.
    const Case cases[] = {{1080, 2160, false}, {1080, 2340, true}, {1080, 1920, false}, {720, 1600, true}};
    for (auto& c : cases) {
        Fixture f(c.w, c.h, {0, 1, 2});
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        zen::Vec3 want = c.scaled ? zen::Vec3{0.9f, 0.9f, 2.f} : zen::Vec3{1, 1, 1};
        for (const char* s : {"Style_0", "Style_1", "Style_2"}) EXPECT_EQ(f.ScaleOf(s), want) << s << ", hidden or not";
        EXPECT_FALSE(f.world.Find("Style_1")) << "the level hid it after the scaling ran";
        auto* ratio = f.world.ComponentsOf<zentrel::AppectRatio>().at(0).get();
        // Both sides are cast first, since integer division would give 0 for all these sizes.
        EXPECT_FLOAT_EQ(ratio->aspect, static_cast<float>(c.w) / static_cast<float>(c.h));
        EXPECT_TRUE(ratio->cam);
    }
}

TEST(AppectRatio, AMissingStyleOnATallScreenIsSkippedWithALogLine) {
    Fixture f(1080, 2340, {0, 2});
    EXPECT_EQ(f.ScaleOf("Style_0"), (zen::Vec3{0.9f, 0.9f, 2.f}));
    EXPECT_EQ(f.ScaleOf("Style_2"), (zen::Vec3{0.9f, 0.9f, 2.f}));
    // Compares the whole log, so a second line or one about another style fails too.
    EXPECT_EQ(f.world.TakeJournal().log, std::vector<std::string>{"AppectRatio: no active Style_1 at scene start, so it keeps its scale"});

    // Two styles are missing here, yet the log stays empty because the screen is not tall enough
    // to scale.
    Fixture wide(1080, 1920, {0});
    EXPECT_TRUE(wide.world.TakeJournal().log.empty()) << "nothing is done with empty entries on other screens";
}

TEST(AppectRatio, LevelScenesScaleTheirStylesOnTallScreens) {
    for (auto [screen, scaled] : {std::pair{"1080x2340", true}, std::pair{"1080x2160", false}}) {
        auto r = RunSimScript({"--scene", "HardMode", "--pref", "tut=1", "--screen", screen}, "frame 1\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        SCOPED_TRACE(screen);
        // The expected values come from the scene's own AppectRatio object, so the test holds
        // whatever scale the scene gives it.
        auto& scale = menutest::Obj(r.dumps[0], "AppectRatio")["scale"];
        for (const char* s : {"Style_0", "Style_1", "Style_2"}) {
            auto& got = menutest::Obj(r.dumps[0], s)["scale"];
            if (scaled) {
                EXPECT_FLOAT_EQ(got[0].n, scale[0].n);
                EXPECT_FLOAT_EQ(got[1].n, scale[1].n);
                EXPECT_FLOAT_EQ(got[2].n, scale[2].n + 1);
            } else {
                // Only z is compared, as it carries the added one that marks a scaled style.
                EXPECT_NE(got[2].n, scale[2].n + 1) << "the scene's own scale";
            }
        }
    }
}
