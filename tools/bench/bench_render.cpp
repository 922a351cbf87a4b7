// CPU cost of one frame of the game as the desktop runs it, without the GPU: the world's frame
// (input, updates, routines) with the render phase building the draw list, particles included.
// Reports the quads a frame draws and the process's resident memory while the level plays.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/common/disk_files.h"
#include "platform/common/script_runner.h"
#include "platform/common/settings_file.h"
#include "platform/headless/headless_services.h"
#include "platform/render/font_atlas.h"
#include "platform/render/particles.h"
#include "platform/render/scene_drawer.h"
#include "scenes/scenes.h"

namespace {

double ResidentMiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A level running headless, drawn each frame into a list exactly as the window would draw it.
struct Game {
    zen::MemoryPreferenceStore prefs;
    zen::SeededRandom random{42};
    zen::World world{prefs, random, 1080, 1920};
    zen::DiskResources resources{ZENTREL_BENCH_RESOURCES};
    zen::SettingsFile settings{std::string(ZENTREL_BENCH_RESOURCES) + "/settings.txt"};
    zen::DiskFileSystem files{zen::DiskFileSystem::DefaultCacheFolder()};
    zen::RecordingShareSheet share;
    zen::RecordingLinkOpener links;
    zen::ScriptedAdService ads;
    zen::TextureNames textures;
    zen::FontAtlas font;
    zen::ParticleSystem particles;
    zen::SceneDrawer drawer{textures, font, particles};
    zen::DrawList list;

    Game(const char* scene, int mode, int colours) {
        std::string error;
        if (!font.Load(std::string(ZENTREL_BENCH_RESOURCES) + "/fonts/DejaVuSans-Bold.ttf", error)) throw std::runtime_error(error);
        world.Platform() = {&resources, &files, &share, &links, &ads, &settings};
        prefs.SetInt("Mode", mode);
        prefs.SetInt("GameDif", colours);
        prefs.SetInt("tut", 1);
        world.SetRenderHook([this](zen::World& w) {
            particles.Update(w, w.DeltaTime());
            drawer.Build(w, list);
        });
        zentrel::RegisterScenes(world);
        world.LoadSceneNow(scene);
        world.RunFrame(1.f / 60.f);
    }
    void Tap(int pipe) {
        float x = 0, y = 0;
        if (zen::PipeScreenPosition(world, pipe, x, y)) world.RunFrame(1.f / 60.f, zen::FrameInput::PointerDownAt(x, y));
    }
};

void Report(benchmark::State& state, Game& g) {
    state.counters["quads"] = static_cast<double>(g.list.quads.size());
    zen::BatchPlan plan;
    plan.Plan(g.list);
    state.counters["draw_calls"] = static_cast<double>(plan.Runs().size());
    state.counters["rss_MiB"] = ResidentMiB();
}

// A hard level, one ball lifted and waiting: the steady state of play.
void BM_FrameAndDraw_Level(benchmark::State& state) {
    Game g("HardMode", 1, 7);
    g.Tap(0);
    zen::bench::AllocationScope counted;
    for (auto _ : state) g.world.RunFrame(1.f / 60.f);
    state.counters["allocs_per_frame"] = static_cast<double>(counted.Count()) / static_cast<double>(state.iterations());
    Report(state, g);
}
BENCHMARK(BM_FrameAndDraw_Level)->Unit(benchmark::kMicrosecond);

// A hard level in play: a tap every twelfth frame (lifts, moves, put-backs) and a burst of win
// confetti every second, so motion routines and particles are always running.
void BM_FrameAndDraw_LevelInPlay(benchmark::State& state) {
    Game g("HardMode", 1, 7);
    auto confetti = g.world.Find("WinEffect");
    int frame = 0, pipe = 0, pipes = static_cast<int>(g.world.FindAllWithTag("Pipe").size());
    for (auto _ : state) {
        if (++frame % 12 == 0) {
            g.Tap(pipe);
            pipe = (pipe + 3) % pipes;
        } else {
            g.world.RunFrame(1.f / 60.f);
        }
        if (frame % 60 == 0 && confetti)
            for (int i = 0; i < confetti->ChildCount(); ++i)
                if (auto fx = confetti->Child(i)->Get<zen::ParticleEffect>()) fx->Play();
    }
    Report(state, g);
    state.counters["particles"] = static_cast<double>(g.particles.LiveCount());
}
BENCHMARK(BM_FrameAndDraw_LevelInPlay)->Unit(benchmark::kMicrosecond);

// The draw list alone, for the same hard level.
void BM_DrawListOnly_Level(benchmark::State& state) {
    Game g("HardMode", 1, 7);
    g.Tap(0);
    for (auto _ : state) g.drawer.Build(g.world, g.list);
    Report(state, g);
}
BENCHMARK(BM_DrawListOnly_Level)->Unit(benchmark::kMicrosecond);

void BM_FrameAndDraw_MainMenu(benchmark::State& state) {
    Game g("MainMenu", 1, 4);
    zen::bench::AllocationScope counted;
    for (auto _ : state) g.world.RunFrame(1.f / 60.f);
    state.counters["allocs_per_frame"] = static_cast<double>(counted.Count()) / static_cast<double>(state.iterations());
    Report(state, g);
}
BENCHMARK(BM_FrameAndDraw_MainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
