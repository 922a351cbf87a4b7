#pragma once
// RIFF WAVE files: 8, 16, 24 or 32-bit integer PCM and 32-bit float, any channel count. The
// game's sounds are 16-bit PCM; the float form is what OpenAL Soft's wave writer produces.
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    std::vector<uint8_t> data;  // interleaved frames as stored
    size_t Frames() const;
    // Every sample as a float in [-1, 1], interleaved.
    std::vector<float> Samples() const;
    // Every sample as 16-bit PCM, interleaved.
    std::vector<int16_t> Pcm16() const;
};

// False with `error` for anything that is not a complete, supported WAVE file. A data chunk whose
// stated size runs past the end (a writer that never finished) keeps the frames that are there.
bool ParseWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);
bool ReadWavFile(const std::string& path, WavData& out, std::string& error);

}  // namespace zen
