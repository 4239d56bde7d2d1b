/* Asks a window to draw itself again, as the window system does when the window was covered and
 * is seen again: clears it and sends it exposure events, from a client of its own.
 *   x_expose WINDOW
 * WINDOW is an X window id (decimal or 0x hex). */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s WINDOW\n", argv[0]);
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    Window win = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes wa;
    if (!XGetWindowAttributes(dpy, win, &wa)) {
        fprintf(stderr, "%s: no window %s\n", argv[0], argv[1]);
        return 1;
    }
    XClearArea(dpy, win, 0, 0, 0, 0, True);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return 0;
}
