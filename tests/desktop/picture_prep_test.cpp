// Pictures made ready for upload: art drawn at about its own size skips the power-of-two resize
// and mipmaps; art drawn smaller keeps both.
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "platform/render/picture_prep.h"

namespace {

TEST(PicturePrep, OnlyArtDrawnBelowHalfItsSizeNeedsMipmaps) {
    struct Case {
        float drawnWidth, drawnHeight;
        bool mipmaps;
    };
    // A 540 x 960 background.
    const Case cases[] = {
        {540, 960, false},    // at its size
        {1080, 1920, false},  // magnified
        {270, 480, false},    // exactly half
        {269, 960, true},     // narrower than half
        {540, 479, true},     // lower than half
        {0, 0, true},         // scaled in from nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(zen::NeedsMipmaps(540, 960, c.drawnWidth, c.drawnHeight), c.mipmaps) << c.drawnWidth << "x" << c.drawnHeight;
}

TEST(PicturePrep, WithoutMipmapsThePictureKeepsItsSizeAndIsPremultiplied) {
    zen::Picture p;
    p.width = 3;
    p.height = 5;
    for (int i = 0; i < p.width * p.height; ++i)
        for (uint8_t c : {uint8_t{200}, uint8_t{100}, uint8_t{0}, uint8_t{128}}) p.rgba.push_back(c);
    zen::Picture flat = zen::PrepareForTexture(p, false);
    EXPECT_EQ(flat.width, 3);
    EXPECT_EQ(flat.height, 5);
    EXPECT_EQ((std::vector<uint8_t>(flat.rgba.begin(), flat.rgba.begin() + 4)), (std::vector<uint8_t>{100, 50, 0, 128}));
    zen::Picture mip = zen::PrepareForTexture(p, true);
    EXPECT_EQ(mip.width, 4);
    EXPECT_EQ(mip.height, 8);
}

// Premultiplying rounds to nearest for every colour and alpha byte, opaque and clear included.
TEST(PicturePrep, PremultipliesEveryByteRoundedToNearest) {
    zen::Picture p;
    p.width = 256;
    p.height = 256;
    for (int a = 0; a < 256; ++a)
        for (int v = 0; v < 256; ++v)
            for (int c : {v, 255 - v, v / 2, a}) p.rgba.push_back(static_cast<uint8_t>(c));
    zen::Picture pre = zen::PrepareForTexture(p, false);
    ASSERT_EQ(pre.rgba.size(), p.rgba.size());
    int wrong = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        const unsigned a = p.rgba[i + 3];
        for (size_t k = 0; k < 3; ++k) wrong += pre.rgba[i + k] != (p.rgba[i + k] * a + 127) / 255;
        wrong += pre.rgba[i + 3] != a;
    }
    EXPECT_EQ(wrong, 0);
}

// Prepared a band at a time, a picture comes out texel for texel as in one go: sizes that are
// resized up, down or not at all, taller and shorter than a band, with and without mipmaps.
TEST(PicturePrep, InStepsTheTexelsAreThoseOfOneGo) {
    const int sizes[][2] = {{600, 700}, {900, 260}, {128, 640}, {200, 200}, {128, 128}, {3, 5}, {1, 1}, {1023, 1025}, {2500, 40}};
    std::mt19937 random(7);
    for (const auto& [w, h] : sizes) {
        zen::Picture p;
        p.width = w;
        p.height = h;
        p.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (auto& b : p.rgba) b = static_cast<uint8_t>(random());
        for (bool mipmapped : {false, true}) {
            zen::PictureSteps steps(p, mipmapped);
            int bands = 1;
            while (!steps.Next()) ASSERT_LT(++bands, 1000);
            const zen::Picture whole = zen::PrepareForTexture(p, mipmapped);
            const zen::Picture& stepped = steps.Result();
            EXPECT_EQ(stepped.width, whole.width) << w << "x" << h;
            EXPECT_EQ(stepped.height, whole.height) << w << "x" << h;
            EXPECT_TRUE(stepped.rgba == whole.rgba) << w << "x" << h << (mipmapped ? " mipmapped" : "");
            if (h > 256) { EXPECT_GT(bands, 2) << "a tall picture takes several bands"; }
        }
    }
}

// A glyph coverage atlas made a band at a time is the picture CoverageToPicture makes, prepared.
TEST(PicturePrep, ACoverageAtlasInStepsIsThatOfOneGo) {
    std::mt19937 random(3);
    for (const auto& [w, h] : {std::pair{1024, 1024}, std::pair{300, 129}, std::pair{5, 3}}) {
        std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (auto& c : coverage) c = static_cast<uint8_t>(random());
        for (bool mipmapped : {false, true}) {
            zen::PictureSteps steps(coverage, w, h, mipmapped);
            int bands = 1;
            while (!steps.Next()) ASSERT_LT(++bands, 1000);
            const zen::Picture whole = zen::PrepareForTexture(zen::CoverageToPicture(coverage, w, h), mipmapped);
            EXPECT_EQ(steps.Result().width, whole.width);
            EXPECT_EQ(steps.Result().height, whole.height);
            EXPECT_TRUE(steps.Result().rgba == whole.rgba) << w << "x" << h << (mipmapped ? " mipmapped" : "");
        }
    }
}

}  // namespace
