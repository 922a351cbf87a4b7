#include "assets/canvas.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace zentrel::assets {

Canvas::Canvas(int width, int height) : Canvas(width, height, 0, height) {}

Canvas::Canvas(int width, int height, int from, int to)
    : width_(width),
      height_(height),
      rowFrom_(std::clamp(from, 0, height)),
      rowTo_(std::clamp(to, rowFrom_, height)),
      kept_(rowFrom_, rowTo_),
      px_(static_cast<std::size_t>(width) * (rowTo_ - rowFrom_) * 4, 0.0f) {}

// A box wholly outside comes back with an end at or before its start; loops of the form 'y < y1'
// then run zero times, so callers need no test for empty.
Box Canvas::Clip(Box b) const { return {std::max(b.x0, 0), std::max(b.y0, rowFrom_), std::min(b.x1, width_), std::min(b.y1, rowTo_)}; }

void Canvas::AddLight(int x, int y, Colour c, float cover) {
    float a = Clamp01(c.a * cover);
    if (a <= 0.0f) return;
    float* d = At(x, y);
    d[0] = std::min(d[0] + c.r * a, 1.0f);
    d[1] = std::min(d[1] + c.g * a, 1.0f);
    d[2] = std::min(d[2] + c.b * a, 1.0f);
    d[3] = std::min(d[3] + a, 1.0f);
    // Premultiplied colour must not exceed alpha.
    d[0] = std::min(d[0], d[3]);
    d[1] = std::min(d[1], d[3]);
    d[2] = std::min(d[2], d[3]);
}

Colour Canvas::Pixel(int x, int y) const {
    const float* s = At(x, y);
    // Dividing by alpha undoes the premultiplication, so a clear pixel has to leave before the
    // division by zero.
    if (s[3] <= 0.0f) return {0, 0, 0, 0};
    return {s[0] / s[3], s[1] / s[3], s[2] / s[3], s[3]};
}

void Canvas::DrawImage(const Canvas& src, Vec2 pos, float scale, float opacity) {
    Box b = Clip(Box{static_cast<int>(std::floor(pos.x)), static_cast<int>(std::floor(pos.y)),
                     static_cast<int>(std::ceil(pos.x + src.Width() * scale)) + 1,
                     static_cast<int>(std::ceil(pos.y + src.Height() * scale)) + 1});
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            // Maps the target pixel's centre back to source sample positions; scale must not be
            // zero. With pos.x 0 and scale 2, x = 0 gives 0.5 / 2 - 0.5 = -0.25, so ix is -1 and
            // fx is 0.75.
            float sx = (static_cast<float>(x) + 0.5f - pos.x) / scale - 0.5f;
            float sy = (static_cast<float>(y) + 0.5f - pos.y) / scale - 0.5f;
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float fx = sx - static_cast<float>(ix), fy = sy - static_cast<float>(iy);
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    int qx = ix + i, qy = iy + j;
                    // Neighbours outside src add nothing and the weights are not rescaled, so the
                    // image's border fades out: in the case above column 0 counts for 0.75 and the
                    // missing column for nothing.
                    if (qx < 0 || qy < 0 || qx >= src.Width() || qy >= src.Height()) continue;
                    float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                    const float* s = src.At(qx, qy);
                    for (int k = 0; k < 4; ++k) acc[k] += s[k] * w;
                }
            }
            float a = acc[3] * opacity;
            if (a <= 0.0f) continue;
            float* d = At(x, y);
            float keep = 1.0f - a;
            // acc is already premultiplied, so it is scaled by opacity alone and not by alpha
            // again.
            for (int k = 0; k < 3; ++k) d[k] = acc[k] * opacity + d[k] * keep;
            d[3] = a + d[3] * keep;
        }
    }
}

namespace {

// Ordered-dither offset in [-0.5, 0.5) from a 4x4 Bayer matrix.
GEN_INLINE float Dither(int x, int y) {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The mask repeats the matrix every four pixels. Entry 0 gives -0.46875 and entry 15 gives
    // 0.46875.
    return (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

GEN_INLINE std::uint8_t Quantise(float v, float offset) {
    // A level of 100.3 rounds to 101 where the offset is at least 0.2, which is 5 of the 16 matrix
    // cells, and to 100 elsewhere, so the average stays close to 100.3. Offsets stay under half a
    // level, so 0 and 255 come through unchanged.
    float q = std::round(Clamp01(v) * 255.0f + offset);
    return static_cast<std::uint8_t>(std::clamp(q, 0.0f, 255.0f));
}

}  // namespace

namespace {

// ToRgba8 a row per call: a browser runs a function's first call in its quick first-tier code to
// the end, and later calls in the optimised code it makes meanwhile, so one call over a whole
// picture would run slow throughout. The arithmetic and its order are those of one pass.

// Straight colour of the pixels [from, to) that show, and the premultiplied sums of them all.
[[gnu::noinline]] void Unpremultiply(const float* px, std::size_t from, std::size_t to, float* rgb, char* known, double* sum,
                                     double& weight) {
    for (std::size_t i = from; i < to; ++i) {
        const float* s = &px[i * 4];
        if (s[3] > 0.0f) {
            for (int k = 0; k < 3; ++k) {
                rgb[i * 3 + k] = s[k] / s[3];
                sum[k] += s[k];
            }
            weight += s[3];
            known[i] = 1;
        }
    }
}

// One row of a bleeding pass: each clear pixel takes the mean of its known neighbours.
[[gnu::noinline]] void BleedRow(int y, int width, int height, float* rgb, const char* known, char* next) {
    for (int x = 0; x < width; ++x) {
        std::size_t i = static_cast<std::size_t>(y) * width + x;
        if (known[i]) continue;
        float acc[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int qx = x + dx, qy = y + dy;
                if (qx < 0 || qy < 0 || qx >= width || qy >= height) continue;
                std::size_t j = static_cast<std::size_t>(qy) * width + qx;
                if (!known[j]) continue;
                for (int k = 0; k < 3; ++k) acc[k] += rgb[j * 3 + k];
                ++count;
            }
        }
        if (count == 0) continue;
        for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = acc[k] / static_cast<float>(count);
        next[i] = 1;
    }
}

// Row y (for its dither) from that row's premultiplied pixels, straight colours and known marks.
[[gnu::noinline]] void QuantiseRow(int y, int width, const float* px, const float* rgb, const char* known, const float* fallback,
                                   std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const auto i = static_cast<std::size_t>(x);
        float d = Dither(x, y);
        for (int k = 0; k < 3; ++k) { out[i * 4 + k] = Quantise(known[i] ? rgb[i * 3 + k] : fallback[k], d); }
        float a = px[i * 4 + 3];
        // Keep fully clear and fully solid pixels exact.
        out[i * 4 + 3] = (a <= 0.0f || a >= 1.0f) ? Quantise(a, 0.0f) : Quantise(a, d);
    }
}

}  // namespace

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    if (kept_.first != 0 || kept_.second != height_) throw std::logic_error("a canvas of some rows only is not a whole picture");
    const std::size_t n = static_cast<std::size_t>(width_) * height_;
    const std::size_t row = static_cast<std::size_t>(width_);
    std::vector<float> rgb(n * 3, 0.0f);
    std::vector<char> known(n, 0);
    double sum[3] = {0, 0, 0};
    double weight = 0;
    for (std::size_t from = 0; from < n; from += row)
        Unpremultiply(px_.data(), from, std::min(from + row, n), rgb.data(), known.data(), sum, weight);
    // Bleed visible colour outwards into transparent pixels (an opaque picture has none).
    const bool anyClear = std::find(known.begin(), known.end(), 0) != known.end();
    for (int pass = 0; anyClear && pass < 4; ++pass) {
        std::vector<char> next = known;
        for (int y = 0; y < height_; ++y) BleedRow(y, width_, height_, rgb.data(), known.data(), next.data());
        known.swap(next);
    }
    float fallback[3] = {0, 0, 0};
    if (weight > 0) {
        for (int k = 0; k < 3; ++k) fallback[k] = static_cast<float>(sum[k] / weight);
    }
    std::vector<std::uint8_t> out(n * 4);
    for (int y = 0; y < height_; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * row;
        QuantiseRow(y, width_, &px_[at * 4], &rgb[at * 3], &known[at], fallback, &out[at * 4]);
    }
    return out;
}

bool OpaqueRowsToRgba8(const std::vector<float>& premultiplied, int width, int from, std::vector<std::uint8_t>& out) {
    const std::size_t row = static_cast<std::size_t>(width), n = premultiplied.size() / 4;
    if (width <= 0 || n % row != 0) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!(premultiplied[i * 4 + 3] > 0.0f)) return false;
    std::vector<float> rgb(n * 3, 0.0f);
    std::vector<char> known(n, 0);
    double sum[3] = {0, 0, 0};  // what ToRgba8 falls back to: not needed where every pixel shows
    double weight = 0;
    for (std::size_t at = 0; at < n; at += row) Unpremultiply(premultiplied.data(), at, at + row, rgb.data(), known.data(), sum, weight);
    const float fallback[3] = {0, 0, 0};
    out.assign(n * 4, 0);
    for (std::size_t at = 0, y = static_cast<std::size_t>(from); at < n; at += row, ++y)
        QuantiseRow(static_cast<int>(y), width, &premultiplied[at * 4], &rgb[at * 3], &known[at], fallback, &out[at * 4]);
    return true;
}

Colour GradientAt(const std::vector<Stop>& stops, float t) {
    // stops must not be empty, as front() needs an element.
    if (t <= stops.front().at) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            float span = stops[i].at - stops[i - 1].at;
            // With sorted stops, t is already past stops[i - 1] here. Stops at 0 and 0.45 with t =
            // 0.225 give u = 0.5. Two stops at one position make a hard step: the earlier colour
            // holds up to it, the later one starts just after.
            float u = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(stops[i - 1].colour, stops[i].colour, u);
        }
    }
    return stops.back().colour;
}

}  // namespace zentrel::assets
