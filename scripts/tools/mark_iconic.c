// Minimises the top-level windows named NAME on $DISPLAY the way a window manager does: by
// setting their WM_STATE to IconicState (Xvfb has no window manager to ask).
// usage: mark_iconic NAME [normal]   (normal: back to NormalState)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static int Mark(Display* d, Window w, const char* name, long state, Atom wmState) {
    int marked = 0;
    char* title = NULL;
    if (XFetchName(d, w, &title) && title) {
        if (strcmp(title, name) == 0) {
            long data[2] = {state, None};
            XChangeProperty(d, w, wmState, wmState, 32, PropModeReplace, (unsigned char*)data, 2);
            marked = 1;
        }
        XFree(title);
    }
    Window root, parent, *kids = NULL;
    unsigned int n = 0;
    if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
        for (unsigned int i = 0; i < n; ++i) marked += Mark(d, kids[i], name, state, wmState);
        if (kids) XFree(kids);
    }
    return marked;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: mark_iconic NAME [normal]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "mark_iconic: no display\n");
        return 1;
    }
    const long state = argc > 2 && strcmp(argv[2], "normal") == 0 ? NormalState : IconicState;
    int marked = Mark(d, DefaultRootWindow(d), argv[1], state, XInternAtom(d, "WM_STATE", False));
    XCloseDisplay(d);
    if (!marked) fprintf(stderr, "mark_iconic: no window named %s\n", argv[1]);
    return marked ? 0 : 1;
}
