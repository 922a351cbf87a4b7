#include "assets/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace zentrel::assets {

void Normalise(std::vector<float>& samples, float peakDb) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silent or empty input is left alone, which also avoids dividing by zero.
    if (peak <= 0.0f) return;
    // Decibels become a linear peak: -20 dB gives 0.1, so samples peaking at 0.5 are scaled by
    // 0.2.
    float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : samples) s *= gain;
}

void FadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    // Capped at the clip's length so a long fade stays in bounds; where the two fades overlap,
    // both gains apply.
    std::size_t in = std::min<std::size_t>(n, static_cast<std::size_t>(SamplesFor(inSeconds)));
    std::size_t out = std::min<std::size_t>(n, static_cast<std::size_t>(SamplesFor(outSeconds)));
    // With four fade samples the gains are 0, 0.25, 0.5 and 0.75; a zero-length fade skips the
    // loop and its division.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) { samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out); }
}

namespace {

void Put(std::vector<std::uint8_t>& b, const char* text) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(text[i]));
}
// Low byte first, as WAV requires: 0x1234 is stored as 34 12.
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v & 0xffff));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::vector<std::uint8_t> WavBytes(const std::vector<float>& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    Put(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 100 samples give 200 data bytes, 236 here
    // and 244 in total.
    Put32(b, 36 + dataBytes);
    Put(b, "WAVE");
    Put(b, "fmt ");
    Put32(b, 16);  // PCM format chunk size
    Put16(b, 1);   // PCM
    Put16(b, 1);   // mono
    Put32(b, kSampleRate);
    Put32(b, kSampleRate * 2);  // byte rate
    Put16(b, 2);                // block align
    Put16(b, 16);               // bits per sample
    Put(b, "data");
    Put32(b, dataBytes);
    for (float s : samples) {
        // Clamping first keeps loud samples from wrapping round: 1.5 becomes 32767, and -1 becomes
        // -32767.
        float v = std::round(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return b;
}

void WriteWavFile(const std::filesystem::path& path, const std::vector<float>& samples) {
    const std::vector<std::uint8_t> bytes = WavBytes(samples);
    WriteFileBytes(path, bytes.data(), bytes.size());
}

void WriteFileBytes(const std::filesystem::path& path, const void* bytes, size_t size) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    bool ok = f && std::fwrite(bytes, 1, size, f) == size;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zentrel::assets
