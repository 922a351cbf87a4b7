// zentrel-prove [N] [COLOURS...]: deals seeds 1..N (default 1000) for 4, 5 and 7 colours (or the
// ones named), searches each deal, and prints per colour count the deals that cannot be won, the
// largest search, the longest shortest line and the time per deal. Exit code 1 when a deal
// cannot be won, 2 for bad arguments.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "deal/deal.h"
#include "solver/solver.h"

namespace {

bool ParseCount(const char* s, long& v) {
    char* end = nullptr;
    v = std::strtol(s, &end, 10);
    return end && *end == 0 && end != s && v > 0;
}

}  // namespace

int main(int argc, char** argv) {
    long n = 1000;
    std::vector<int> colourCounts;
    for (int i = 1; i < argc; ++i) {
        long v = 0;
        if (!ParseCount(argv[i], v) || (i > 1 && v != 4 && v != 5 && v != 7)) {
            std::fprintf(stderr, "usage: zentrel-prove [N] [4|5|7 ...]\n");
            return 2;
        }
        if (i == 1) n = v;
        else colourCounts.push_back(static_cast<int>(v));
    }
    if (colourCounts.empty()) colourCounts = {4, 5, 7};

    using Clock = std::chrono::steady_clock;
    zentrel::Dealer dealer;
    zentrel::solver::Solver solver;
    bool allWon = true;
    for (int colours : colourCounts) {
        long lost = 0, lucky = 0;
        size_t largest = 0, longest = 0;
        long largestSeed = 0;
        double searchSeconds = 0, worstSearch = 0;
        for (long seed = 1; seed <= n; ++seed) {
            auto deal = dealer.Deal(colours, static_cast<uint64_t>(seed));
            if (deal.FinishedCount() > 0) ++lucky;
            auto t0 = Clock::now();
            auto r = solver.Solve(deal);
            double dt = std::chrono::duration<double>(Clock::now() - t0).count();
            searchSeconds += dt;
            if (dt > worstSearch) worstSearch = dt;
            if (!r.winnable) {
                ++lost;
                std::printf("  %d colours, seed %ld: cannot be won\n", colours, seed);
            }
            if (r.searched > largest) {
                largest = r.searched;
                largestSeed = seed;
            }
            if (r.line.size() > longest) longest = r.line.size();
        }
        allWon = allWon && lost == 0;
        std::printf(
            "%d colours, seeds 1..%ld: %ld cannot be won, %ld with lucky pipes; largest search %zu positions "
            "(seed %ld); longest shortest line %zu moves; search %.1f us a deal on average, %.1f us at most\n",
            colours, n, lost, lucky, largest, largestSeed, longest, 1e6 * searchSeconds / static_cast<double>(n), 1e6 * worstSearch);
        std::fflush(stdout);
    }
    return allWon ? 0 : 1;
}
