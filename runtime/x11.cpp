// What the layer asks of the X server itself, where SDL leaves it short: which X errors may pass,
// and which keys the keyboard holds down.
//
// X errors. While SDL blocks in a wait, every event it queues sends a wake-up message to the
// shown window on a connection of SDL's own. The key press that ends a wait thus sends one to a
// window that the program may destroy right after (a mode switch, the end). When the server takes
// the destruction first, the message fails with BadWindow, and Xlib's default handler, which SDL's
// own passes every error on to, would end the program at that connection's next request. Such an
// error, about a message to a window of ours that is gone, is let pass; every other error goes on
// to SDL's handler and Xlib's as before.
//
// Held keys. SDL forgets the keys held when a window loses the keyboard (it goes, or another
// window takes the focus), so the next auto-repeat of a key still held would come as a new press.
// The keyboard's own state tells them apart.

// The layer's own headers first: Xlib's macros would clash with its names.
#include "internal.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace rt::detail {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

struct X11State {
    std::mutex lock;                // the error handler may run on another thread than ours
    std::deque<unsigned long> gone; // our windows that are gone, the newest last
    ErrorHandler before = nullptr;  // what handled X errors before the layer (Xlib's default)
    ErrorHandler sdl = nullptr;     // SDL's handler, while SDL's video runs on X11
    bool passing = false;           // an error is on its way through SDL's handler to Xlib's
    Display* display = nullptr;     // SDL's connection, while SDL's video runs on X11
    std::map<SDL_Keycode, bool> harness_keys;  // headless runs: the keys the harness holds down
};

X11State& x11() {
    static X11State* s = new X11State;  // never destroyed: Xlib may call the handler at exit
    return *s;
}

// Enough for every window a run replaces in quick succession; X never gives a client's id twice
// in so few windows.
constexpr size_t kGoneKept = 64;

bool is_gone(unsigned long id) {
    X11State& s = x11();
    std::lock_guard<std::mutex> hold(s.lock);
    return std::find(s.gone.begin(), s.gone.end(), id) != s.gone.end();
}

int on_x_error(Display* d, XErrorEvent* e) {
    X11State& s = x11();
    if (e->error_code == BadWindow && e->request_code == X_SendEvent && is_gone(e->resourceid))
        return 0;
    // SDL's handler puts the desktop mode back and passes the error on to what it found when it
    // started, which is this handler again: that time it goes on to Xlib's.
    ErrorHandler next = s.passing || !s.sdl ? s.before : s.sdl;
    if (!next) return 0;
    s.passing = true;
    const int r = next(d, e);
    s.passing = false;
    return r;
}

bool on_x11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}


// The X key symbol of an SDL key: Latin-1 keys are their own symbol, other characters their
// Unicode symbol, the rest from the table (NoSymbol where it has none).
KeySym keysym_of(SDL_Keycode k) {
    if ((k >= 0x20 && k < 0x7F) || (k >= 0xA0 && k <= 0xFF)) return static_cast<KeySym>(k);
    if (k >= SDLK_F1 && k <= SDLK_F12) return XK_F1 + (k - SDLK_F1);
    if (k >= SDLK_F13 && k <= SDLK_F24) return XK_F13 + (k - SDLK_F13);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return XK_KP_1 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_RETURN: return XK_Return;
        case SDLK_ESCAPE: return XK_Escape;
        case SDLK_BACKSPACE: return XK_BackSpace;
        case SDLK_TAB: return XK_Tab;
        case SDLK_DELETE: return XK_Delete;
        case SDLK_LEFT: return XK_Left;
        case SDLK_RIGHT: return XK_Right;
        case SDLK_UP: return XK_Up;
        case SDLK_DOWN: return XK_Down;
        case SDLK_HOME: return XK_Home;
        case SDLK_END: return XK_End;
        case SDLK_PAGEUP: return XK_Page_Up;
        case SDLK_PAGEDOWN: return XK_Page_Down;
        case SDLK_INSERT: return XK_Insert;
        case SDLK_LSHIFT: return XK_Shift_L;
        case SDLK_RSHIFT: return XK_Shift_R;
        case SDLK_LCTRL: return XK_Control_L;
        case SDLK_RCTRL: return XK_Control_R;
        case SDLK_LALT: return XK_Alt_L;
        case SDLK_RALT: return XK_Alt_R;
        case SDLK_KP_0: return XK_KP_0;
        case SDLK_KP_ENTER: return XK_KP_Enter;
        default: break;
    }
    if (k >= 0x100 && k < 0x110000 && !(k & SDLK_SCANCODE_MASK)) return 0x01000000 | static_cast<KeySym>(k);
    return NoSymbol;
}

}  // namespace

void x11_starting() {
    X11State& s = x11();
    if (headless()) return;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.gone.clear();
    }
    // Set before SDL starts, so that SDL's handler passes errors on to this one, also while SDL
    // closes its connections at the end.
    ErrorHandler current = XSetErrorHandler(on_x_error);
    if (current != on_x_error) s.before = current;
}

void x11_started() {
    X11State& s = x11();
    if (headless()) return;
    if (!on_x11()) {
        // Another video driver: Xlib is left as the layer found it.
        if (s.before) XSetErrorHandler(s.before);
        return;
    }
    // In front of SDL's handler, which has just been set.
    ErrorHandler current = XSetErrorHandler(on_x_error);
    if (current != on_x_error) s.sdl = current;
}

void x11_stopping() {
    // SDL's handler goes with SDL: what SDL's connections still report goes to Xlib's.
    x11().sdl = nullptr;
    x11().display = nullptr;
}

namespace {
bool x11_info(SDL_Window* w, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return w && SDL_GetWindowWMInfo(w, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}
}  // namespace

unsigned long x11_window_id(SDL_Window* w) {
    SDL_SysWMinfo info;
    return x11_info(w, info) ? info.info.x11.window : 0;
}

void x11_window_made(SDL_Window* w) {
    SDL_SysWMinfo info;
    if (x11_info(w, info)) x11().display = info.info.x11.display;
}

void x11_window_going(SDL_Window* w) {
    const unsigned long id = x11_window_id(w);
    if (id == 0) return;
    X11State& s = x11();
    std::lock_guard<std::mutex> hold(s.lock);
    s.gone.push_back(id);
    if (s.gone.size() > kGoneKept) s.gone.pop_front();
}

int key_physically_down(SDL_Keycode key) {
    X11State& s = x11();
    if (headless()) {
        auto it = s.harness_keys.find(key);
        return it != s.harness_keys.end() && it->second ? 1 : 0;
    }
    if (!s.display) return -1;
    const KeySym sym = keysym_of(key);
    if (sym == NoSymbol) return -1;
    const KeyCode code = XKeysymToKeycode(s.display, sym);
    if (code == 0) return -1;
    char keys[32];
    XQueryKeymap(s.display, keys);
    return (keys[code / 8] >> (code % 8)) & 1;
}

void set_harness_key_down(SDL_Keycode key, bool down) { x11().harness_keys[key] = down; }
void reset_harness_keys() { x11().harness_keys.clear(); }

}  // namespace rt::detail
