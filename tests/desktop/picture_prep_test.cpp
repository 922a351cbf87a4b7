// Pictures made ready for upload: art drawn at about its own size skips the power-of-two resize
// and mipmaps; art drawn smaller keeps both.
#include <gtest/gtest.h>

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

}  // namespace
