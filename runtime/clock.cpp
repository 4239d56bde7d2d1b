// Time: the millisecond clock, sleeping, and the date and time of day. In headless mode (tests)
// the clock is virtual: sleeping and waiting move it at once.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "internal.h"
#include "system_state.h"

namespace rt {

namespace {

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

void move_clock_to(int64_t t) {
    System& s = sys();
    if (t < s.clock) return;
    run_virtual_timers(t);
    s.clock = t;
}

namespace detail {

int clock_now() { return static_cast<int>(sys().clock); }
void clock_advance(int ms) {
    sys().clock_reads = 0;
    if (ms > 0) move_clock_to(sys().clock + ms);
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

}  // namespace detail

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

}  // namespace rt
