// Preference reads and changes. A read of the file store is one stat (to notice another window's
// write) and no file read; a change is a lock, a read and an atomic replace.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/preference_store.h"

namespace fs = std::filesystem;

namespace {

struct TempPrefs {
    fs::path dir;
    TempPrefs() {
        std::string t = (fs::temp_directory_path() / "zentrel-bench-prefs-XXXXXX").string();
        dir = ::mkdtemp(t.data());
    }
    ~TempPrefs() { fs::remove_all(dir); }
    std::string File() const { return (dir / "zentrel" / "prefs.txt").string(); }
};

void Fill(zen::PreferenceStore& s) {
    for (const char* k : {"Mode", "GameDif", "tut", "snd", "Master_r", "Normal_b", "Beginner_t"}) s.SetInt(k, 3);
}

// range(0): 0 the memory store, 1 the file store.
void BM_PreferenceRead(benchmark::State& state) {
    TempPrefs tmp;
    std::unique_ptr<zen::PreferenceStore> store;
    if (state.range(0) == 0) store = std::make_unique<zen::MemoryPreferenceStore>();
    else store = std::make_unique<zen::FilePreferenceStore>(tmp.File(), nullptr);
    Fill(*store);
    uint64_t allocations = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        zen::bench::AllocationScope counted;
        sum += store->GetInt("Master_r");
        allocations += counted.Count();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_read"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PreferenceRead)->ArgName("file")->Arg(0)->Arg(1);

// A won level on the file store: lock, re-read, one more, replace.
void BM_PreferenceWinCount(benchmark::State& state) {
    TempPrefs tmp;
    zen::FilePreferenceStore store(tmp.File(), nullptr);
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.UpdateInt("Master_r", [](int n) { return n + 1; }));
}
BENCHMARK(BM_PreferenceWinCount)->Unit(benchmark::kMicrosecond);

}  // namespace
