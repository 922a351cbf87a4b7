#include "platform/render/picture_prep.h"

#include <algorithm>
#include <utility>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

namespace zen {

// Doubles from 1, so 300 gives 512 and anything up to 1 gives 1. It stops at kMaxTextureSide, so a
// larger side is scaled down to 2048 when resized.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v && p < kMaxTextureSide) p <<= 1;
    return p;
}

bool NeedsMipmaps(int width, int height, float drawnWidth, float drawnHeight) {
    return drawnWidth < 0.5f * static_cast<float>(width) || drawnHeight < 0.5f * static_cast<float>(height);
}

std::unique_ptr<uint8_t[]> UnfilledBytes(size_t count) { return std::unique_ptr<uint8_t[]>(new uint8_t[count]); }

namespace {

constexpr int kPremultiplyRows = 64;  // a band of PictureSteps
constexpr int kResizeRows = 16;       // a power of two, so bands divide a power-of-two height

void Premultiply(uint8_t* rgba, size_t bytes) {
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;  // most texels of most art: unchanged
        // (v * a + 127) / 255 without the division, exact for every byte pair: a slow phone
        // converts a new screen's art inside its frames.
        for (size_t k = 0; k < 3; ++k) {
            unsigned t = rgba[i + k] * a + 127;
            rgba[i + k] = static_cast<uint8_t>((t + 1 + (t >> 8)) >> 8);
        }
    }
}

}  // namespace

PictureSteps::PictureSteps(Picture straight, bool mipmapped) : pre_(std::move(straight)) { Plan(mipmapped); }

PictureSteps::PictureSteps(const std::vector<uint8_t>& coverage, int width, int height, bool mipmapped) : coverage_(coverage) {
    pre_.width = width;
    pre_.height = height;
    pre_.rgba.reserve(coverage.size() * 4);
    Plan(mipmapped);
}

void PictureSteps::Plan(bool mipmapped) {
    int w = NextPowerOfTwo(pre_.width), h = NextPowerOfTwo(pre_.height);
    resize_ = mipmapped && (w != pre_.width || h != pre_.height);
    if (resize_) {
        out_.width = w;
        out_.height = h;
        out_.rgba.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    }
}

bool PictureSteps::Next() {
    const size_t rowBytes = static_cast<size_t>(pre_.width) * 4;
    if (row_ < pre_.height) {
        int to = std::min(pre_.height, row_ + kPremultiplyRows);
        if (!coverage_.empty()) {
            // Appended a band at a time: the whole picture is never filled with zeros first.
            const size_t first = static_cast<size_t>(row_) * static_cast<size_t>(pre_.width);
            const size_t count = static_cast<size_t>(to - row_) * static_cast<size_t>(pre_.width);
            Picture band = CoverageToPicture(std::vector<uint8_t>(coverage_.begin() + static_cast<std::ptrdiff_t>(first),
                                                                  coverage_.begin() + static_cast<std::ptrdiff_t>(first + count)),
                                             pre_.width, to - row_);
            pre_.rgba.insert(pre_.rgba.end(), band.rgba.begin(), band.rgba.end());
            if (to == pre_.height) coverage_ = {};
        }
        Premultiply(&pre_.rgba[static_cast<size_t>(row_) * rowBytes], static_cast<size_t>(to - row_) * rowBytes);
        row_ = to;
        return !resize_ && row_ == pre_.height;
    }
    if (!resize_) return true;
    // Output rows [from, from + band) of the whole resize: the region of the input they cover.
    const int from = row_ - pre_.height, band = std::min(kResizeRows, out_.height);
    const size_t outRow = static_cast<size_t>(out_.width) * 4;
    const auto h = static_cast<float>(out_.height);
    // Not zeroed first (the resize writes every byte): see UnfilledBytes.
    std::unique_ptr<uint8_t[]> rows = UnfilledBytes(outRow * static_cast<size_t>(band));
    stbir_resize_region(pre_.rgba.data(), pre_.width, pre_.height, 0, rows.get(), out_.width, band, 0, STBIR_TYPE_UINT8, 4, -1, 0,
                        STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr,
                        0.f, static_cast<float>(from) / h, 1.f, static_cast<float>(from + band) / h);
    out_.rgba.insert(out_.rgba.end(), rows.get(), rows.get() + outRow * static_cast<size_t>(band));
    row_ += band;
    if (from + band < out_.height) return false;
    pre_ = {};
    return true;
}

Picture PrepareForTexture(const Picture& in, bool mipmapped) {
    Picture pre = in;
    Premultiply(pre.rgba.data(), pre.rgba.size());
    int w = NextPowerOfTwo(in.width), h = NextPowerOfTwo(in.height);
    if (!mipmapped || (w == in.width && h == in.height)) return pre;
    Picture out;
    out.width = w;
    out.height = h;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    std::unique_ptr<uint8_t[]> resized = UnfilledBytes(bytes);
    // Premultiplied already, so plain filtering of all four channels is right.
    stbir_resize_uint8(pre.rgba.data(), in.width, in.height, 0, resized.get(), w, h, 0, 4);
    out.rgba.assign(resized.get(), resized.get() + bytes);
    return out;
}

Picture CoverageToPicture(const std::vector<uint8_t>& coverage, int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(coverage.size() * 4);  // coverage holds width * height bytes
    uint8_t* out = p.rgba.data();
    for (uint8_t c : coverage) {  // a texel at a time: a phone makes the font's million in its frame
        out[0] = out[1] = out[2] = 255;
        out[3] = c;
        out += 4;
    }
    return p;
}

}  // namespace zen
