// Runs zentrel-gen-assets into a temporary folder and checks the files the
// game loads by name: sizes, ball colours and symbols, and the sounds.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The path is relative to the output folder and the size is in pixels.
struct Picture {
    const char* path;
    int width, height;
};

// Together with kSounds this is the full list of generated files, not a sample: the manifest is
// compared with both tables exactly. A new asset needs a row here or there, or the manifest test
// fails.
const Picture kPictures[] = {
    {"sprites/ball_red.png", 128, 128},
    {"sprites/ball_green.png", 128, 128},
    {"sprites/ball_blue.png", 128, 128},
    {"sprites/ball_yellow.png", 128, 128},
    {"sprites/ball_purple.png", 128, 128},
    {"sprites/ball_gray.png", 128, 128},
    {"sprites/ball_lightblue.png", 128, 128},
    {"sprites/bomb.png", 128, 128},
    {"sprites/fire.png", 64, 64},
    {"sprites/particle.png", 32, 32},
    {"sprites/star.png", 64, 64},
    {"sprites/explosion_0.png", 256, 256},
    {"sprites/explosion_1.png", 256, 256},
    {"sprites/explosion_2.png", 256, 256},
    {"sprites/explosion_3.png", 256, 256},
    {"sprites/explosion_4.png", 256, 256},
    {"sprites/explosion_5.png", 256, 256},
    {"sprites/pipe.png", 128, 640},
    {"sprites/pipe_glow.png", 128, 640},
    {"sprites/bg_menu.png", 540, 960},
    {"sprites/bg_level.png", 540, 960},
    {"sprites/panel.png", 600, 700},
    {"sprites/panel_wide.png", 900, 260},
    {"sprites/button.png", 420, 140},
    {"sprites/button_blue.png", 420, 140},
    {"sprites/button_round.png", 160, 160},
    {"sprites/timer_panel.png", 300, 110},
    {"sprites/icon_sound_on.png", 128, 128},
    {"sprites/icon_sound_off.png", 128, 128},
    {"sprites/icon_undo.png", 128, 128},
    {"sprites/icon_advert.png", 128, 128},
    {"sprites/icon_home.png", 128, 128},
    {"sprites/icon_restart.png", 128, 128},
    {"sprites/icon_retry.png", 128, 128},
    {"sprites/icon_share.png", 128, 128},
    {"sprites/icon_rate.png", 128, 128},
    {"sprites/icon_settings.png", 128, 128},
    {"sprites/icon_back.png", 128, 128},
    {"sprites/icon_play.png", 128, 128},
    {"sprites/icon_close.png", 128, 128},
    {"sprites/icon_clock.png", 128, 128},
    {"sprites/mode_regular.png", 256, 256},
    {"sprites/mode_bomb.png", 256, 256},
    {"sprites/mode_timed.png", 256, 256},
    {"sprites/level_easy.png", 200, 200},
    {"sprites/level_normal.png", 200, 200},
    {"sprites/level_hard.png", 200, 200},
    {"sprites/title.png", 800, 260},
    {"sprites/tutorial_hand.png", 160, 160},
    {"image/Zentrel.png", 1024, 1024},
};

// The length may equal either bound.
struct Sound {
    const char* path;
    double minSeconds, maxSeconds;
};

const Sound kSounds[] = {
    {"sounds/lift.wav", 0.05, 0.4},     {"sounds/move.wav", 0.05, 0.4},   {"sounds/complete.wav", 0.4, 0.9},
    {"sounds/explosion.wav", 0.8, 1.3}, {"sounds/click.wav", 0.01, 0.15}, {"sounds/lucky.wav", 0.6, 1.0},
    {"sounds/win.wav", 1.2, 1.8},       {"sounds/lose.wav", 0.8, 1.3},    {"sounds/music.wav", 8.0, 16.0},
    {"sounds/tick.wav", 0.05, 0.15},
};

// Each name completes "sprites/ball_<name>.png", and its index labels the ball in failure
// messages.
const char* const kBallNames[] = {"red", "green", "blue", "yellow", "purple", "gray", "lightblue"};

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Four bytes per pixel, rows from the top: in a picture 128 wide, pixel (2, 1) starts at byte
    // (128 + 2) * 4 = 520. The caller must stay inside the picture, since nothing is checked here.
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Asks the decoder for four channels whatever the file holds, so the alpha byte is at a fixed
// place. A file that cannot be decoded gives an empty pixel list, which is the sign of failure to
// test for.
Image loadPng(const fs::path& path) {
    Image img;
    int channels = 0;
    std::uint8_t* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
    if (data != nullptr) {
        img.rgba.assign(data, data + static_cast<std::size_t>(img.width) * img.height * 4);
        stbi_image_free(data);
    }
    return img;
}

// The zeros remain when the file is not a WAV or has no format chunk, and the format checks then
// fail.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC 00 00 in hex gives
// 0xAC44, which is 44100. The cast to an unsigned byte matters where char is signed, as 0xAC would
// otherwise extend into the upper bits.
std::uint32_t le(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Reads a RIFF WAV, walking its chunks.
Wav loadWav(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Wav w;
    // The size test comes first, so the two tags are read only when the 12-byte header is there.
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") return w;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string id(b.data() + pos, 4);
        std::uint32_t size = le(b, pos + 4, 4);
        std::size_t body = pos + 8;
        // A chunk that claims more bytes than the file has ends the walk, and what was read before
        // it is kept.
        if (body + size > b.size()) break;
        if (id == "fmt ") {
            // Offsets within the format chunk: format tag at 0, channels at 2, sample rate at 4
            // and bits per sample at 14.
            w.format = static_cast<int>(le(b, body, 2));
            w.channels = static_cast<int>(le(b, body + 2, 2));
            w.rate = static_cast<int>(le(b, body + 4, 4));
            w.bits = static_cast<int>(le(b, body + 14, 2));
        } else if (id == "data") {
            // Samples are read as 16-bit whatever the format chunk says, so the result is
            // meaningful only if the bits field is 16. An odd last byte is dropped.
            for (std::size_t i = 0; i + 1 < size; i += 2) { w.samples.push_back(static_cast<std::int16_t>(le(b, body + i, 2))); }
        }
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of 5 bytes
        // moves the position by 8 + 5 + 1 = 14.
        pos = body + size + (size & 1);
    }
    return w;
}

// Waits for the generator and returns its exit code. A failed spawn, a failed wait and death by a
// signal all give -1, so comparing with 0 covers every failure.
int runGenerator(const fs::path& outDir) {
    std::string exe = ZENTREL_GEN_ASSETS;
    std::string dir = outDir.string();
    // The argument list takes writable characters and must end in a null pointer. The two local
    // strings own the text until the child has been waited for.
    char* argv[] = {exe.data(), dir.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> expectedFiles() {
    std::vector<std::string> names;
    for (const Picture& p : kPictures) names.emplace_back(p.path);
    for (const Sound& s : kSounds) names.emplace_back(s.path);
    // The manifest is expected in plain byte order, so the combined tables are sorted the same
    // way.
    std::sort(names.begin(), names.end());
    return names;
}

class Assets : public ::testing::Test {
protected:
    // The generator runs once, and the tests of this suite read the same folder, so none of them
    // may change it. The process id in the name keeps parallel runs apart, and leftovers under
    // that name are removed first.
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("zentrel-assets-test-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        status_ = runGenerator(dir_);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    // A failed assertion in SetUp skips the test body, so a broken generator shows up as this
    // message and not as many missing files.
    void SetUp() override { ASSERT_EQ(status_, 0) << "generator failed"; }

    static fs::path dir_;
    static int status_;
};

fs::path Assets::dir_;
int Assets::status_ = -1;

TEST_F(Assets, EveryPictureDecodesAtItsSize) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.path);
        Image img = loadPng(dir_ / p.path);
        // Checked before the size, because a failed decode leaves no pixels to look at.
        ASSERT_FALSE(img.rgba.empty());
        EXPECT_EQ(img.width, p.width);
        EXPECT_EQ(img.height, p.height);
        // Nothing blank: every picture draws something (the last blast frame is a faint wisp).
        bool visible = false;
        // Starts at the first alpha byte and steps by one pixel. A single pixel with alpha above
        // 24 of 255 is enough, and the loop stops there.
        for (std::size_t i = 3; i < img.rgba.size() && !visible; i += 4) visible = img.rgba[i] > 24;
        EXPECT_TRUE(visible);
    }
}

TEST_F(Assets, ManifestListsEveryGeneratedFileSorted) {
    std::ifstream f(dir_ / "manifest.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    // Comparing whole lists catches missing, extra, repeated and misplaced names at once.
    EXPECT_EQ(lines, expectedFiles());
    for (const std::string& name : lines) EXPECT_TRUE(fs::is_regular_file(dir_ / name)) << name;
}

// Ball centre (64, 62), radius 56, as drawn.
constexpr float kBallX = 64, kBallY = 62, kBallR = 56;

TEST_F(Assets, BallColoursAreDistinct) {
    std::vector<std::array<double, 3>> means;
    for (const char* name : kBallNames) {
        Image img = loadPng(dir_ / (std::string("sprites/ball_") + name + ".png"));
        ASSERT_EQ(img.width, 128);
        std::array<double, 3> sum{0, 0, 0};
        int count = 0;
        // The ring between the symbol and the rim carries the ball's own colour.
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // Adding 0.5 measures from the pixel's centre, and dividing by the radius makes 1
                // the rim. The ring from 0.6 to 0.85 covers distances of 33.6 to 47.6 pixels, and
                // pixels that are not nearly opaque are left out.
                float d = std::hypot(x + 0.5f - kBallX, y + 0.5f - kBallY) / kBallR;
                if (d < 0.6f || d > 0.85f || img.at(x, y)[3] < 250) continue;
                for (int k = 0; k < 3; ++k) sum[k] += img.at(x, y)[k];
                ++count;
            }
        }
        // The full ring has roughly 3570 pixels, so a ball drawn elsewhere or too faintly fails
        // here. This also rules out a division by zero below.
        ASSERT_GT(count, 1000) << name;
        for (double& v : sum) v /= count;
        means.push_back(sum);
    }
    for (std::size_t i = 0; i < means.size(); ++i) {
        for (std::size_t j = i + 1; j < means.size(); ++j) {
            // Straight-line distance between mean colours on the 0 to 255 scale: two balls that
            // differ by 50 in blue alone would be too close.
            double d = std::hypot(means[i][0] - means[j][0], means[i][1] - means[j][1], means[i][2] - means[j][2]);
            EXPECT_GT(d, 60.0) << kBallNames[i] << " vs " << kBallNames[j];
        }
    }
}

TEST_F(Assets, BallSymbolsDiffer) {
    std::vector<std::vector<bool>> masks;
    for (const char* name : kBallNames) {
        Image img = loadPng(dir_ / (std::string("sprites/ball_") + name + ".png"));
        ASSERT_EQ(img.width, 128);
        std::vector<bool> mask;
        int set = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // Looks at the inner half of the radius, 28 pixels. The test depends on position
                // alone, so the masks have equal length and index k is the same pixel in each.
                if (std::hypot(x + 0.5f - kBallX, y + 0.5f - kBallY) > kBallR * 0.5f) continue;
                const std::uint8_t* p = img.at(x, y);
                // The darkest channel decides, so a bright yellow such as (250, 220, 60) is not
                // taken for the white symbol.
                bool white = std::min({p[0], p[1], p[2]}) > 175;
                mask.push_back(white);
                set += white;
            }
        }
        EXPECT_GT(set, 300) << name << " has no visible symbol";
        masks.push_back(mask);
    }
    for (std::size_t i = 0; i < masks.size(); ++i) {
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            // Compares shapes by the share of their combined area that is not common to both. Two
            // symbols of 400 pixels with 300 in common have 500 in either and 200 that differ,
            // which gives 0.4.
            int differ = 0, either = 0;
            for (std::size_t k = 0; k < masks[i].size(); ++k) {
                differ += masks[i][k] != masks[j][k];
                either += masks[i][k] || masks[j][k];
            }
            // Triangle against drop is the closest pair, at about 0.22.
            EXPECT_GT(static_cast<double>(differ) / either, 0.15) << kBallNames[i] << " vs " << kBallNames[j];
        }
    }
}

TEST_F(Assets, SoundsArePcmMonoWithoutClipping) {
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.path);
        Wav w = loadWav(dir_ / s.path);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        ASSERT_FALSE(w.samples.empty());
        // With one channel, the number of samples over the rate is the length in seconds.
        double seconds = static_cast<double>(w.samples.size()) / 44100.0;
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
        int peak = 0;
        // Widening to int first gives -32768 a positive counterpart, which 16 bits cannot hold.
        for (std::int16_t v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // Normalised to about -1 dBFS: loud, never at full scale.
        EXPECT_LT(peak, 32767 * 0.95);
        EXPECT_GT(peak, 32767 * 0.8);
    }
}

TEST_F(Assets, MusicLoopHasNoClickOrGap) {
    Wav w = loadWav(dir_ / "sounds/music.wav");
    // More than a second of sound also guarantees that the step list is not empty and that both
    // windows below fit.
    ASSERT_GT(w.samples.size(), 44100u);
    const auto& s = w.samples;
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile and not the maximum: of 1000 sorted steps it takes index 990, so a few
    // sharp attacks in the music do not loosen the limit.
    const int typical = steps[steps.size() * 99 / 100];
    // Wrapping from the last sample to the first is no bigger a step than the music makes anyway.
    EXPECT_LE(std::abs(s.back() - s.front()), typical);
    // And there is sound on both sides of the seam, not a pause.
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
        return std::sqrt(sum / static_cast<double>(count));
    };
    // 2205 samples, or 50 milliseconds, at each end of the loop. Each must reach a fifth of the
    // overall level.
    const std::size_t window = 44100 / 20;
    const double overall = rms(0, s.size());
    EXPECT_GT(rms(0, window), overall * 0.2);
    EXPECT_GT(rms(s.size() - window, window), overall * 0.2);
}

TEST_F(Assets, OutputIsDeterministic) {
    const fs::path again = dir_.string() + "-again";
    fs::remove_all(again);
    ASSERT_EQ(runGenerator(again), 0);
    // Compares the two runs byte for byte. The manifest is not in this list and so is not compared
    // here.
    for (const std::string& name : expectedFiles()) {
        std::ifstream a(dir_ / name, std::ios::binary), b(again / name, std::ios::binary);
        std::string da((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        std::string db((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        // A plain truth check keeps a failure from printing two whole binary files.
        EXPECT_TRUE(da == db) << name;
    }
    fs::remove_all(again);
}

// Stands outside the fixture because it needs no generated folder.
TEST(AssetGenerator, RejectsMissingOutputFolderArgument) {
    std::string exe = ZENTREL_GEN_ASSETS;
    char* argv[] = {exe.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Separates an orderly refusal from a crash, which would also be a failure to run but has no
    // exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace
