// Mono audio buffers and the WAV writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zentrel::assets {

constexpr int kSampleRate = 44100;

inline int SamplesFor(double seconds) { return static_cast<int>(seconds * kSampleRate + 0.5); }

// Scales so the loudest sample sits at peakDb below full scale.
void Normalise(std::vector<float>& samples, float peakDb = -1.0f);
// Linear fade over the first and last 'seconds' so one-shots start and end at rest.
void FadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds);
// 16-bit PCM, mono, kSampleRate: the WAV file's bytes, and the file.
std::vector<std::uint8_t> WavBytes(const std::vector<float>& samples);
void WriteWavFile(const std::filesystem::path& path, const std::vector<float>& samples);
// Writes `size` bytes to `path`, replacing it; throws when it cannot.
void WriteFileBytes(const std::filesystem::path& path, const void* bytes, size_t size);

}  // namespace zentrel::assets
