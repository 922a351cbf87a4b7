/*
 * Parses RIFF WAVE bytes into a WavData and turns its samples into floats or 16-bit integers.
 * ParseWav walks the chunks, keeps the sample bytes as stored, and accepts 8, 16, 24 or 32-bit
 * integer PCM and 32-bit float; ReadWavFile does the same from a path, with the file size capped.
 * Conversion waits for Samples or Pcm16, which rely on the format fields ParseWav has checked, so
 * a caller can parse in one frame and convert in another.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/bounded_file.h"

namespace zen {

namespace {

constexpr size_t kMaxWavBytes = 256u << 20;  // minutes of sound; a bigger file is not one of ours

// Little-endian whatever the machine. The top byte is widened to unsigned first, since shifting it
// as an int could reach the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

size_t WavData::Frames() const {
    size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bitsPerSample / 8);
    // An unfilled format gives 0 instead of dividing by zero. A partial last frame is dropped: 10
    // bytes of 16-bit stereo are 2 frames.
    return frameBytes ? data.size() / frameBytes : 0;
}

std::vector<float> WavData::Samples() const {
    size_t bytes = static_cast<size_t>(bitsPerSample / 8);
    size_t n = Frames() * static_cast<size_t>(channels);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &data[i * bytes];
        if (isFloat) {
            float f;
            std::memcpy(&f, p, 4);
            out[i] = std::isnan(f) ? 0.f : f;  // a NaN is no level at all: silence
        } else if (bytes == 1) {
            // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0.
            out[i] = (static_cast<float>(p[0]) - 128.f) / 128.f;
        } else if (bytes == 2) {
            out[i] = static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.f;
        } else if (bytes == 3) {
            // The three bytes go in the top of the word, so the shift back down carries the sign:
            // FF FF FF becomes -1, not 16777215.
            int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            out[i] = static_cast<float>(v) / 8388608.f;
        } else {
            out[i] = static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.f;
        }
    }
    return out;
}

std::vector<int16_t> WavData::Pcm16() const {
    if (!isFloat && bitsPerSample == 16) {
        const size_t count = data.size() / 2;
        std::vector<int16_t> out;
        if constexpr (std::endian::native == std::endian::little) {
            // Stored as the machine holds it: copied a block at a time, never zeroed first (a
            // phone loads the music inside a frame).
            out.reserve(count);
            int16_t block[2048];
            for (size_t at = 0; at < count; at += std::size(block)) {
                const size_t n = std::min(std::size(block), count - at);
                std::memcpy(block, &data[at * 2], n * 2);
                out.insert(out.end(), block, block + n);
            }
        } else {
            out.resize(count);
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(U16(&data[i * 2]));
        }
        return out;
    }
    auto f = Samples();
    std::vector<int16_t> out(f.size());
    // Clamped first, as a float file may go beyond 1 and the cast would overflow; 0.5 becomes
    // 16383.
    for (size_t i = 0; i < f.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(f[i], -1.f, 1.f) * 32767.f);
    return out;
}

bool ParseWav(const std::vector<uint8_t>& b, WavData& out, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false, haveData = false;
    uint16_t tag = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t size = U32(&b[pos + 4]);
        const uint8_t* body = &b[pos + 8];
        size_t available = b.size() - pos - 8;
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "the format chunk is cut short";
                return false;
            }
            tag = U16(body);
            out.channels = U16(body + 2);
            out.sampleRate = static_cast<int>(U32(body + 4));
            out.bitsPerSample = U16(body + 14);
            // Byte 26 must exist to read this; a shorter extensible chunk keeps its tag and is
            // refused below.
            if (tag == kExtensible && size >= 26) tag = U16(body + 24);  // the sub-format's first two bytes
            haveFormat = true;
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            size_t n = std::min<size_t>(size, available);
            out.data.assign(body, body + n);
            haveData = true;
            // A data chunk claiming more than the file holds keeps what is there, and nothing can
            // follow it.
            if (size > available) break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        pos += 8 + static_cast<size_t>(size) + (size & 1);
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return false;
    }
    out.isFloat = tag == kFloat;
    bool intOk = tag == kPcm && (out.bitsPerSample == 8 || out.bitsPerSample == 16 || out.bitsPerSample == 24 || out.bitsPerSample == 32);
    bool floatOk = tag == kFloat && out.bitsPerSample == 32;
    // Checked after the walk, so on failure `out` may already be partly filled.
    if (!(intOk || floatOk) || out.channels <= 0 || out.sampleRate <= 0) {
        error = "unsupported sample format (format " + std::to_string(tag) + ", " + std::to_string(out.bitsPerSample) + " bits)";
        return false;
    }
    return true;
}

bool ReadWavFile(const std::string& path, WavData& out, std::string& error) {
    std::string text;
    if (ReadBoundedFile(path, {kMaxWavBytes, false}, text, error) != ReadResult::Ok) {
        error = "cannot read " + error;
        return false;
    }
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (!ParseWav(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace zen
