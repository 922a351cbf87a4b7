// WAV reading: the game's own clips, the float files OpenAL Soft writes, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

namespace {

// Builds WAV images in memory and checks what the reader makes of them, beside the game's own
// clips read from disk. Wav writes a 44-byte header of little-endian fields, then the data bytes,
// and the tests hand the result to ParseWav. The size in the header comes from statedSize, not
// from the data's length, so a test can describe a file whose header and contents disagree.
// Accepted input is judged by its samples, refused input by a false return and an error text.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint16_t bits, const std::vector<uint8_t>& data, uint32_t statedSize) {
    std::vector<uint8_t> b;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // 36 is what follows this field besides the data: 4 bytes of WAVE, 24 of the fmt chunk and 8
    // of the data chunk's header. The sum wraps for a huge stated size: 0xFFFFFFF0 gives 20.
    put32(36 + statedSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(format);
    put16(channels);
    put32(44100);
    put32(44100u * channels * bits / 8);
    put16(static_cast<uint16_t>(channels * bits / 8));
    put16(bits);
    tag("data");
    put32(statedSize);
    for (uint8_t d : data) b.push_back(d);
    return b;
}

TEST(WavFile, ReadsTheGamesClips) {
    for (const char* clip : {"click", "music", "explosion"}) {
        zen::WavData w;
        std::string error;
        ASSERT_TRUE(zen::ReadWavFile(std::string(ZENTREL_RESOURCES) + "/sounds/" + clip + ".wav", w, error)) << error;
        EXPECT_EQ(w.bitsPerSample, 16);
        EXPECT_GT(w.Frames(), 1000u) << clip;
        float peak = 0;
        for (float s : w.Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << clip;
    }
}

TEST(WavFile, ReadsFloatAndKeepsWhatAnUnfinishedWriterLeft) {
    float samples[3] = {0.5f, -0.25f, 1.f};
    std::vector<uint8_t> data(sizeof samples);
    std::memcpy(data.data(), samples, sizeof samples);
    zen::WavData w;
    std::string error;
    ASSERT_TRUE(zen::ParseWav(Wav(3, 1, 32, data, 0xFFFFFFF0u), w, error)) << error;  // size never filled in
    ASSERT_EQ(w.Frames(), 3u);
    EXPECT_EQ(w.Samples(), std::vector<float>({0.5f, -0.25f, 1.f}));
    // The cast drops the fraction: -0.25 * 32767 is -8191.75, which becomes -8191.
    EXPECT_EQ(w.Pcm16()[1], static_cast<int16_t>(-0.25f * 32767.f));
}

// A NaN in a float file has no level: it plays as silence (and converts without undefined behaviour).
TEST(WavFile, NotANumberIsSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float samples[4] = {nan, -nan, 0.5f, std::numeric_limits<float>::infinity()};
    std::vector<uint8_t> data(sizeof samples);
    std::memcpy(data.data(), samples, sizeof samples);
    zen::WavData w;
    std::string error;
    ASSERT_TRUE(zen::ParseWav(Wav(3, 1, 32, data, sizeof samples), w, error)) << error;
    // NaN compares unequal even to itself, so this equality holds only if both NaNs were replaced
    // by 0. Infinity stays as it is here and is limited to 32767 only in the 16-bit form.
    EXPECT_EQ(w.Samples(), std::vector<float>({0.f, 0.f, 0.5f, std::numeric_limits<float>::infinity()}));
    EXPECT_EQ(w.Pcm16(), std::vector<int16_t>({0, 0, static_cast<int16_t>(0.5f * 32767.f), 32767}));
}

TEST(WavFile, RejectsWhatItCannotPlay) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> pcm{0, 0, 1, 0};
    auto noData = Wav(1, 1, 16, {}, 0);
    // The last 8 bytes are the data chunk's tag and size, so what remains ends after a complete
    // fmt chunk.
    noData.resize(noData.size() - 8);
    const Case cases[] = {
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"empty", {}},
        {"no data chunk", noData},
        {"compressed", Wav(2, 1, 4, pcm, 4)},
        {"odd bits", Wav(1, 1, 12, pcm, 4)},
        {"no channels", Wav(1, 0, 16, pcm, 4)},
    };
    for (auto& c : cases) {
        zen::WavData w;
        std::string error;
        EXPECT_FALSE(zen::ParseWav(c.bytes, w, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
