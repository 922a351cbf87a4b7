// zentrel-picdiff BEFORE.png AFTER.png [DIFF.png]: how far two screenshots of the same frame differ.
// Prints the pixels that differ at all, those off by more than 8 (of 255) in a channel, the largest
// channel difference and the box holding the differing pixels; DIFF.png shows each pixel's largest
// difference, scaled up eight times, so faint filtering changes can be looked at. Exits 2 when the
// pictures cannot be read or differ in size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/common/image_codec.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zentrel-picdiff BEFORE.png AFTER.png [DIFF.png]\n");
        return 2;
    }
    zen::Picture a = zen::DecodePngFile(argv[1]), b = zen::DecodePngFile(argv[2]);
    if (a.Empty() || b.Empty() || a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "zentrel-picdiff: %s and %s cannot be compared (unreadable or of different sizes)\n", argv[1], argv[2]);
        return 2;
    }
    zen::Picture diff;
    diff.width = a.width;
    diff.height = a.height;
    diff.rgba.assign(a.rgba.size(), 255);
    long differ = 0, beyond = 0;
    int worst = 0, left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a.rgba[i + c] - b.rgba[i + c]));
            std::fill_n(&diff.rgba[i], 3, static_cast<uint8_t>(std::min(255, d * 8)));
            if (!d) continue;
            ++differ;
            if (d > 8) ++beyond;
            worst = std::max(worst, d);
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
        }
    std::printf("%s: %ld of %d pixels differ, %ld by more than 8, at most %d", argv[2], differ, a.width * a.height, beyond, worst);
    if (differ) std::printf(", within x %d-%d, y %d-%d", left, right, top, bottom);
    std::printf("\n");
    if (argc > 3) {
        auto png = zen::EncodePng(diff);
        std::ofstream(argv[3], std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return 0;
}
