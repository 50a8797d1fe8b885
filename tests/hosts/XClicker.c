/* Clicks into the desktop program's window under a virtual X display, for the recording test:
 *   x-clicker READY_FILE X Y [X Y ...]
 * waits until READY_FILE exists (the program writes it at a chosen frame), then clicks each
 * point (window pixels) in turn: the pointer moves there, the button goes down and up. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The program makes and drops windows of its own while it starts (the GL set-up's), so a
 * window listed by XQueryTree may be gone when it is asked about; Xlib's default handler would
 * end this process on that BadWindow, and no click would be sent. Such errors are expected:
 * the calls report failure and the search goes on. */
static int ignoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static Window findWindow(Display* d, Window w) {
    char* name = NULL;
    if (XFetchName(d, w, &name) && name) {
        int ours = strstr(name, "Glam") != NULL;
        XFree(name);
        if (ours) return w;
    }
    Window root, parent, *children = NULL;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(d, children[i]);
    if (children) XFree(children);
    return found;
}

static void send(Display* d, Window w, int type, int x, int y) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.type = type;
    e.xbutton.window = w;
    e.xbutton.root = DefaultRootWindow(d);
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.same_screen = True;
    long mask = PointerMotionMask;
    if (type != MotionNotify) {
        e.xbutton.button = Button1;
        e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    }
    XSendEvent(d, w, True, mask, &e);
    XFlush(d);
}

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2) return fprintf(stderr, "usage: x-clicker READY X Y...\n"), 2;
    Display* d = NULL;
    Window w = 0;
    XSetErrorHandler(ignoreErrors);
    for (int i = 0; i < 600 && !(d && w); ++i) {
        if (!d) d = XOpenDisplay(NULL);
        if (d) w = findWindow(d, DefaultRootWindow(d));
        if (!(d && w)) usleep(50000);
    }
    if (!w) return fprintf(stderr, "x-clicker: no window\n"), 1;
    for (int i = 0; i < 1200 && access(argv[1], F_OK) != 0; ++i) usleep(50000);
    for (int i = 2; i + 1 < argc; i += 2) {
        int x = atoi(argv[i]), y = atoi(argv[i + 1]);
        send(d, w, MotionNotify, x, y);
        send(d, w, ButtonPress, x, y);
        usleep(100000);
        send(d, w, ButtonRelease, x, y);
        usleep(400000);
    }
    XCloseDisplay(d);
    return 0;
}
