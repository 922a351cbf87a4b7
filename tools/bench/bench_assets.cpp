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

#include "families.h"

namespace {

namespace fs = std::filesystem;

gen::Output MemoryOutput(const fs::path& root) {
    return gen::Output(root, [](const std::string&, int, int, std::vector<std::uint8_t> rgba) { benchmark::DoNotOptimize(rgba.data()); });
}

void BM_AssetFamily(benchmark::State& state, const gen::Family* family) {
    const fs::path root = fs::temp_directory_path() / "zentrel-bench-assets";
    gen::Output out = MemoryOutput(root);
    double longest = 0;
    for (auto _ : state) {
        if (!family->steps) {
            family->make(out);
            continue;
        }
        auto steps = family->steps();
        for (bool done = false; !done;) {
            auto start = std::chrono::steady_clock::now();
            done = steps->next(out);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (family->steps) state.counters["longest_step_ms"] = longest;
    fs::remove_all(root);
}

const bool kRegistered = [] {
    for (const gen::Family& f : gen::kFamilies)
        benchmark::RegisterBenchmark(("BM_AssetFamily/" + std::string(f.name)).c_str(), BM_AssetFamily, &f)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
