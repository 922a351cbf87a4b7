// One frame of a level scene while a move is under way: the board's per-frame handler and the
// overlapped move routine instances (one started per frame, each living 0.75 s), measured over
// whole moves and reported per frame. An idle frame of the same scene is the baseline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench/alloc_counter.h"
#include "board/game_manager.h"
#include "engine/world.h"
#include "names/preference_keys.h"
#include "platform/common/script_runner.h"
#include "platform/headless/headless_services.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// A level with a fixed deal on the headless platform: style 0, so pipes 3 and 4 start empty.
class BenchLevel {
public:
    BenchLevel(const std::string& scene, int colours) : app_(Options(scene, colours), headless_) {
        std::string error;
        if (!app_.Start(error)) throw std::runtime_error(error);
        Frame();
        for (auto& c : World().ComponentsOf<zentrel::GameManager>()) board_ = c.get();
        if (!board_ && colours > 0) throw std::runtime_error("no board in " + scene);
    }
    void Frame() { app_.Frame({}, kDt); }
    zen::World& World() { return app_.GetWorld(); }
    void Tap(int p) {
        zen::FrameInput in;
        in.pointerDown = true;
        zen::PipeScreenPosition(World(), p, in.x, in.y);
        app_.Frame(in, kDt);
    }
    // Lifts the top ball of `from` and waits until it is up.
    void Lift(int from) {
        Tap(from);
        while (board_->MoveMeUp) Frame();
    }
    bool MoveUnderWay() const { return board_->SwapTheBallBool || board_->MoveRoutinesRunning() > 0; }
    zentrel::GameManager& Board() { return *board_; }

private:
    static zen::AppOptions Options(const std::string& scene, int colours) {
        zen::AppOptions o;
        o.resourceRoot = ZENTREL_BENCH_RESOURCES;
        o.cacheFolder = (std::filesystem::temp_directory_path() / "zentrel-bench").string();
        o.makePrefs = [](zen::MemoryPreferenceStore::Logger) { return std::make_unique<zen::MemoryPreferenceStore>(); };
        std::vector<int> draws{0};
        for (int k = 0; k < 5 * colours; ++k) draws.push_back(k % colours);
        o.draws = draws;
        o.prefs = {{zentrel::prefs::kMode, 1}, {zentrel::prefs::kGameDif, colours}, {zentrel::prefs::kTutorial, 1}};
        o.scene = scene;
        return o;
    }

    zen::HeadlessFrontEnd headless_;
    zen::App app_;
    zentrel::GameManager* board_ = nullptr;
};

const char* SceneOf(int64_t colours) { return colours == 7 ? "HardMode" : colours == 5 ? "NormalMode" : "EasyMode"; }

// Each iteration is one whole move between the two empty pipes: the committing tap's frame and
// every frame after it until its last routine instance has ended. Lifting the ball is untimed.
void BM_FrameDuringMove(benchmark::State& state) {
    const int colours = static_cast<int>(state.range(0));
    BenchLevel level(SceneOf(colours), colours);
    level.Lift(0);
    level.Tap(3);
    while (level.MoveUnderWay()) level.Frame();
    int from = 3, to = 4;
    int64_t frames = 0, peakInstances = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.Lift(from);
        state.ResumeTiming();
        zen::bench::AllocationScope counted;
        level.Tap(to);
        ++frames;
        while (level.MoveUnderWay()) {
            level.Frame();
            ++frames;
            peakInstances = std::max<int64_t>(peakInstances, level.Board().MoveRoutinesRunning());
        }
        allocations += counted.Count();
        std::swap(from, to);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frames_per_move"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    state.counters["peak_instances"] = static_cast<double>(peakInstances);
    state.counters["time_per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDuringMove)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_FrameIdle(benchmark::State& state) {
    const int colours = static_cast<int>(state.range(0));
    BenchLevel level(SceneOf(colours), colours);
    zen::bench::AllocationScope counted;
    for (auto _ : state) level.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(counted.Count()) / static_cast<double>(state.iterations());
    state.counters["time_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameIdle)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

// The main menu waiting for a choice, headless.
void BM_FrameIdle_MainMenu(benchmark::State& state) {
    BenchLevel menu("MainMenu", 0);
    zen::bench::AllocationScope counted;
    for (auto _ : state) menu.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(counted.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameIdle_MainMenu)->Unit(benchmark::kMicrosecond);

// What a tap adds to a frame: the UI hit test and the ray cast at a pipe of a hard level (the
// tap lands on the pipe and finds no button above it).
void BM_TapLookup(benchmark::State& state) {
    BenchLevel level("HardMode", 7);
    float x = 0, y = 0;
    zen::PipeScreenPosition(level.World(), 5, x, y);
    for (auto _ : state) {
        bool blocked = false;
        benchmark::DoNotOptimize(level.World().UiHit(x, y, blocked));
        benchmark::DoNotOptimize(level.World().RayCast(x, y));
    }
}
BENCHMARK(BM_TapLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
