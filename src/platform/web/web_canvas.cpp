/*
 * Starts GLFW, asks for an OpenGL ES 2.0 context and makes it current. Open leaves behind either a
 * WebCanvas that owns both the window and the library, or nothing but an error text.
 */
#include "platform/web/web_canvas.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace zen {

std::unique_ptr<WebCanvas> WebCanvas::Open(int width, int height, std::string& error) {
    if (!glfwInit()) {
        error = "the page cannot start its window layer";
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);  // an opaque canvas: the page behind never shows through
    GLFWwindow* w = glfwCreateWindow(width, height, "Zentrel", nullptr, nullptr);
    if (!w) {
        error =
            "This browser cannot show Zentrel: WebGL is not available. Turn on hardware acceleration in the browser's "
            "settings, or try another browser.";
        // No WebCanvas exists yet whose destructor could undo glfwInit, so the failed path does it
        // here.
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(w);
    return std::unique_ptr<WebCanvas>(new WebCanvas(w));
}

WebCanvas::~WebCanvas() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

}  // namespace zen
