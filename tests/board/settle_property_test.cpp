// Whatever the taps and their timing, once the motions have run out every ball rests on the
// anchor of its grid cell (the selected ball may instead wait exactly over its pipe), and the
// pipes that are not finished take taps again.
#include <random>
#include <sstream>

#include "settle_checks.h"

namespace board_test {
namespace {

struct Trial {
    std::string scene;
    float dt;  // 0: every frame a different length
    uint64_t seed;
    int height;  // 2340: a tall screen, where the styles are scaled
};

// Plays a random tap sequence; gaps between taps are mostly short so that taps land in every
// window of the overlapped move steps. Returns the script as text for the failure message.
std::string Play(Level& level, std::mt19937& rng, float fixedDt, int taps, std::string& fault) {
    std::ostringstream script;
    auto dt = [&] {
        if (fixedDt > 0) return fixedDt;
        return std::uniform_real_distribution<float>(1.f / 90.f, 1.f / 20.f)(rng);
    };
    const int pipes = level.board().NumberOfPipes;
    std::uniform_int_distribution<int> pipe(0, pipes - 1), gapShort(0, 14), gapLong(15, 45), kind(0, 9);
    for (int t = 0; t < taps && fault.empty(); ++t) {
        int gap = kind(rng) < 8 ? gapShort(rng) : gapLong(rng);
        for (int i = 0; i < gap; ++i) level.Frame(dt());
        int p = pipe(rng);
        script << "frame " << gap << "; tap " << p << "; ";
        level.Tap(p, dt());
        if (kind(rng) == 0) {  // now and then let everything run out and look
            level.Wait(2.0, fixedDt > 0 ? fixedDt : 1.f / 60.f);
            script << "wait 2; ";
            fault = SettledFault(level.board());
        }
    }
    level.Wait(2.0, fixedDt > 0 ? fixedDt : 1.f / 60.f);
    if (fault.empty()) fault = SettledFault(level.board());
    return script.str();
}

TEST(SettleProperty, EveryBallEndsOnItsSlotAfterAnyTaps) {
    const std::vector<Trial> trials = [] {
        std::vector<Trial> t;
        const char* scenes[] = {"EasyMode", "NormalMode", "HardMode"};
        const float rates[] = {1.f / 60.f, 1.f / 30.f, 0.f};
        uint64_t seed = 1;
        for (int round = 0; round < 30; ++round)
            for (auto* s : scenes)
                for (float r : rates) {
                    t.push_back({s, r, seed, seed % 4 == 0 ? 2340 : 1920});
                    ++seed;
                }
        return t;
    }();
    for (const auto& trial : trials) {
        LevelOptions o;
        o.scene = trial.scene;
        o.prefs["GameDif"] = ColoursOf(trial.scene);
        o.seed = trial.seed;
        o.height = trial.height;
        Level level(o);
        level.Frame();
        std::mt19937 rng(static_cast<uint32_t>(trial.seed));
        std::string fault;
        std::string script = Play(level, rng, trial.dt, 60, fault);
        ASSERT_EQ(fault, "") << trial.scene << " seed " << trial.seed << " dt " << trial.dt << " height " << trial.height << ": " << script;
    }
}

}  // namespace
}  // namespace board_test
