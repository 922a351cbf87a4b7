#pragma once
// The WebGL 1 context on the page's canvas, made through Emscripten's built-in GLFW. The canvas's
// size is the page's to decide (web_page.h); GLFW only makes the context current.
#include <memory>
#include <string>

struct GLFWwindow;

namespace zen {

class WebCanvas {
public:
    // Null with `error` set when the browser gives no WebGL context.
    static std::unique_ptr<WebCanvas> Open(int width, int height, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

private:
    explicit WebCanvas(GLFWwindow* w) : window_(w) {}
    GLFWwindow* window_;
};

}  // namespace zen
