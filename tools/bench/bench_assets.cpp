// The asset generator, family by family, as the web page runs it: pictures to memory, sounds to a
// temporary folder. A family made in steps also reports its longest step (the most a page frame
// spends on it), as the counter "longest_step_ms".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/families.h"

namespace {

namespace fs = std::filesystem;

zentrel::assets::Output MemoryOutput(const fs::path& root) {
    return zentrel::assets::Output(
        root, [](const std::string&, int, int, std::vector<std::uint8_t> rgba) { benchmark::DoNotOptimize(rgba.data()); });
}

void BM_AssetFamily(benchmark::State& state, const zentrel::assets::Family* family) {
    const fs::path root = fs::temp_directory_path() / "zentrel-bench-assets";
    zentrel::assets::Output out = MemoryOutput(root);
    double longest = 0;
    for (auto _ : state) {
        if (!family->steps) {
            family->make(out);
            continue;
        }
        auto steps = family->steps();
        for (bool done = false; !done;) {
            auto start = std::chrono::steady_clock::now();
            done = steps->Next(out);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (family->steps) state.counters["longest_step_ms"] = longest;
    fs::remove_all(root);
}

const bool kRegistered = [] {
    for (const zentrel::assets::Family& f : zentrel::assets::kFamilies)
        benchmark::RegisterBenchmark(("BM_AssetFamily/" + std::string(f.name)).c_str(), BM_AssetFamily, &f)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
