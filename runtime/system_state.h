// What the system files of the run-time layer (program.cpp, events.cpp, timers.cpp, clock.cpp,
// random.cpp) share: the layer's one state (the event queue, held and hit states, timers, the
// virtual clock, the harness's records and the random numbers) and the routines that move the
// clock and post timer ticks. Not for use outside runtime/.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rt.h"

namespace rt {

constexpr int kKeys = 256;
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
    // Keys held since before the window lost the keyboard (SDL let go of them then): while the
    // keyboard holds one down, its auto-repeat is no new press. carrying: any such key.
    std::array<bool, kKeys> key_carried{};
    bool carrying = false;
    std::array<SDL_Keycode, kKeys> key_sym{};  // the SDL key of each key's last press or release
    std::vector<int> just_released;            // keys let go since the last event of another kind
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

// The layer's state (program.cpp).
System& sys();

// Queues an event (timer: the id of the timer of a TimerTick).
inline void push(const Event& e, int timer = 0) { sys().queue.push_back(Queued{e, timer}); }

// timers.cpp
// Real runs: queues a tick of each timer that is due on SDL's clock.
void post_due_ticks();
// Headless runs: queues a tick of each timer due on the virtual clock by time t.
void run_virtual_timers(int64_t t);
// The earliest tick of a running timer; -1 when none runs.
int64_t next_virtual_tick();

// clock.cpp: moves the virtual clock on to time t (never back), ticking the timers due by then.
void move_clock_to(int64_t t);

}  // namespace rt
