// Program life, the event queue with held and hit states, timers, time and random numbers.
//
// Window input is taken from SDL into a queue of our own: every press also counts as a hit and
// sets the held state, so asking for a hit can take in pending input without losing the event.
// In headless mode (tests) the clock is virtual: sleeping and waiting move it at once.
#include <chrono>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <random>

#include "internal.h"
#include "rt_test.h"

namespace rt {

// A periodic timer. The core lives in the layer's map of timers while a handle to it lives; the
// handle only names it.
class Timer {
public:
    explicit Timer(int id) : id_(id) {}
    ~Timer();
    int id() const { return id_; }

private:
    int id_;
};

namespace detail {
void open_audio();   // sound.cpp
void close_audio();  // sound.cpp
}  // namespace detail

namespace {

constexpr int kKeys = 256;
constexpr int64_t kLongestWaitWithoutFrame = 10 * 60 * 1000;  // virtual ms
constexpr int64_t kMostInputLooks = 20'000'000;
constexpr int kButtons = 8;

struct TimerCore {
    int id = 0;
    int hertz = 0;
    bool running = false;
    bool waiting = false;  // a tick of this timer is queued and not yet taken
    // Tick k is due at start + k * 1000 / hertz (on the virtual clock, or SDL's in real runs).
    int64_t start = 0;
    int64_t count = 0;
    int64_t due() const { return start + count * 1000 / hertz; }
};

struct Queued {
    Event event;
    int timer = 0;  // TimerTick: the id of its timer
};

struct System {
    bool headless = false;
    bool initialised = false;
    int init_count = 0;
    std::vector<std::string> args;
    std::deque<Queued> queue;
    bool close_requested = false;
    std::array<bool, kKeys> key_held{};
    std::array<int, kKeys> key_hits{};
    std::array<bool, kButtons> button_held{};
    std::array<int, kButtons> button_hits{};
    int mouse_x = 0, mouse_y = 0;
    std::map<int, std::unique_ptr<TimerCore>> timers;
    int next_timer_id = 1;
    // Virtual clock and the count of clock reads since the last frame or wait (a busy wait).
    int64_t clock = 0;
    int clock_reads = 0;
    // Guards against a test that would never end: the time spent waiting for input since the
    // last shown frame, and the looks at the input since the last frame, sleep or wait.
    int64_t waited = 0;
    int64_t input_looks = 0;
    Uint64 last_look = 0;  // SDL's clock at the last look at the window's input
    // Records for the harness.
    std::function<void()> frame_hook;
    int frames = 0;
    std::vector<std::string> sounds;
    // Random numbers.
    std::mt19937 generator;
    std::deque<int> random_script;
    // The wall clock as the harness set it (headless mode); the real one while unset.
    bool wall_clock_set = false;
    std::tm wall_clock{};
};

// Kept for the whole process: handles in program globals may ask after it at exit.
System& sys() {
    static System* s = new System;
    return *s;
}

void push(const Event& e, int timer = 0) { sys().queue.push_back(Queued{e, timer}); }

// Real runs: the ticks that are due, posted by the program's own thread whenever it looks at its
// input or wakes from a wait (which lasts until the next tick is due at the latest), so that a
// waiting program sleeps with no other thread to wake it. Tick k is due k * 1000 / hertz ms after
// the start, so the ticks keep the exact rate on average (60 Hz: 16 and 17 ms); after a stall the
// missed ticks are skipped.
void post_due_ticks() {
    const int64_t now = static_cast<int64_t>(SDL_GetTicks64());
    for (auto& [id, core] : sys().timers) {
        if (!core->running || core->due() > now) continue;
        if (!core->waiting) {
            core->waiting = true;
            push(Event{EventType::TimerTick, 0, 0, 0}, id);
        }
        core->count = (now - core->start) * core->hertz / 1000;
        while (core->due() <= now) ++core->count;
    }
}

int button_from_sdl(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 3;
        case SDL_BUTTON_X1: return 4;
        case SDL_BUTTON_X2: return 5;
        default: return 0;
    }
}

void press_key(int key) {
    System& s = sys();
    if (key == 0) {
        // A key the layer has no code for (a media key, say) is still a key press: code 0, with
        // no held or hit state, so that it does what any other key does (clear the message).
        push(Event{EventType::KeyDown, 0, s.mouse_x, s.mouse_y});
        return;
    }
    if (key < 0 || key >= kKeys) return;
    s.key_held[key] = true;
    ++s.key_hits[key];
    push(Event{EventType::KeyDown, key, s.mouse_x, s.mouse_y});
}

void press_button(int button) {
    System& s = sys();
    if (button <= 0 || button >= kButtons) return;
    s.button_held[button] = true;
    ++s.button_hits[button];
    push(Event{EventType::MouseDown, button, s.mouse_x, s.mouse_y});
}

void move_to(int x, int y, bool coalesce) {
    System& s = sys();
    s.mouse_x = x;
    s.mouse_y = y;
    // A run of movements waiting at the end of the queue is one movement to the last place.
    if (coalesce && !s.queue.empty() && s.queue.back().event.type == EventType::MouseMove) {
        s.queue.back().event.x = x;
        s.queue.back().event.y = y;
        return;
    }
    push(Event{EventType::MouseMove, 0, x, y});
}

// Window coordinates to back-buffer coordinates (they differ only when the picture is stretched
// over a window of another size).
// Only the sizes are asked for: the frame being drawn is not touched.
void to_buffer(int& x, int& y) {
    SDL_Window* w = detail::window();
    const int bw = graphics_width(), bh = graphics_height();
    if (!w || bw <= 0 || bh <= 0) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww <= 0 || wh <= 0 || (ww == bw && wh == bh)) return;
    x = static_cast<int>(static_cast<int64_t>(x) * bw / ww);
    y = static_cast<int>(static_cast<int64_t>(y) * bh / wh);
}

void request_close() {
    sys().close_requested = true;
    push(Event{EventType::AppTerminate, 0, 0, 0});
}

// The key code of a key event: by the key's meaning in the keyboard layout, and for letters and
// digits that the layout gives no Latin meaning (a Cyrillic layout, say) by the key's place.
int key_of(const SDL_Keysym& k) {
    int code = detail::key_code(k.sym);
    if (code != 0) return code;
    if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z)
        return 'A' + (k.scancode - SDL_SCANCODE_A);
    if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9)
        return '1' + (k.scancode - SDL_SCANCODE_1);
    if (k.scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

void take_in(const SDL_Event& e) {
    System& s = sys();
    switch (e.type) {
        case SDL_QUIT:
            request_close();
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) press_key(key_of(e.key.keysym));
            break;
        case SDL_KEYUP: {
            int key = key_of(e.key.keysym);
            if (key > 0 && key < kKeys) s.key_held[key] = false;
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            int x = e.button.x, y = e.button.y;
            to_buffer(x, y);
            s.mouse_x = x;
            s.mouse_y = y;
            press_button(button_from_sdl(e.button.button));
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            int b = button_from_sdl(e.button.button);
            if (b > 0) s.button_held[b] = false;
            break;
        }
        case SDL_MOUSEMOTION: {
            int x = e.motion.x, y = e.motion.y;
            to_buffer(x, y);
            move_to(x, y, true);
            break;
        }
        case SDL_WINDOWEVENT:
            // Releases that happen outside the window never arrive: forget what was held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                s.key_held.fill(false);
                s.button_held.fill(false);
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                detail::show_again();
            // The pointer may rest over a new window before it first moves.
            if (e.window.event == SDL_WINDOWEVENT_ENTER && !s.headless) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                to_buffer(x, y);
                s.mouse_x = x;
                s.mouse_y = y;
            }
            break;
    }
}

// Ticks of the virtual clock up to and including time t, at most one waiting per timer.
void run_virtual_timers(int64_t t) {
    System& s = sys();
    for (auto& [id, core] : s.timers) {
        if (!core->running || core->due() > t) continue;
        core->count = (t - core->start) * core->hertz / 1000;
        while (core->due() <= t) ++core->count;
        if (!core->waiting) {
            core->waiting = true;
            push(Event{EventType::TimerTick, 0, 0, 0}, id);
        }
    }
}

void move_clock_to(int64_t t) {
    System& s = sys();
    if (t < s.clock) return;
    run_virtual_timers(t);
    s.clock = t;
}

// The earliest tick of a running timer (on the virtual clock, or SDL's in real runs); -1 when
// none runs.
int64_t next_virtual_tick() {
    int64_t next = -1;
    for (auto& [id, core] : sys().timers)
        if (core->running && (next < 0 || core->due() < next)) next = core->due();
    return next;
}

Event take_front() {
    System& s = sys();
    Queued q = s.queue.front();
    s.queue.pop_front();
    if (q.event.type == EventType::TimerTick) {
        auto it = s.timers.find(q.timer);
        if (it != s.timers.end()) it->second->waiting = false;
    }
    return q.event;
}

// Taking in window input costs some microseconds on X11, and some routines ask for a key after
// every step of their work: asking takes the window's input in at most once a millisecond.
void look_at_input() {
    System& s = sys();
    if (!s.headless) {
        Uint64 now = SDL_GetTicks64();
        if (now == s.last_look) return;
        s.last_look = now;
    }
    detail::pump();
}

void drop_queued(EventType type) {
    auto& q = sys().queue;
    std::erase_if(q, [type](const Queued& e) { return e.event.type == type; });
}

// Blocks until the queue holds an event (on the virtual clock: jumps to the next tick).
void wait_for_input() {
    System& s = sys();
    s.clock_reads = 0;
    s.input_looks = 0;
    // A real wait takes in what the window has waiting itself.
    if (s.headless)
        detail::pump();
    else
        post_due_ticks();
    while (s.queue.empty()) {
        if (s.headless) {
            int64_t next = next_virtual_tick();
            if (next < 0) throw test::HarnessError("waiting with no input");
            s.waited += next - s.clock;
            if (s.waited > kLongestWaitWithoutFrame)
                throw test::HarnessError("waiting for a key or click that never comes: no frame "
                                         "shown for 10 minutes of ticks");
            move_clock_to(next);
        } else {
            // Until the window has input or the next tick is due.
            SDL_Event e;
            int64_t next = next_virtual_tick();
            int64_t left = next - static_cast<int64_t>(SDL_GetTicks64());
            if (next < 0 ? SDL_WaitEvent(&e)
                         : SDL_WaitEventTimeout(&e, static_cast<int>(std::clamp<int64_t>(left, 0, 1000)))) {
                take_in(e);
                detail::pump();
            } else if (next < 0) {
                SDL_Delay(1);  // the queue failed: do not spin
            } else {
                post_due_ticks();
            }
            s.last_look = SDL_GetTicks64();  // the wait has just taken the window's input in
        }
    }
}

bool valid_utf8(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 9;  // bytes that follow a lead byte; 9: not a lead byte
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        if (extra == 9 || (extra > 0 && i + extra >= s.size())) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra;
    }
    return true;
}

// Arguments come as the terminal typed them: UTF-8 as a rule; anything else is taken as Latin-1
// so that it still draws as text.
std::string as_utf8(const std::string& s) {
    if (valid_utf8(s)) return s;
    std::string out;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::tm local_now() {
    if (sys().wall_clock_set) return sys().wall_clock;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Program life

namespace detail {

bool headless() { return sys().headless; }
void set_headless(bool on) { sys().headless = on; }

void reset_system() {
    System& s = sys();
    bool headless = s.headless;
    s.queue.clear();
    s.close_requested = false;
    s.key_held.fill(false);
    s.key_hits.fill(0);
    s.button_held.fill(false);
    s.button_hits.fill(0);
    s.mouse_x = s.mouse_y = 0;
    s.clock = 0;
    s.clock_reads = 0;
    s.waited = 0;
    s.input_looks = 0;
    s.frames = 0;
    s.sounds.clear();
    s.generator.seed(std::mt19937::default_seed);
    s.random_script.clear();
    s.wall_clock_set = false;
    s.args.clear();
    s.headless = headless;
}

int run_body(const std::vector<std::string>& args, const std::function<void()>& body,
             bool enter_app_dir) {
    sys().args.clear();
    for (const std::string& a : args) sys().args.push_back(as_utf8(a));
    struct Shutdown {
        ~Shutdown() { shutdown_system(); }
    } shutdown;
    try {
        init();
        if (enter_app_dir) {
            std::string dir = app_dir();
            if (!dir.empty() && chdir(dir.c_str()) != 0)
                std::fprintf(stderr, "cannot enter the program's folder %s\n", dir.c_str());
        }
        body();
    } catch (const ProgramEnd& end) {
        return end.code;
    }
    return 0;
}

void shutdown_system() {
    System& s = sys();
    // The screen and the drawing state go also when the layer never started, so that the next
    // start finds nothing of this one.
    shutdown_graphics();
    if (!s.initialised) return;
    close_audio();
    // Fonts may outlive the layer in program globals, so the font engine stays loaded.
    IMG_Quit();
    SDL_Quit();
    s.timers.clear();
    s.queue.clear();
    s.close_requested = false;
    s.key_held.fill(false);
    s.key_hits.fill(0);
    s.button_held.fill(false);
    s.button_hits.fill(0);
    s.initialised = false;
}

void pump() {
    System& s = sys();
    if (!s.initialised) return;
    if (s.headless && ++s.input_looks > kMostInputLooks)
        throw test::HarnessError("input asked for over and over with no frame shown, no sleep "
                                 "and no wait");
    SDL_Event e;
    while (SDL_PollEvent(&e)) take_in(e);
    if (!s.headless) post_due_ticks();
}

void frame_shown() {
    System& s = sys();
    ++s.frames;
    s.clock_reads = 0;
    s.waited = 0;
    s.input_looks = 0;
    if (s.frame_hook) s.frame_hook();
}

void sound_played(const std::string& path) { sys().sounds.push_back(path); }

void set_frame_hook(std::function<void()> hook) { sys().frame_hook = std::move(hook); }
int frame_count() { return sys().frames; }
const std::vector<std::string>& sound_log() { return sys().sounds; }

void inject_event(const Event& e) {
    System& s = sys();
    switch (e.type) {
        case EventType::KeyDown:
            if (e.data > 0 && e.data < kKeys) {
                ++s.key_hits[e.data];
                push(Event{EventType::KeyDown, e.data, s.mouse_x, s.mouse_y});
            }
            break;
        case EventType::MouseDown:
            if (e.data > 0 && e.data < kButtons) {
                ++s.button_hits[e.data];
                push(Event{EventType::MouseDown, e.data, s.mouse_x, s.mouse_y});
            }
            break;
        case EventType::MouseMove:
            move_to(e.x, e.y, false);
            break;
        case EventType::AppTerminate:
            request_close();
            break;
        default:
            push(e);
            break;
    }
}

void set_mouse_position(int x, int y) {
    sys().mouse_x = x;
    sys().mouse_y = y;
}
void set_mouse_button_held(int button, bool held) {
    if (button > 0 && button < kButtons) sys().button_held[button] = held;
}
void set_key_held_state(int key, bool held) {
    if (key > 0 && key < kKeys) sys().key_held[key] = held;
}
int queued_events() { return static_cast<int>(sys().queue.size()); }

int clock_now() { return static_cast<int>(sys().clock); }
void clock_advance(int ms) {
    sys().clock_reads = 0;
    if (ms > 0) move_clock_to(sys().clock + ms);
}

void set_random_script(const std::vector<int>& values) {
    sys().random_script.assign(values.begin(), values.end());
}

void set_wall_clock(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    sys().wall_clock = tm;
    sys().wall_clock_set = true;
}

int key_code(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return kKeyF1 + (k - SDLK_F1);
    if (k >= SDLK_F13 && k <= SDLK_F24) return 124 + (k - SDLK_F13);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return kKeyNum0 + 1 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE: return kKeyBackspace;
        case SDLK_TAB: return kKeyTab;
        case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_RETURN2: return kKeyEnter;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return kKeyShift;
        case SDLK_LCTRL: case SDLK_RCTRL: return kKeyControl;
        case SDLK_LALT: case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return kKeyEscape;
        case SDLK_SPACE: return kKeySpace;
        case SDLK_PAGEUP: return kKeyPageUp;
        case SDLK_PAGEDOWN: return kKeyPageDown;
        case SDLK_END: return kKeyEnd;
        case SDLK_HOME: return kKeyHome;
        case SDLK_LEFT: return kKeyLeft;
        case SDLK_UP: return kKeyUp;
        case SDLK_RIGHT: return kKeyRight;
        case SDLK_DOWN: return kKeyDown;
        case SDLK_PRINTSCREEN: return 44;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return kKeyDelete;
        case SDLK_LGUI: return 91;
        case SDLK_RGUI: return 92;
        case SDLK_APPLICATION: return 93;
        case SDLK_KP_0: return kKeyNum0;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: case SDLK_KP_DECIMAL: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_NUMLOCKCLEAR: return 144;
        case SDLK_SCROLLLOCK: return 145;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

}  // namespace detail

void init() {
    System& s = sys();
    if (s.initialised) return;
    if (s.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        throw ProgramEnd{1};
    }
    s.initialised = true;
    ++s.init_count;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        std::fprintf(stderr, "cannot start the font engine: %s\n", TTF_GetError());
    detail::open_audio();
}

int init_count() { return sys().init_count; }

[[noreturn]] void end_program(int code) { throw ProgramEnd{code}; }

int run_program(int argc, char** argv, const std::function<void()>& body) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return detail::run_body(args, body, !detail::headless());
}

const std::vector<std::string>& args() { return sys().args; }

std::string app_dir() {
    if (!sys().headless) {
        if (char* base = SDL_GetBasePath()) {
            std::string dir = base;
            SDL_free(base);
            if (!dir.empty() && dir.back() != '/') dir += '/';
            return dir;
        }
    }
    char buf[4096];
    if (!getcwd(buf, sizeof buf)) return "./";
    std::string dir = buf;
    if (dir.back() != '/') dir += '/';
    return dir;
}

// ---------------------------------------------------------------------------------------------
// Events and input

Event poll_event() {
    look_at_input();
    if (sys().queue.empty()) return Event{};
    return take_front();
}

Event wait_event() {
    wait_for_input();
    return take_front();
}

int mouse_x() {
    look_at_input();
    return sys().mouse_x;
}
int mouse_y() {
    look_at_input();
    return sys().mouse_y;
}

bool mouse_down(int button) {
    look_at_input();
    return button > 0 && button < kButtons && sys().button_held[button];
}

bool key_down(int key) {
    look_at_input();
    return key > 0 && key < kKeys && sys().key_held[key];
}

int mouse_hit(int button) {
    look_at_input();
    if (button <= 0 || button >= kButtons) return 0;
    int n = sys().button_hits[button];
    sys().button_hits[button] = 0;
    return n;
}

int key_hit(int key) {
    look_at_input();
    if (key <= 0 || key >= kKeys) return 0;
    int n = sys().key_hits[key];
    sys().key_hits[key] = 0;
    return n;
}

void flush_keys() {
    look_at_input();
    sys().key_hits.fill(0);
    drop_queued(EventType::KeyDown);
}

void flush_mouse() {
    look_at_input();
    sys().button_hits.fill(0);
    drop_queued(EventType::MouseDown);
}

int wait_key() {
    for (;;) {
        wait_for_input();
        Event e = take_front();
        if (e.type == EventType::KeyDown) return e.data;
        // A window-close request ends the wait too; the close flag stays set for the caller.
        if (e.type == EventType::AppTerminate) return 0;
    }
}

bool app_terminate() {
    look_at_input();
    bool asked = sys().close_requested;
    sys().close_requested = false;
    return asked;
}

Timer::~Timer() { sys().timers.erase(id_); }

TimerRef create_timer(int hertz) {
    System& s = sys();
    init();
    if (hertz <= 0) return nullptr;
    auto core = std::make_unique<TimerCore>();
    core->id = s.next_timer_id++;
    core->hertz = hertz;
    core->running = true;
    if (s.headless) {
        core->start = s.clock;
        core->count = 1;
    } else {
        core->start = static_cast<int64_t>(SDL_GetTicks64());
        core->count = 1;
    }
    int id = core->id;
    s.timers[id] = std::move(core);
    return std::make_shared<Timer>(id);
}

void stop_timer(const TimerRef& t) {
    if (!t) return;
    auto& timers = sys().timers;
    auto it = timers.find(t->id());
    if (it == timers.end()) return;
    it->second->running = false;
}

// ---------------------------------------------------------------------------------------------
// Time

int millisecs() {
    System& s = sys();
    if (!s.headless) {
        // The clock starts at the time of day the program started (in milliseconds since
        // midnight), not at zero, so that programs seeding their random numbers from it at
        // start-up do not get the same few seeds every time. It stays within an int for 23
        // days of running.
        static const int64_t origin = [] {
            using namespace std::chrono;
            auto since_epoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
            return static_cast<int64_t>(since_epoch.count() % 86400000) -
                   static_cast<int64_t>(SDL_GetTicks64());
        }();
        return static_cast<int>(origin + static_cast<int64_t>(SDL_GetTicks64()));
    }
    // Reading the clock over and over with nothing else happening is a busy wait: on the virtual
    // clock each further read moves it on by a millisecond.
    if (++s.clock_reads > 1) move_clock_to(s.clock + 1);
    return static_cast<int>(s.clock);
}

void delay(int ms) {
    System& s = sys();
    s.clock_reads = 0;
    s.input_looks = 0;
    if (ms <= 0) return;
    if (s.headless) {
        move_clock_to(s.clock + ms);
    } else {
        SDL_Delay(static_cast<Uint32>(ms));
    }
}

std::string current_date() {
    std::tm tm = local_now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d %s %04d", tm.tm_mday, kMonths[tm.tm_mon % 12],
                  tm.tm_year + 1900);
    return buf;
}

std::string current_time() {
    std::tm tm = local_now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// Random numbers

void seed_rnd(uint32_t seed) { sys().generator.seed(seed); }

int rnd(int lo, int hi) {
    System& s = sys();
    if (!s.random_script.empty()) {
        int v = s.random_script.front();
        s.random_script.pop_front();
        // A scripted value that the call cannot give is a wrong script or a wrong range: either
        // way the test fails here rather than passing on a value the program never sees.
        if (v < std::min(lo, hi) || v > std::max(lo, hi))
            throw test::HarnessError("scripted random value " + std::to_string(v) + " outside rnd(" +
                                     std::to_string(lo) + ", " + std::to_string(hi) + ")");
        return v;
    }
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    uint64_t next = s.generator();
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(next % span));
}

}  // namespace rt
