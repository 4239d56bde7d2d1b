// Periodic timers: their ticks are posted into the event queue by the program's own thread, at most
// one queued for each timer.
#include <SDL.h>

#include <memory>

#include "system_state.h"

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

// The earliest tick of a running timer (on the virtual clock, or SDL's in real runs); -1 when
// none runs.
int64_t next_virtual_tick() {
    int64_t next = -1;
    for (auto& [id, core] : sys().timers)
        if (core->running && (next < 0 || core->due() < next)) next = core->due();
    return next;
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

}  // namespace rt
