/*
 * Wraps one GLFW window and turns its callbacks into state that the game loop collects at its own
 * pace. Callbacks run while events are polled or waited for; they find their object through the
 * window's user pointer and fill the pointer queue, the key queue, the framebuffer size and the
 * minimised flags. The Take methods then empty the queues one entry at a call. GLFW's start and
 * stop are global to the process, so the destructor ends the library along with the window.
 */
#include "platform/desktop/glfw_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace zen {

namespace {

// Holds the last GLFW message between the callback, which gets no object to write to, and Open,
// which adds it to its own error text.
std::string& LastError() {
    static std::string e;
    return e;
}

void OnError(int, const char* description) { LastError() = description ? description : "unknown GLFW error"; }

}  // namespace

// Starts GLFW if need be and leaves it running; the glfwInit in Open then returns at once. The
// primary monitor is inserted at the front because callers take the first entry as the default,
// and the others keep GLFW's order.
std::vector<ScreenBox> GlfwWindow::WorkAreas() {
    glfwSetErrorCallback(OnError);
    std::vector<ScreenBox> out;
    if (!glfwInit()) return out;  // Open says why
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    for (int i = 0; i < count; ++i) {
        ScreenBox b;
        glfwGetMonitorWorkarea(monitors[i], &b.x, &b.y, &b.width, &b.height);
        // An area without a size could hold no window and would spoil the placement arithmetic.
        if (b.width <= 0 || b.height <= 0) continue;
        if (monitors[i] == primary) out.insert(out.begin(), b);
        else out.push_back(b);
    }
    return out;
}

std::unique_ptr<GlfwWindow> GlfwWindow::Open(int width, int height, const std::string& title, std::string& error,
                                             std::optional<std::pair<int, int>> at) {
    glfwSetErrorCallback(OnError);
    if (!glfwInit()) {
        error = "cannot start GLFW: " + LastError();
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // HiDPI: a 2x screen gets twice the pixels. A placed window is in screen pixels already.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, at ? GLFW_FALSE : GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, at ? GLFW_FALSE : GLFW_TRUE);  // placed first, then shown
    GLFWwindow* w = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!w) {
        error = "cannot open an OpenGL ES 2.0 window: " + LastError();
        // Also undoes a start made earlier by WorkAreas, so a failed Open leaves GLFW stopped.
        glfwTerminate();
        return nullptr;
    }
    if (at) {
        glfwSetWindowPos(w, at->first, at->second);
        glfwShowWindow(w);
    }
    glfwMakeContextCurrent(w);
    // The interval applies to the current context, so this has to follow glfwMakeContextCurrent.
    glfwSwapInterval(1);
    std::unique_ptr<GlfwWindow> window(new GlfwWindow(w));
    // Set before the callbacks are installed, since each of them dereferences this pointer
    // unchecked. The object lives on the heap and cannot be copied, so the address holds until the
    // destructor.
    glfwSetWindowUserPointer(w, window.get());
    glfwSetMouseButtonCallback(w, OnMouseButton);
    glfwSetKeyCallback(w, OnKey);
    // The size is asked for every frame; GLFW's query is a round trip to the X server (with heap
    // allocations in Xlib), so it is kept from the resize events instead.
    glfwGetFramebufferSize(w, &window->fbWidth_, &window->fbHeight_);
    glfwSetFramebufferSizeCallback(w, [](GLFWwindow* win, int fw, int fh) {
        auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(win));
        self->fbWidth_ = fw;
        self->fbHeight_ = fh;
    });
    glfwSetWindowIconifyCallback(w, [](GLFWwindow* win, int iconified) {
        auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(win));
        self->minimised_ = iconified == GLFW_TRUE;
        // Latched here and cleared only by TakeMinimised, so a minimise and restore between two
        // calls is still noticed.
        if (self->minimised_) self->wasMinimised_ = true;
    });
    return window;
}

std::optional<ScreenBox> GlfwWindow::Placement() const {
    if (glfwGetWindowAttrib(window_, GLFW_ICONIFIED) || glfwGetWindowAttrib(window_, GLFW_MAXIMIZED)) return std::nullopt;
    ScreenBox b;
    glfwGetWindowPos(window_, &b.x, &b.y);
    glfwGetWindowSize(window_, &b.width, &b.height);
    if (b.width <= 0 || b.height <= 0) return std::nullopt;
    return b;
}

// Stays true at each call while the window is minimised, because only the latch is cleared. After
// a restore it gives true once if the latch is still set, then false.
bool GlfwWindow::TakeMinimised() {
    const bool away = minimised_ || wasMinimised_;
    wasMinimised_ = false;
    return away;
}

void GlfwWindow::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }

GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

void GlfwWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT || (action != GLFW_PRESS && action != GLFW_RELEASE)) return;
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    double cx = 0, cy = 0;
    glfwGetCursorPos(w, &cx, &cy);
    // The cursor is in window coordinates; the world works in framebuffer pixels.
    int ww = 0, wh = 0, fw = 0, fh = 0;
    // Scales each axis by framebuffer over window size: with a 540x960 window and a 1080x1920
    // framebuffer, a cursor at (100, 200) is queued as (200, 400). A window size of zero falls
    // back to a scale of 1 rather than dividing by it.
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fw, &fh);
    float sx = ww > 0 ? static_cast<float>(fw) / static_cast<float>(ww) : 1.f;
    float sy = wh > 0 ? static_cast<float>(fh) / static_cast<float>(wh) : 1.f;
    self->presses_.push_back({static_cast<float>(cx) * sx, static_cast<float>(cy) * sy, action == GLFW_RELEASE});
}

void GlfwWindow::OnKey(GLFWwindow* w, int key, int, int action, int mods) {
    if (action != GLFW_PRESS) return;  // a held key does not repeat its move
    KeyPress k;
    k.ctrl = (mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0;
    // Relies on Key::Digit1 and the eight digits after it being consecutive, as GLFW's are:
    // GLFW_KEY_5 gives Digit1 + 4. The keypad digits map to the same keys.
    if (key >= GLFW_KEY_1 && key <= GLFW_KEY_9) k.key = static_cast<Key>(static_cast<int>(Key::Digit1) + key - GLFW_KEY_1);
    else if (key >= GLFW_KEY_KP_1 && key <= GLFW_KEY_KP_9) k.key = static_cast<Key>(static_cast<int>(Key::Digit1) + key - GLFW_KEY_KP_1);
    else if (key == GLFW_KEY_BACKSPACE) k.key = Key::Backspace;
    else if (key == GLFW_KEY_Z) k.key = Key::Z;
    else if (key == GLFW_KEY_H) k.key = Key::H;
    else if (key == GLFW_KEY_M) k.key = Key::M;
    else if (key == GLFW_KEY_ESCAPE) k.key = Key::Escape;
    else return;
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    // Keys beyond sixteen waiting are dropped, so a stalled loop does not come back to a long run
    // of old moves.
    if (self->keys_.size() < 16) self->keys_.push_back(k);
}

void GlfwWindow::PollEvents() { glfwPollEvents(); }

bool GlfwWindow::ShouldClose() const { return glfwWindowShouldClose(window_); }

bool GlfwWindow::TakePress(float& x, float& y) { return TakePointer(x, y, false); }
bool GlfwWindow::TakeRelease(float& x, float& y) { return TakePointer(x, y, true); }

KeyPress GlfwWindow::TakeKey() {
    if (keys_.empty()) return {};
    KeyPress k = keys_.front();
    keys_.pop_front();
    return k;
}

// Presses and releases share one queue, and only its front can be taken, which keeps their order.
// After press, release, press, a second TakePress fails until TakeRelease has removed the release
// between them. On false, x and y are left untouched.
bool GlfwWindow::TakePointer(float& x, float& y, bool up) {
    if (presses_.empty() || presses_.front().up != up) return false;
    x = presses_.front().x;
    y = presses_.front().y;
    presses_.pop_front();
    return true;
}

void GlfwWindow::FramebufferSize(int& width, int& height) const {
    width = fbWidth_;
    height = fbHeight_;
}

void GlfwWindow::Swap() { glfwSwapBuffers(window_); }

void GlfwWindow::SetClipboard(const std::string& text) { glfwSetClipboardString(window_, text.c_str()); }

int GlfwWindow::RefreshRate() const {
    if (GLFWmonitor* m = glfwGetPrimaryMonitor())
        if (const GLFWvidmode* mode = glfwGetVideoMode(m); mode && mode->refreshRate > 0) return mode->refreshRate;
    return 60;
}

}  // namespace zen
