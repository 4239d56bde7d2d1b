// The event queue with held and hit states, and the harness's way of putting input in.
//
// Window input is taken from SDL into a queue of our own: every press also counts as a hit and
// sets the held state, so asking for a hit can take in pending input without losing the event.
#include <SDL.h>

#include <algorithm>

#include "harness_error.h"
#include "internal.h"
#include "system_state.h"

namespace rt {

namespace {

constexpr int64_t kLongestWaitWithoutFrame = 10 * 60 * 1000;  // virtual ms
constexpr int64_t kMostInputLooks = 20'000'000;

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

// The window has lost the keyboard (it goes, or another window has the focus), and SDL has let go
// of every key held, just before it says so. Releases that happen outside the window never
// arrive: a key that the keyboard still holds stays held, and until it is let go its auto-repeat
// is no new press; every other key is let go.
void keyboard_lost() {
    System& s = sys();
    for (int key : s.just_released) s.key_held[key] = true;
    for (int key = 1; key < kKeys; ++key) {
        if (!s.key_held[key]) continue;
        const bool down = detail::key_physically_down(s.key_sym[key]) == 1;
        s.key_held[key] = down;
        s.key_carried[key] = down;
        s.carrying = s.carrying || down;
    }
}

// Lets go of the keys held from before the window lost the keyboard that the keyboard no longer
// holds (their release went to no window of ours).
void check_carried_keys() {
    System& s = sys();
    if (!s.carrying) return;
    s.carrying = false;
    for (int key = 1; key < kKeys; ++key) {
        if (!s.key_carried[key]) continue;
        if (detail::key_physically_down(s.key_sym[key]) == 1) {
            s.carrying = true;
        } else {
            s.key_carried[key] = false;
            s.key_held[key] = false;
        }
    }
}

void take_in(const SDL_Event& e) {
    System& s = sys();
    if (e.type != SDL_KEYUP && !(e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
        s.just_released.clear();
    switch (e.type) {
        case SDL_QUIT:
            request_close();
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const int key = key_of(e.key.keysym);
            if (key > 0 && key < kKeys) {
                s.key_sym[key] = e.key.keysym.sym;
                if (s.key_carried[key]) break;  // still held: its auto-repeat
            }
            press_key(key);
            break;
        }
        case SDL_KEYUP: {
            int key = key_of(e.key.keysym);
            if (key > 0 && key < kKeys) {
                s.key_held[key] = false;
                s.key_carried[key] = false;
                s.key_sym[key] = e.key.keysym.sym;
                s.just_released.push_back(key);
            }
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
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keyboard_lost();
                s.just_released.clear();
                s.button_held.fill(false);  // their releases never arrive either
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
                check_carried_keys();
                post_due_ticks();
            }
            s.last_look = SDL_GetTicks64();  // the wait has just taken the window's input in
        }
    }
}

}  // namespace

namespace detail {

void pump() {
    System& s = sys();
    if (!s.initialised) return;
    if (s.headless && ++s.input_looks > kMostInputLooks)
        throw test::HarnessError("input asked for over and over with no frame shown, no sleep "
                                 "and no wait");
    SDL_Event e;
    while (SDL_PollEvent(&e)) take_in(e);
    check_carried_keys();
    if (!s.headless) post_due_ticks();
}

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

}  // namespace detail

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

}  // namespace rt
