// CPU cost of one frame of the game as the desktop runs it, without the GPU: the world's frame
// (input, updates, routines) with the render phase building the draw list, particles included.
// Reports the quads a frame draws and the process's resident memory while the level plays.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench/alloc_counter.h"
#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "names/preference_keys.h"
#include "platform/common/disk_files.h"
#include "platform/common/script_runner.h"
#include "platform/headless/headless_services.h"
#include "platform/render/font_atlas.h"
#include "platform/render/particles.h"
#include "platform/render/picture_prep.h"
#include "platform/render/scene_drawer.h"
#include "platform/render/sprite_atlas.h"

namespace {

double ResidentMiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A level running headless, drawn each frame into a list exactly as the window would draw it.
struct Game {
    zen::HeadlessFrontEnd headless;
    zen::App app;
    zen::World& world;
    zen::TextureNames textures;
    zen::FontAtlas font;
    zen::ParticleSystem particles;
    zen::SceneDrawer drawer{textures, font, particles};
    zen::DrawList list;
    zen::DiskResources resources{ZENTREL_BENCH_RESOURCES};  // the atlas's own reader, as the window's

    static zen::AppOptions Options(const char* scene, int mode, int colours) {
        zen::AppOptions o;
        o.resourceRoot = ZENTREL_BENCH_RESOURCES;
        o.seed = 42;
        o.makePrefs = [](zen::MemoryPreferenceStore::Logger) { return std::make_unique<zen::MemoryPreferenceStore>(); };
        o.prefs = {{zentrel::prefs::kMode, mode}, {zentrel::prefs::kGameDif, colours}, {zentrel::prefs::kTutorial, 1}};
        o.scene = scene;
        return o;
    }

    Game(const char* scene, int mode, int colours) : app(Options(scene, mode, colours), headless), world(app.GetWorld()) {
        std::string error;
        if (!font.Load(std::string(ZENTREL_BENCH_RESOURCES) + "/fonts/DejaVuSans-Bold.ttf", error)) throw std::runtime_error(error);
        world.SetRenderHook([this](zen::World& w) {
            particles.Update(w, w.DeltaTime());
            drawer.Build(w, list);
        });
        if (!app.Start(error)) throw std::runtime_error(error);
        Frame();
    }
    void Frame(const zen::FrameInput& input = {}) { app.Frame(input, 1.f / 60.f); }
    void Tap(int pipe) {
        float x = 0, y = 0;
        if (zen::PipeScreenPosition(world, pipe, x, y)) Frame(zen::FrameInput::PointerDownAt(x, y));
    }
};

// Draw calls as the renderer submits them: the list mapped onto atlas pages (packed from this
// frame's pictures, the way a fresh window packs them), then grouped into runs of one page.
// `draw_calls_without_atlas` is the figure with a texture per picture.
void Report(benchmark::State& state, Game& g) {
    state.counters["quads"] = static_cast<double>(g.list.quads.size());
    zen::BatchPlan plan;
    plan.Plan(g.list);
    state.counters["draw_calls_without_atlas"] = static_cast<double>(plan.Runs().size());
    zen::SpriteAtlas atlas(g.textures, g.resources, g.font, nullptr, zen::kAtlasPageSide);
    zen::DrawList mapped;
    atlas.Prepare(g.list);
    atlas.Map(g.list, mapped);
    plan.Plan(mapped);
    state.counters["draw_calls"] = static_cast<double>(plan.Runs().size());
    state.counters["atlas_pages"] = static_cast<double>(atlas.Pages().size());
    state.counters["rss_MiB"] = ResidentMiB();
}

// A hard level, one ball lifted and waiting: the steady state of play.
void BM_FrameAndDraw_Level(benchmark::State& state) {
    Game g("HardMode", 1, 7);
    g.Tap(0);
    zen::bench::AllocationScope counted;
    for (auto _ : state) g.Frame();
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
            g.Frame();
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
    for (auto _ : state) g.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(counted.Count()) / static_cast<double>(state.iterations());
    Report(state, g);
}
BENCHMARK(BM_FrameAndDraw_MainMenu)->Unit(benchmark::kMicrosecond);

// Pictures decoded once, so the atlas benchmarks time the upload preparation alone.
struct DecodedPictures : zen::ResourceLoader {
    zen::ResourceLoader& from;
    std::map<std::string, zen::Picture> cache;
    explicit DecodedPictures(zen::ResourceLoader& r) : from(r) {}
    zen::Picture LoadPicture(const std::string& path) override {
        auto it = cache.find(path);
        if (it == cache.end()) it = cache.emplace(path, from.LoadPicture(path)).first;
        return it->second;
    }
    Load LoadSound(const std::string& clip, std::vector<uint8_t>& wav, std::string& error) override {
        return from.LoadSound(clip, wav, error);
    }
    bool LoadFont(const std::string& name, std::vector<uint8_t>& ttf, std::string& error) override {
        return from.LoadFont(name, ttf, error);
    }
    std::string ResourceRoot() const override { return from.ResourceRoot(); }
};

// What a scene's first frame costs on the CPU to make its pictures ready for upload: premultiplied,
// resized and, on the atlas, bordered with each mipmapped picture's own mip levels (`atlas`), or
// premultiplied and resized only, the driver mipmapping each texture (`own_textures`, the figure
// before the atlas; the driver's mipmapping is not in it).
void AtlasPrepare(benchmark::State& state, const char* scene, int colours) {
    Game g(scene, 1, colours);
    if (std::string(scene) != "MainMenu") g.Tap(0);
    DecodedPictures pictures(g.resources);
    bool atlas = state.range(0) == 1;
    for (auto _ : state) {
        if (atlas) {
            zen::SpriteAtlas a(g.textures, pictures, g.font, nullptr, zen::kAtlasPageSide);
            a.Prepare(g.list);
            benchmark::DoNotOptimize(a.Uploads().data());
        } else {
            std::vector<bool> seen(g.textures.Count(), false);
            for (const zen::Quad& q : g.list.quads) {
                if (q.texture == zen::kWhiteTexture || seen[q.texture]) continue;
                seen[q.texture] = true;
                zen::Picture p = q.texture == zen::kFontTexture ? zen::CoverageToPicture(g.font.Coverage(), g.font.Width(), g.font.Height())
                                                                : pictures.LoadPicture(zen::SpriteResourcePath(g.textures.Name(q.texture)));
                if (p.Empty()) continue;
                float w = q.x1 - q.x0, h = q.y1 - q.y0;
                benchmark::DoNotOptimize(
                    zen::PrepareForTexture(p, q.texture == zen::kFontTexture || zen::NeedsMipmaps(p.width, p.height, w, h)).rgba.data());
            }
        }
    }
    state.SetLabel(atlas ? "atlas" : "own_textures");
}
void BM_UploadPrep_Level(benchmark::State& state) { AtlasPrepare(state, "HardMode", 7); }
BENCHMARK(BM_UploadPrep_Level)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
void BM_UploadPrep_MainMenu(benchmark::State& state) { AtlasPrepare(state, "MainMenu", 4); }
BENCHMARK(BM_UploadPrep_MainMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
