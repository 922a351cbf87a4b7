// A font file that is cut short, random, or damaged inside: one clear error naming the file,
// never a read past its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/render/font_atlas.h"

namespace fs = std::filesystem;

namespace {

const std::string kShipped = std::string(ZENTREL_RESOURCES) + "/fonts/DejaVuSans-Bold.ttf";

std::vector<char> Shipped() {
    std::ifstream in(kShipped, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TempFont {
    fs::path path = fs::temp_directory_path() / ("zentrel-font-" + std::to_string(::getpid()) + ".ttf");
    ~TempFont() { fs::remove(path); }
    void Write(const std::vector<char>& bytes) { std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size())); }
};

std::vector<char> Cut(size_t n) {
    auto b = Shipped();
    b.resize(n);
    return b;
}

TEST(DamagedFont, IsRefusedWithOneMessageNamingTheFile) {
    std::mt19937 random(12);
    std::vector<char> noise(5000);
    for (char& c : noise) c = static_cast<char>(random());
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    const Case cases[] = {
        {"cut to 12 bytes", Cut(12)},       {"cut to 100 bytes", Cut(100)},  {"cut to 1000 bytes", Cut(1000)},
        {"cut to 20000 bytes", Cut(20000)}, {"5 KB of random bytes", noise}, {"empty", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFont f;
        f.Write(c.bytes);
        zen::FontAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.Load(f.path.string(), error));
        EXPECT_NE(error.find(f.path.string()), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_FALSE(atlas.Loaded());
    }
}

// Bytes overwritten at random inside the real font: each copy loads or is refused with a message;
// under the address sanitizer any read past the file fails the run.
TEST(DamagedFont, RandomDamageInsideTheFileIsLoadedOrRefused) {
    const auto shipped = Shipped();
    ASSERT_GT(shipped.size(), 16384u);  // the shipped font (cut to the game's glyphs), well past the damaged bytes
    std::mt19937 random(2024);
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        auto bytes = shipped;
        for (int k = 0; k < 8; ++k) {
            size_t at = random() % 4096;  // the directory and the first tables, where offsets live
            bytes[at] = static_cast<char>(random());
        }
        TempFont f;
        f.Write(bytes);
        zen::FontAtlas atlas;
        std::string error;
        if (!atlas.Load(f.path.string(), error)) {
            ++refused;
            EXPECT_NE(error.find(f.path.string()), std::string::npos) << error;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(DamagedFont, TheShippedFontPasses) {
    zen::FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(kShipped, error)) << error;
    EXPECT_NE(atlas.Find(0xFEF2), nullptr);
}

}  // namespace

// A font whose tables all point inside the file but whose outline puts an edge above the scanline
// the rasteriser fills: the rasteriser's own check fails. That is a refusal naming the file, never
// an abort (or, with asserts compiled out, a write outside the rasteriser's buffers).
TEST(DamagedFont, WhatTheRasteriserWouldAssertOnIsRefused) {
    const std::string file = std::string(ZENTREL_SOURCE_DIR) + "/tests/desktop/data/font-edge-above-its-scanline.ttf";
    ASSERT_TRUE(fs::exists(file));
    for (int round = 0; round < 2; ++round) {  // and again: nothing was left half-set by the first
        zen::FontAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.Load(file, error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
        EXPECT_FALSE(atlas.Loaded());
        EXPECT_TRUE(atlas.Coverage().empty());
    }
    zen::FontAtlas shipped;
    std::string error;
    EXPECT_TRUE(shipped.Load(kShipped, error)) << error;
}
