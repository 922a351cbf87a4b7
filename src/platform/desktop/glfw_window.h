#pragma once
// The desktop window: GLFW with an OpenGL ES 2.0 context, portrait and resizable, vsync on,
// HiDPI aware. Mouse presses and releases arrive in framebuffer pixels, the unit the world's screen uses.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/window_placement.h"

#include "engine/world.h"

struct GLFWwindow;

namespace zen {

class GlfwWindow {
public:
    // Null with `error` set when no window or no GLES 2.0 context can be had. With `at`, the
    // window's top-left corner goes there, and the size is in screen pixels (not scaled for HiDPI).
    static std::unique_ptr<GlfwWindow> Open(int width, int height, const std::string& title, std::string& error,
                                            std::optional<std::pair<int, int>> at = std::nullopt);
    // The work areas of the monitors (the screen less panels and docks), the primary first;
    // empty when GLFW cannot start or knows of none.
    static std::vector<ScreenBox> WorkAreas();
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    void PollEvents();
    bool ShouldClose() const;
    // The oldest press not yet taken, in framebuffer pixels; one per frame, so none is lost.
    bool TakePress(float& x, float& y);
    // The oldest release, once the press before it was taken.
    bool TakeRelease(float& x, float& y);
    void DropPresses() {
        presses_.clear();
        keys_.clear();
    }
    // The oldest key the game answers, not yet taken (None when there is none).
    KeyPress TakeKey();
    void FramebufferSize(int& width, int& height) const;
    void Swap();
    void SetClipboard(const std::string& text);
    int RefreshRate() const;  // of the primary monitor, 60 when unknown
    // Where the window is now and its size, in screen coordinates; none while it is minimised
    // or maximised, which is no place to reopen at.
    std::optional<ScreenBox> Placement() const;
    // Minimised now, or at some moment since the last call.
    bool TakeMinimised();
    // Sleeps until an event comes or `seconds` pass, then handles what came.
    void WaitEvents(double seconds);

private:
    explicit GlfwWindow(GLFWwindow* w) : window_(w) {}
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    bool TakePointer(float& x, float& y, bool up);
    GLFWwindow* window_;
    int fbWidth_ = 0, fbHeight_ = 0;  // framebuffer pixels, from the resize events
    bool minimised_ = false, wasMinimised_ = false;
    struct Press {
        float x, y;
        bool up;  // a release
    };
    std::deque<Press> presses_;
    std::deque<KeyPress> keys_;
};

}  // namespace zen
