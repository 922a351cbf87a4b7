/*
 * Remembers where the window was and decides where it opens next. Read parses the saved text and
 * checks it strictly, ChooseWindow accepts the result only if enough of it lies on a present work
 * area, and FirstWindow supplies a centred portrait window otherwise. On the way out KeepWindow
 * compares the place with the one opened and writes only a change. A damaged file is logged and
 * treated like a missing one, so it does not stop the program from opening a window.
 */
#include "platform/desktop/window_placement.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/bounded_file.h"

namespace zen {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFileBytes = 4096;
constexpr int kSmallest = 120;     // a saved window smaller than this is not one to reopen
constexpr int kLargest = 1 << 15;  // nor one larger than any screen
constexpr int kMustShow = 64;      // pixels of a saved window that must lie on a work area, each way

// The whole text must be consumed, so "12px", "+5", " 5" and an empty string are refused, as is a
// number too large for a long.
bool ParseNumber(const std::string& s, long& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

int Overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

// Needs 64 pixels of overlap on both axes, or the full side if the window is smaller than that. On
// an area 1920 wide starting at 0, a window 500 wide at x = 1880 shows only 40 and is turned down.
bool MostlyOn(const ScreenBox& w, const ScreenBox& area) {
    return Overlap(w.x, w.x + w.width, area.x, area.x + area.width) >= std::min(kMustShow, w.width) &&
           Overlap(w.y, w.y + w.height, area.y, area.y + area.height) >= std::min(kMustShow, w.height);
}

}  // namespace

// Takes nine tenths of the work height in a 9:16 shape: 1920x1080 gives 546x972, placed at (687,
// 54) from the area's corner. On 600x1280 the width of 648 would pass the limit of 540, so the
// size is worked out from the width instead, as 540x960.
ScreenBox FirstWindow(const ScreenBox& work) {
    int height = work.height * 9 / 10;
    int width = height * 9 / 16;
    if (width > work.width * 9 / 10) {  // a screen narrower than it is tall
        width = work.width * 9 / 10;
        height = width * 16 / 9;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {work.x + (work.width - width) / 2, work.y + (work.height - height) / 2, width, height};
}

ScreenBox ChooseWindow(const std::optional<ScreenBox>& saved, const std::vector<ScreenBox>& workAreas, const ScreenBox& fallback) {
    // With no work areas there is nothing to check a saved place against, so it is taken as it is.
    if (workAreas.empty()) return saved ? *saved : fallback;
    if (saved)
        for (auto& area : workAreas)
            if (MostlyOn(*saved, area)) return *saved;
    return FirstWindow(workAreas.front());
}

void KeepWindow(const WindowPlacementFile& file, const ScreenBox& opened, const std::optional<ScreenBox>& now,
                const std::function<void(const std::string&)>& log) {
    // No placement, as when the window is minimised or maximised, leaves the earlier file as it
    // was.
    if (!now || *now == opened) return;
    std::string error;
    if (!file.Write(*now, error) && log) log("the window's place is not kept: " + error);
}

std::string WindowPlacementFile::DefaultPath() {
    fs::path base;
    // A variable set to an empty string counts as unset and falls through to the next choice.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".config";
    else base = ".";
    return (base / "zentrel" / "window.txt").string();
}

std::optional<ScreenBox> WindowPlacementFile::Read(const Logger& log) const {
    std::string text, error;
    const ReadResult r = ReadBoundedFile(path_, {kMaxFileBytes, false}, text, error);
    if (r == ReadResult::Missing) return std::nullopt;
    auto damaged = [&](const std::string& why) {
        if (log) log("window placement " + path_ + ": " + why + "; the window opens at its first size");
        return std::nullopt;
    };
    if (r != ReadResult::Ok) return damaged(error);
    std::map<std::string, long> values;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const auto eq = line.find('=');
        long v = 0;
        // The test for a missing '=' must come first: npos + 1 wraps to 0, and a bare number would
        // otherwise parse as its own value.
        if (eq == std::string::npos || !ParseNumber(line.substr(eq + 1), v)) return damaged("line '" + line + "' is not KEY=NUMBER");
        values[line.substr(0, eq)] = v;
    }
    // Checked before the lookups below, because operator[] would quietly create a missing key as
    // 0. Other keys are accepted if their values are numbers.
    for (const char* key : {"x", "y", "width", "height"})
        if (!values.count(key)) return damaged(std::string("no ") + key);
    const long w = values["width"], h = values["height"], x = values["x"], y = values["y"];
    // These limits also make the casts to int below lossless. Negative positions pass, since a
    // monitor may lie left of or above the primary one.
    if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest)
        return damaged("a size of " + std::to_string(w) + "x" + std::to_string(h));
    if (std::labs(x) > kLargest || std::labs(y) > kLargest) return damaged("a place off every screen");
    return ScreenBox{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

bool WindowPlacementFile::Write(const ScreenBox& box, std::string& error) const {
    std::error_code ec;
    // This overload reports a filesystem error through ec instead of throwing; the result returned
    // is that of the file replacement alone.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::ostringstream out;
    out << "x=" << box.x << "\ny=" << box.y << "\nwidth=" << box.width << "\nheight=" << box.height << "\n";
    return ReplaceFileAtomically(path_, out.str(), error);
}

}  // namespace zen
