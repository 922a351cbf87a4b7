// Counts a frame must keep: no heap allocation while a screen waits, a bounded number while a
// move is in flight, the draw calls and quads of a level and a menu, and no picture drawn again
// while nothing on screen changes. Figures, not timings: a merge that adds per-frame work fails
// here and the message says which count moved. Timings stay in tools/bench.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "bench/alloc_counter.h"
#include "board/board_analysis.h"
#include "board/game_manager.h"
#include "deal/deal.h"
#include "engine/world.h"
#include "platform/common/disk_files.h"
#include "platform/common/script_runner.h"
#include "platform/headless/headless_services.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_atlas.h"
#include "platform/render/particles.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/sprite_atlas.h"
#include "scenes/scenes.h"

namespace {

constexpr float kDt = 1.f / 60.f;
using Prefs = std::vector<std::pair<std::string, int>>;

// How a case's deal is drawn: the default seed, another seed, or a fixed list of draws.
struct Deal {
    std::optional<uint64_t> seed;
    std::optional<std::vector<int>> draws;
};

// The game on the headless front end, started through App as zentrel-sim starts it. With
// `window` each frame is also drawn the way the window draws it (particles, the draw list, the
// redraw gate), all but the GL calls.
class Game {
public:
    Game(const std::string& scene, const Prefs& prefs, bool window, Deal deal = {}) : app_(Options(scene, prefs, deal), headless_) {
        std::string error;
        if (window) {
            if (!font_.Load(std::string(ZENTREL_RESOURCES) + "/fonts/DejaVuSans-Bold.ttf", error)) throw std::runtime_error(error);
            World().SetRenderHook([this](zen::World& w) {
                particles_.Update(w, w.DeltaTime());
                drawer_.Build(w, list_);
                if (gate_.NeedsDraw(list_, w.Time())) ++drawn_;
            });
        }
        if (!app_.Start(error)) throw std::runtime_error(error);
        Frame();
    }
    zen::World& World() { return app_.GetWorld(); }
    zentrel::GameManager* Board() {
        for (auto& c : World().ComponentsOf<zentrel::GameManager>())
            if (c) return c.get();
        return nullptr;
    }
    void Frame(float dt = kDt) { app_.Frame({}, dt); }
    void Wait(double seconds, float dt = kDt) {
        for (double t = 0; t < seconds; t += dt) Frame(dt);
    }
    void Tap(int pipe) {
        float x = 0, y = 0;
        ASSERT_TRUE(zen::PipeScreenPosition(World(), pipe, x, y)) << "pipe " << pipe;
        app_.Frame(zen::FrameInput::PointerDownAt(x, y), kDt);
    }
    uint64_t AllocationsOver(int frames) {
        zen::bench::AllocationScope counted;
        for (int i = 0; i < frames; ++i) Frame();
        return counted.Count();
    }
    int Drawn() const { return drawn_; }
    const zen::DrawList& List() const { return list_; }

    // Draw calls as the renderer submits them: the list on atlas pages packed from this frame's
    // pictures (as a fresh window packs them), in runs of one page.
    size_t DrawCalls() {
        zen::SpriteAtlas atlas(textures_, resources_, font_, nullptr, zen::kAtlasPageSide);
        zen::DrawList mapped;
        atlas.Prepare(list_);
        atlas.Map(list_, mapped);
        zen::BatchPlan plan;
        plan.Plan(mapped);
        return plan.Runs().size();
    }

private:
    static zen::AppOptions Options(const std::string& scene, const Prefs& prefs, const Deal& deal) {
        zen::AppOptions o;
        o.resourceRoot = ZENTREL_RESOURCES;
        o.cacheFolder = (std::filesystem::temp_directory_path() / "zentrel-counts").string();
        o.seed = deal.seed.value_or(42);
        o.draws = deal.draws;
        o.makePrefs = [](zen::MemoryPreferenceStore::Logger) { return std::make_unique<zen::MemoryPreferenceStore>(); };
        o.prefs = prefs;
        o.scene = scene;
        return o;
    }

    zen::HeadlessFrontEnd headless_;
    zen::App app_;
    zen::DiskResources resources_{ZENTREL_RESOURCES};  // the atlas's own reader, as the window's
    zen::TextureNames textures_;
    zen::FontAtlas font_;
    zen::ParticleSystem particles_;
    zen::SceneDrawer drawer_{textures_, font_, particles_};
    zen::DrawList list_;
    zen::RedrawGate gate_{1e9};  // counts new pictures only, not the window's once-a-second refresh
    int drawn_ = 0;
};

const Prefs kHard{{"Mode", 1}, {"GameDif", 7}, {"tut", 1}};
const Prefs kEasy{{"Mode", 1}, {"GameDif", 4}, {"tut", 1}};

void PlayToWin(Game& g) {
    auto* gm = g.Board();
    ASSERT_NE(gm, nullptr);
    auto line = zentrel::solver::Solve(zentrel::BoardPosition(*gm)).line;
    ASSERT_FALSE(line.empty());
    for (auto m : line) {
        g.Tap(m.from);
        g.Wait(0.5);
        g.Tap(m.to);
        g.Wait(1.0);
    }
    ASSERT_TRUE(zentrel::BoardPosition(*gm).Won()) << "the solver's line did not win";
}

struct Screen {
    const char* name;
    const char* scene;
    Prefs prefs;
    void (*reach)(Game&);  // from the scene's first frame to the screen; may be null
};

const Screen kScreens[] = {
    {"main menu", "MainMenu", kEasy, nullptr},
    {"mode menu", "ModeMenu", kEasy, nullptr},
    {"easy level, hints on", "EasyMode", kEasy, nullptr},
    {"hard level, hints on", "HardMode", kHard, nullptr},
    {"hard level, hints off", "HardMode", {{"Mode", 1}, {"GameDif", 7}, {"tut", 1}, {"zentrel.hintsOff", 1}}, nullptr},
    {"hard level, a ball lifted", "HardMode", kHard, [](Game& g) { g.Tap(0); }},
    {"easy level, a dead end shown", "EasyMode", kEasy, nullptr},  // below: played into one
    {"level under the tutorial", "EasyMode", {{"Mode", 1}, {"GameDif", 4}, {"tut", 0}}, nullptr},
    {"bomb level", "EasyMode", {{"Mode", 2}, {"GameDif", 4}, {"tut", 1}}, nullptr},
    {"win panel", "EasyMode", kEasy, PlayToWin},
    // The timed mode's 60 s run out on the simulated clock.
    {"loss panel (time up)", "EasyMode", {{"Mode", 3}, {"GameDif", 4}, {"tut", 1}}, [](Game& g) { g.Wait(62, 1.f / 3.f); }},
};

// An easy deal played into a dead end: random legal moves on the deals of seeds 1.. (the
// dealer deals what a level with that seed gets) until one leaves a board that cannot be won.
struct DeadEndLine {
    uint64_t seed = 0;
    std::vector<zentrel::solver::Move> moves;
};

DeadEndLine FindDeadEnd() {
    zentrel::Dealer dealer;
    std::mt19937 rng(3);
    for (uint64_t seed = 1; seed < 200; ++seed) {
        auto p = dealer.Deal(4, seed);
        DeadEndLine line{seed, {}};
        for (int k = 0; k < 40; ++k) {
            auto moves = p.LegalMoves();
            if (moves.empty() || p.Won()) break;
            line.moves.push_back(moves[rng() % moves.size()]);
            p.Apply(line.moves.back());
            if (!zentrel::solver::Solve(p).winnable) return line;
        }
    }
    return {};
}

TEST(FrameCounts, NoAllocationInAnIdleFrameOfAnyScreen) {
    for (bool window : {false, true})
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(std::string(s.name) + (window ? ", drawn as the window draws" : ", headless"));
            const bool deadEnd = std::string(s.name) == "easy level, a dead end shown";
            const DeadEndLine line = deadEnd ? FindDeadEnd() : DeadEndLine{};
            Game g(s.scene, s.prefs, window, deadEnd ? Deal{line.seed, {}} : Deal{});
            if (s.reach) s.reach(g);
            if (deadEnd) {
                ASSERT_FALSE(line.moves.empty()) << "no dead end found";
                for (auto m : line.moves) {
                    g.Tap(m.from);
                    g.Wait(0.5);
                    g.Tap(m.to);
                    g.Wait(1.0);
                }
                ASSERT_FALSE(zentrel::solver::Solve(zentrel::BoardPosition(*g.Board())).winnable);
            }
            g.Wait(3);  // animations, delayed calls and the search finish
            EXPECT_EQ(g.AllocationsOver(120), 0u) << "heap allocations in 120 idle frames of the " << s.name
                                                  << ": something now allocates in every frame while nothing happens";
        }
}

// A whole move between the two empty pipes of a fixed deal, from the committing tap until its
// last routine instance has ended: the move routines' own allocations, one instance a frame.
TEST(FrameCounts, AllocationsPerFrameOfAMoveStayBounded) {
    for (int colours : {4, 7}) {
        std::vector<int> draws{0};  // style 0: pipes 3 and 4 start empty
        for (int k = 0; k < 5 * colours; ++k) draws.push_back(k % colours);
        Game g(colours == 7 ? "HardMode" : "EasyMode", {{"Mode", 1}, {"GameDif", colours}, {"tut", 1}}, false, Deal{{}, draws});
        auto* gm = g.Board();
        ASSERT_NE(gm, nullptr);
        auto underWay = [&] { return gm->SwapTheBallBool || gm->MoveRoutinesRunning() > 0; };
        int from = 0, to = 3;
        uint64_t allocations = 0, frames = 0;
        for (int move = 0; move < 201; ++move) {
            g.Tap(from);
            while (gm->MoveMeUp) g.Frame();
            zen::bench::AllocationScope counted;
            g.Tap(to);
            ++frames;
            while (underWay()) {
                g.Frame();
                ++frames;
            }
            // The first move warms the board's storage; the undo lists' growth spreads over many.
            if (move == 0) frames = 0;
            else allocations += counted.Count();
            from = move == 0 ? 3 : to;
            to = from == 3 ? 4 : 3;
        }
        ASSERT_GT(frames, 0u);
        const double perFrame = static_cast<double>(allocations) / static_cast<double>(frames);
        EXPECT_LE(perFrame, 1.18) << colours << " colours: " << allocations << " allocations over " << frames
                                  << " frames of moves; the move routines alone make about 1.18 a frame";
    }
}

TEST(FrameCounts, DrawCallsAndQuadsOfALevelAndAMenu) {
    struct Case {
        const char* name;
        const char* scene;
        bool lift;
        size_t drawCalls, quads;
    };
    // A level is drawn from a handful of atlas pages; a new picture in a frame shows here first.
    // The level's moves badge (its panel and text) took it from 6 calls and 64 quads to 7 and 71.
    // The settings button (its round face and its icon, from pages already drawn) adds 2 quads to
    // the level and to the main menu and no call; the closed panel draws nothing.
    const Case cases[] = {
        {"hard level, a ball lifted", "HardMode", true, 7, 73},
        {"main menu", "MainMenu", false, 2, 12},
    };
    for (const Case& c : cases) {
        Game g(c.scene, kHard, true);
        if (c.lift) g.Tap(0);
        g.Wait(3);
        EXPECT_EQ(g.DrawCalls(), c.drawCalls) << "draw calls of a frame of the " << c.name;
        EXPECT_EQ(g.List().quads.size(), c.quads) << "quads of a frame of the " << c.name;
    }
}

// The window presents a new picture only when it differs from the one on screen (and refreshes
// an unchanged one once a second, which the gate here leaves out).
TEST(FrameCounts, NothingIsDrawnAgainWhileNothingChanges) {
    for (const Screen& s : kScreens) {
        if (std::string(s.name).find("dead end") != std::string::npos) continue;  // its ring pulses
        SCOPED_TRACE(s.name);
        Game g(s.scene, s.prefs, true);
        if (s.reach) s.reach(g);
        g.Wait(3);
        const int before = g.Drawn();
        g.Wait(10);
        EXPECT_EQ(g.Drawn() - before, 0) << "new pictures in 10 s of the " << s.name << " with nothing changing on screen";
    }
}

TEST(FrameCounts, APreferenceReadAllocatesNothing) {
    zen::MemoryPreferenceStore prefs;
    prefs.SetInt("zentrel.a.key.longer.than.any.short.string", 3);
    zen::bench::AllocationScope counted;
    int sum = prefs.GetInt("zentrel.a.key.longer.than.any.short.string") + prefs.GetInt("zentrel.another.key.that.is.not.stored");
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(counted.Count(), 0u);
}

}  // namespace
