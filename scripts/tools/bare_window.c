/* The least a GLES2 window does to show one frame: open the window and its context, clear,
   swap, exit. scripts/measure-desktop-start.sh times the game's first frame against it. */
#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>
#include <stdio.h>
#include <time.h>

int main(void) {
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* w = glfwCreateWindow(540, 960, "bare", NULL, NULL);
    if (!w) return 1;
    glfwMakeContextCurrent(w);
    glfwSwapInterval(1);
    glClearColor(0.1f, 0.2f, 0.3f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(w);
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    fprintf(stderr, "zentrel: first frame swapped at %lld ns (unix time)\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    glfwDestroyWindow(w);
    glfwTerminate();
    return 0;
}
