// Driver scripts: every line of the input runs against an empty world, as zentrel-sim would run
// it; a refused line says why, and no line runs for ever (the limits on frames and waits hold).
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/preference_store.h"
#include "engine/random_source.h"
#include "engine/world.h"
#include "platform/common/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zen::MemoryPreferenceStore prefs;
    zen::SeededRandom random(1);
    zen::World world(prefs, random);
    world.RegisterScene("MainMenu", [](zen::World&) {});
    long frames = 0;
    zen::ScriptHost host;
    host.world = &world;
    zen::ScriptRunner* self = nullptr;
    host.runFrame = [&](const zen::FrameInput& in) {
        ++frames;
        world.RunFrame(self ? self->Dt() : 1.f / 60.f, in);
    };
    host.dump = [] { return std::string("{}"); };
    zen::ScriptRunner runner(host);
    self = &runner;
    std::string text(reinterpret_cast<const char*>(data), size), line, error;
    std::istringstream in(text);
    std::ostringstream out;
    for (int n = 0; n < 64 && std::getline(in, line); ++n) {
        error.clear();
        if (!runner.Execute(line, out, error) && error.empty()) __builtin_trap();
        if (frames > 8 * zen::kMaxFramesPerCommand) __builtin_trap();
    }
    return 0;
}
