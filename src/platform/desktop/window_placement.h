#pragma once
// Where the desktop window opens: the place and size the player last left it at, kept in the
// config folder beside the preferences (not in them: it is the machine's, not the game's), or a
// first window sized from the monitor's work area, so it fits a laptop's screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zen {

struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenBox&) const = default;
};

// Portrait 9:16, at most nine tenths of the work area's height (and width), centred in it.
ScreenBox FirstWindow(const ScreenBox& work);

// The window to open: `saved` while it still lies mostly on one of the work areas (the first is
// the primary monitor's), else a first window on the primary. With no work area known, the
// saved window or `fallback`.
ScreenBox ChooseWindow(const std::optional<ScreenBox>& saved, const std::vector<ScreenBox>& workAreas, const ScreenBox& fallback);

class WindowPlacementFile;
// At the end of a run: keeps `now` when it differs from `opened` (the player moved or resized the
// window); nothing is written otherwise. A failed write is logged.
void KeepWindow(const WindowPlacementFile& file, const ScreenBox& opened, const std::optional<ScreenBox>& now,
                const std::function<void(const std::string&)>& log);

class WindowPlacementFile {
public:
    using Logger = std::function<void(const std::string&)>;
    explicit WindowPlacementFile(std::string path) : path_(std::move(path)) {}
    // $XDG_CONFIG_HOME/zentrel/window.txt (default ~/.config).
    static std::string DefaultPath();
    // The saved window; none when there is no file, and none with a log line when it is damaged.
    std::optional<ScreenBox> Read(const Logger& log) const;
    // Replaces the file; false with `error`.
    bool Write(const ScreenBox& box, std::string& error) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace zen
