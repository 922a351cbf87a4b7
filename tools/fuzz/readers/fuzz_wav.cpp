// WAVE files: a parse that succeeds gives whole frames whose samples convert in range.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    zen::WavData wav;
    std::string error;
    if (!zen::ParseWav(bytes, wav, error)) return 0;
    std::vector<float> samples = wav.Samples();
    if (samples.size() != wav.Frames() * static_cast<size_t>(wav.channels)) __builtin_trap();
    for (float s : samples)
        if (!(s >= -1.f && s <= 1.f) && !wav.isFloat) __builtin_trap();
    (void)wav.Pcm16();
    return 0;
}
