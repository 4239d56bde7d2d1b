// The harness's way to the X server, for tests that run on a real one.
#include "rt_test.h"
#include "internal.h"

// After the layer's headers: Xlib's macros would clash with their names.
#include <X11/Xlib.h>

namespace rt::test {

namespace {
// A connection of the test's own, closed when the request has been answered.
template <class Request>
void on_own_connection(Request request) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) throw HarnessError("no X server to talk to");
    request(d);
    XSync(d, False);
    XCloseDisplay(d);
}
}  // namespace

unsigned long x11_window() { return detail::x11_window_id(detail::window()); }

void x11_send_message(unsigned long window) {
    on_own_connection([window](Display* d) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.display = d;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(d, "_SUITE_TEST", False);
        e.xclient.format = 8;
        XSendEvent(d, window, False, NoEventMask, &e);
    });
}

void x11_map_window(unsigned long window) {
    on_own_connection([window](Display* d) { XMapWindow(d, window); });
}

}  // namespace rt::test
