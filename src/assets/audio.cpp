#include "assets/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace zentrel::assets {

void Normalise(std::vector<float>& samples, float peakDb) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : samples) s *= gain;
}

void FadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    std::size_t in = std::min<std::size_t>(n, static_cast<std::size_t>(SamplesFor(inSeconds)));
    std::size_t out = std::min<std::size_t>(n, static_cast<std::size_t>(SamplesFor(outSeconds)));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) { samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out); }
}

namespace {

void Put16(std::ofstream& f, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void Put32(std::ofstream& f, std::uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
                 static_cast<char>(v >> 24)};
    f.write(b, 4);
}

}  // namespace

void WriteWavFile(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + path.string());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    Put32(f, 36 + dataBytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    Put32(f, 16);  // PCM format chunk size
    Put16(f, 1);   // PCM
    Put16(f, 1);   // mono
    Put32(f, kSampleRate);
    Put32(f, kSampleRate * 2);  // byte rate
    Put16(f, 2);                // block align
    Put16(f, 16);               // bits per sample
    f.write("data", 4);
    Put32(f, dataBytes);
    for (float s : samples) {
        float v = std::round(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace zentrel::assets
