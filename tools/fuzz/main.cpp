// zentrel-fuzz: random play against the board's rules. Each sequence starts a game with a seed
// of its own (mode, difficulty, tutorial, sound and starting scene drawn from it) and plays random
// script lines, checking the rules after every frame. A failing sequence is shrunk to a short
// zentrel-sim script and written out; --replay runs kept scripts as regression tests.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_session.h"
#include "fuzz/generator.h"

namespace fs = std::filesystem;
using namespace zentrel::fuzz;

namespace {

// The defaults play seeds 1 to 100 with up to 300 lines each. A maxFrames of 0 means no frame
// limit, and a non-empty replay list switches the program from random play to replaying.
struct Args {
    uint64_t first = 1, seeds = 100, steps = 300, maxFrames = 0;
    double maxSeconds = 0;  // 0: no time limit
    std::string resources = ZENTREL_FUZZ_RESOURCES, keep = ".";
    std::vector<std::string> replay;
};

const char* kUsage =
    "usage: zentrel-fuzz [--seeds N] [--first SEED] [--steps N] [--frames N] [--seconds S] [--keep DIR] [--resources DIR]\n"
    "       zentrel-fuzz --replay FILE_OR_DIR... [--resources DIR]\n";

bool ParseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        // Steps i past the value it takes. A missing number gives an empty string, which makes the
        // conversion throw, and the catch below turns that into a usage error.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        try {
            if (k == "--seeds") a.seeds = std::stoull(value());
            else if (k == "--first") a.first = std::stoull(value());
            else if (k == "--steps") a.steps = std::stoull(value());
            else if (k == "--frames") a.maxFrames = std::stoull(value());
            else if (k == "--seconds") {
                a.maxSeconds = std::stod(value());
                // Written as a negated range so that NaN is refused too; the upper bound is 604800
                // seconds, one week.
                if (!(a.maxSeconds > 0 && a.maxSeconds <= 7 * 24 * 3600.0)) return false;
            } else if (k == "--keep") a.keep = value();
            else if (k == "--resources") a.resources = value();
            else if (k == "--replay") {
                while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) a.replay.push_back(argv[++i]);
                // The loop above stops at the next argument starting with "--", so "--replay
                // --keep x" collects no file and is refused.
                if (a.replay.empty()) return false;
            } else return false;
        } catch (const std::exception&) { return false; }
    }
    return true;
}

// Fewer lines that still break a rule: drops ever smaller chunks while the failure stays and
// every remaining line is still one the game takes.
std::vector<std::string> Shrink(const zen::LaunchOptions& o, const std::string& resources, std::vector<std::string> lines, Stats& stats) {
    ReplayResult r = Replay(o, resources, lines, stats);
    // Lines after the failing one play no part, so they go before the search starts.
    lines.resize(r.linesRun);
    // Eight lines are tried in chunks of 4, then 2, then 1. A single line gives a chunk of 0 and
    // is returned as it is.
    for (size_t chunk = lines.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t at = 0; at < lines.size();) {
            std::vector<std::string> trial(lines.begin(), lines.begin() + static_cast<long>(at));
            // The end is clamped because the last chunk may reach past the list, which also gets
            // shorter as chunks are dropped.
            trial.insert(trial.end(), lines.begin() + static_cast<long>(std::min(lines.size(), at + chunk)), lines.end());
            ReplayResult t = Replay(o, resources, trial, stats);
            // Any broken rule counts, not just the first one seen, so the shrunk script may end
            // with a different message.
            if (!t.failure.empty() && t.badLine.empty()) {
                // The failure may now come earlier, so the tail is cut again. The position stays
                // put, because the lines after the dropped chunk have moved down to it.
                trial.resize(t.linesRun);
                lines = std::move(trial);
            } else {
                at += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return lines;
}

// Plays one session per seed. The start and the generator both derive from that seed, so the same
// seed and step count repeat the same play.
int Fuzz(const Args& a) {
    Stats stats;
    uint64_t sequences = 0, failures = 0;
    std::map<int, std::map<int, uint64_t>> starts;
    auto began = std::chrono::steady_clock::now();
    for (uint64_t seed = a.first; seed < a.first + a.seeds; ++seed) {
        // Tested only between sequences, so the last one may carry the total past the limit.
        if (a.maxFrames && stats.frames >= a.maxFrames) break;
        // A sequence under way is finished: the limit is checked between sequences.
        if (a.maxSeconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() >= a.maxSeconds) break;
        ++sequences;
        zen::LaunchOptions o = RandomStart(seed);
        // Relies on the order in which RandomStart fills prefs: changing it there would miscount
        // the table printed at the end.
        ++starts[o.prefs[0].second][o.prefs[1].second];  // Mode, GameDif
        Session session(o, a.resources, stats);
        Generator gen(seed);
        std::vector<std::string> lines;
        // Stops at the first failure, so the line that broke the rule is the last one recorded.
        for (uint64_t step = 0; step < a.steps && session.Failure().empty(); ++step) {
            std::string line = gen.Next(session.World()), error;
            if (session.Run(line, error)) lines.push_back(line);  // a line the game cannot take now is not played
        }
        if (session.Failure().empty()) continue;
        ++failures;
        // Shrinking replays the game many times; separate counters keep those frames out of the
        // printed totals and the frame limit.
        Stats shrinkStats;
        auto shrunk = Shrink(o, a.resources, lines, shrinkStats);
        // Shrink returns only lines, so one more replay fetches the message that belongs to the
        // shortened script.
        ReplayResult r = Replay(o, a.resources, shrunk, shrinkStats);
        fs::path out = fs::path(a.keep) / ("fuzz-failure-" + std::to_string(seed) + ".txt");
        std::ofstream f(out);
        // On replay only the first line is taken off as options; the "# breaks" line is run as
        // part of the script.
        f << OptionsLine(o) << "\n# breaks: " << r.failure << "\n";
        for (auto& l : shrunk) f << l << "\n";
        std::cerr << "seed " << seed << ": " << session.Failure() << "\n  shrunk to " << shrunk.size() << " lines (" << r.failure
                  << "): " << out.string() << "\n";
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "zentrel-fuzz: " << sequences << " sequences, " << stats.frames << " frames, " << stats.checks << " invariant checks ("
              << stats.settledChecks << " at rest), " << failures << " failures, " << seconds << " s\n";
    std::cout << "  sequences by mode (1 regular, 2 bomb, 3 timed) and colours:";
    for (auto& [mode, byDif] : starts)
        for (auto& [dif, n] : byDif) std::cout << " " << mode << "/" << dif << ": " << n;
    std::cout << "\n";
    // The exit status is 1 if any sequence failed, even though its script was saved.
    return failures ? 1 : 0;
}

// Replays each kept script in a new session and counts those that fail.
int ReplayAll(const Args& a) {
    std::vector<fs::path> files;
    for (auto& p : a.replay) {
        // A folder gives only the .txt files directly inside it; a file named outright is taken
        // whatever its extension.
        if (fs::is_directory(p)) {
            for (auto& e : fs::directory_iterator(p))
                if (e.path().extension() == ".txt") files.push_back(e.path());
        } else {
            files.push_back(p);
        }
    }
    // Directory iteration has no set order, so sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    int bad = 0;
    Stats stats;
    for (auto& file : files) {
        std::ifstream in(file);
        std::string first, error;
        std::getline(in, first);
        zen::LaunchOptions o;
        if (!ParseOptionsLine(first, o, error)) {
            std::cerr << file.string() << ": " << error << "\n";
            // An unreadable options line counts as a failing script, and the remaining files are
            // still replayed.
            ++bad;
            continue;
        }
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        ReplayResult r = Replay(o, a.resources, lines, stats);
        // A line the game refuses fails the script as well, so a kept script that no longer fits
        // the game is noticed.
        if (!r.failure.empty() || !r.badLine.empty()) {
            std::cerr << file.string() << ": " << (r.failure.empty() ? r.badLine : r.failure) << "\n";
            ++bad;
        }
    }
    std::cout << "zentrel-fuzz: " << files.size() << " scripts replayed, " << stats.frames << " frames, " << bad << " failing\n";
    // Finding no scripts is a failure too, so an empty folder cannot pass as a good run.
    return bad || files.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!ParseArgs(argc, argv, a)) {
        std::cerr << kUsage;
        // Status 2 marks wrong usage, apart from the 1 that stands for failing sequences or
        // scripts.
        return 2;
    }
    return a.replay.empty() ? Fuzz(a) : ReplayAll(a);
}
