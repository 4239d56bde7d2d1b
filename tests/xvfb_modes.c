// Adds display modes to an X server's first output (for Xvfb, which offers one) and switches the
// output to one of them, so that full-screen mode changes can be tried under it.
//   xvfb_modes WIDTHxHEIGHT@HZ ... [--set WIDTHxHEIGHT@HZ]
// The modes outlive this client; start the server with -noreset so that they also outlive the
// last client's leaving.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <stdio.h>
#include <string.h>

// A mode of the given size and rate with simple blanking (what Xvfb needs is the dot clock and
// the totals that give the rate).
static XRRModeInfo make_mode(int w, int h, int hz, char* name) {
    XRRModeInfo m;
    memset(&m, 0, sizeof m);
    m.width = (unsigned)w;
    m.height = (unsigned)h;
    m.hSyncStart = (unsigned)w + 16;
    m.hSyncEnd = (unsigned)w + 96;
    m.hTotal = (unsigned)w + 160;
    m.vSyncStart = (unsigned)h + 3;
    m.vSyncEnd = (unsigned)h + 7;
    m.vTotal = (unsigned)h + 28;
    m.dotClock = (unsigned long)m.hTotal * m.vTotal * (unsigned long)hz;
    snprintf(name, 32, "%dx%d_%d", w, h, hz);
    m.name = name;
    m.nameLength = (unsigned)strlen(name);
    return m;
}

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    if (!d) { fprintf(stderr, "xvfb_modes: no display\n"); return 1; }
    // The modes are resources of this client: keep them after it closes.
    XSetCloseDownMode(d, RetainPermanent);
    Window root = DefaultRootWindow(d);
    XRRScreenResources* res = XRRGetScreenResources(d, root);
    if (!res || res->noutput < 1 || res->ncrtc < 1) { fprintf(stderr, "xvfb_modes: no output\n"); return 1; }
    RROutput out = res->outputs[0];
    RRMode set_mode = 0;
    int set_next = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--set") == 0) { set_next = 1; continue; }
        int w, h, hz;
        if (sscanf(argv[i], "%dx%d@%d", &w, &h, &hz) != 3) { fprintf(stderr, "xvfb_modes: bad mode %s\n", argv[i]); return 1; }
        char name[32];
        XRRModeInfo info = make_mode(w, h, hz, name);
        RRMode id = XRRCreateMode(d, root, &info);
        XRRAddOutputMode(d, out, id);
        if (set_next) set_mode = id;
        set_next = 0;
    }
    if (set_mode) {
        Status s = XRRSetCrtcConfig(d, res, res->crtcs[0], CurrentTime, 0, 0, set_mode, RR_Rotate_0, &out, 1);
        if (s != Success) { fprintf(stderr, "xvfb_modes: cannot set the mode\n"); return 1; }
    }
    XSync(d, False);
    XRRFreeScreenResources(res);
    XCloseDisplay(d);
    return 0;
}
