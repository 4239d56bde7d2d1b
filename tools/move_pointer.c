/* Moves the X pointer round a circle over a window, the way a hand moves a mouse: a few pixels at
 * a step, 50 steps a second on absolute deadlines, through the XTest extension so the server
 * takes each step as input from a pointer device.
 *   move_pointer WINDOW SECONDS [RADIUS [STEP_PIXELS [RATE]]]
 * WINDOW is an X window id (decimal or 0x hex); the circle is centred on it. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s WINDOW SECONDS [RADIUS [STEP_PIXELS [RATE]]]\n", argv[0]);
        return 2;
    }
    Window win = (Window)strtoul(argv[1], NULL, 0);
    double seconds = atof(argv[2]);
    double radius = argc > 3 ? atof(argv[3]) : 150.0;
    double step = argc > 4 ? atof(argv[4]) : 4.0;
    long rate = argc > 5 ? atol(argv[5]) : 50;
    if (seconds <= 0 || radius <= 0 || step <= 0 || rate <= 0) {
        fprintf(stderr, "%s: SECONDS, RADIUS, STEP_PIXELS and RATE must be positive\n", argv[0]);
        return 2;
    }

    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(dpy, &event_base, &error_base, &major, &minor)) {
        fprintf(stderr, "%s: the server has no XTest extension\n", argv[0]);
        return 1;
    }
    XWindowAttributes wa;
    Window child;
    int cx, cy;
    if (!XGetWindowAttributes(dpy, win, &wa) ||
        !XTranslateCoordinates(dpy, win, wa.root, wa.width / 2, wa.height / 2, &cx, &cy, &child)) {
        fprintf(stderr, "%s: no window 0x%lx\n", argv[0], (unsigned long)win);
        return 1;
    }
    int screen = XScreenNumberOfScreen(wa.screen);

    long period_ns = 1000000000L / rate;
    long steps = (long)(seconds * (double)rate + 0.5);
    double turn = step / radius; /* radians a step, so each step moves STEP_PIXELS along the arc */
    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (long i = 0; i < steps; ++i) {
        double a = turn * (double)i;
        int x = cx + (int)lround(radius * cos(a));
        int y = cy + (int)lround(radius * sin(a));
        XTestFakeMotionEvent(dpy, screen, x, y, CurrentTime);
        XFlush(dpy);
        next.tv_nsec += period_ns;
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL) != 0) {
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
