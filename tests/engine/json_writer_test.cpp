// Numbers in a dump: every value prints as "%.9g" prints it, whole numbers (which take a short
// way) included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/json_writer.h"

namespace {

TEST(JsonWriter, NumbersPrintAsPrintfWould) {
    const double values[] = {
        0.0,       -0.0, 1,    -1,   540,          -1920, 0.5,       -2.25,      1.0f / 3.0f,  123456789,
        999999999, 1e9,  -1e9, 1e10, 4294967296.0, 1e-7,  3.0000001, 16777217.0, -123456789.5, std::numeric_limits<double>::min()};
    for (double v : values) {
        zen::JsonWriter w;
        w.Number(v);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.9g", v);
        EXPECT_EQ(w.str(), expected) << v;
    }
    zen::JsonWriter w;
    w.Number(std::nan(""));
    EXPECT_EQ(w.str(), "null");
}

}  // namespace
