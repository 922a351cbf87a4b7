// The search: time per settled position on 7 colours (positions from random legal play of
// seeded deals, median and p99 over all of them), and the proof that every deal can be won,
// over 100,000 seeds per colour count (the same work as tools/prove).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "deal/deal.h"
#include "solver/solver.h"

namespace {

using zentrel::solver::Position;

std::vector<Position> PlayedPositions(int colours, int count) {
    zentrel::Dealer dealer;
    std::mt19937 rng(42);
    std::vector<Position> out;
    for (uint64_t seed = 1; static_cast<int>(out.size()) < count; ++seed) {
        Position p = dealer.Deal(colours, seed);
        for (int k = 0; k < 60 && static_cast<int>(out.size()) < count; ++k) {
            out.push_back(p);
            auto moves = p.LegalMoves();
            if (moves.empty() || p.Won()) break;
            p.Apply(moves[rng() % moves.size()]);
        }
    }
    return out;
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// One full search per settled position, as the board makes when a move or an undo settles on
// a position it has not seen (history positions are then answered from its cache).
void BM_SettledPosition(benchmark::State& state) {
    const int colours = static_cast<int>(state.range(0));
    static std::vector<Position> positions;
    if (positions.empty()) positions = PlayedPositions(colours, 20000);
    zentrel::solver::Solver solver;
    std::vector<double> micros;
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ % positions.size()];
        auto t0 = std::chrono::steady_clock::now();
        auto r = solver.Solve(p);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(r.winnable);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = Percentile(micros, 1.0);
}
BENCHMARK(BM_SettledPosition)->Arg(7)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The same searches cut into the pieces the level screen runs per frame (200 positions taken
// from the queue, see BoardHints): the time of one piece, the most a frame spends on the search.
void BM_SearchPiecePerFrame(benchmark::State& state) {
    static std::vector<Position> positions;
    if (positions.empty()) positions = PlayedPositions(static_cast<int>(state.range(0)), 20000);
    zentrel::solver::Solver solver;
    std::vector<double> micros;
    size_t i = 0;
    bool done = true;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (done) solver.Start(positions[i++ % positions.size()]);
        done = solver.Run(state.range(1));
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = Percentile(micros, 1.0);
}
BENCHMARK(BM_SearchPiecePerFrame)->Args({7, 200})->UseManualTime()->Iterations(40000)->Unit(benchmark::kMicrosecond);

// Seeds 1..N dealt by the game and searched; counters give the deals that cannot be won, the
// largest search and the search time per deal (the deal itself is not timed).
void BM_ProveDeals(benchmark::State& state) {
    const int colours = static_cast<int>(state.range(0));
    const long seeds = state.range(1);
    zentrel::Dealer dealer;
    zentrel::solver::Solver solver;
    for (auto _ : state) {
        long lost = 0;
        size_t largest = 0;
        double searchSeconds = 0;
        for (long seed = 1; seed <= seeds; ++seed) {
            Position deal = dealer.Deal(colours, static_cast<uint64_t>(seed));
            auto t0 = std::chrono::steady_clock::now();
            auto r = solver.Solve(deal);
            searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            lost += r.winnable ? 0 : 1;
            largest = std::max(largest, r.searched);
        }
        state.SetIterationTime(searchSeconds);
        state.counters["unwinnable"] = static_cast<double>(lost);
        state.counters["largest_search"] = static_cast<double>(largest);
        state.counters["us_per_deal"] = 1e6 * searchSeconds / static_cast<double>(seeds);
    }
}
BENCHMARK(BM_ProveDeals)->Args({4, 100000})->Args({5, 100000})->Args({7, 100000})->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
