// Window input as the programs see it: key codes, buttons, held and hit states, flushing, the
// close flag and timer ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt.h"
#include "rt_test.h"

namespace {

using rt::Event;
using rt::EventType;
namespace t = rt::test;

// The harness member is built with the fixture, before SetUp runs rt::init, so each test
// initialises the runtime against a fresh harness.
class Input : public ::testing::Test {
protected:
    void SetUp() override { rt::init(); }
    t::Harness h;
};

// Pairs a key name, as handed to push_window_key, with the code the program must see in event
// data, key_down and key_hit.
struct KeyCase {
    const char* sdl_name;
    int code;
};

// Windows virtual-key codes for the keys the programs and their users meet.
const KeyCase kKeyCases[] = {
    {"Escape", 27},    {"Return", 13},      {"Keypad Enter", 13}, {"Backspace", 8},
    {"Tab", 9},        {"Space", 32},       {"Left", 37},         {"Up", 38},
    {"Right", 39},     {"Down", 40},        {"F1", 112},          {"F2", 113},
    {"F11", 122},      {"F12", 123},        {"A", 65},            {"H", 72},
    {"X", 88},         {"Z", 90},           {"0", 48},            {"7", 55},
    {"9", 57},         {"Keypad 0", 96},    {"Keypad 1", 97},     {"Keypad 5", 101},
    {"Keypad 9", 105}, {"Keypad *", 106},   {"Keypad +", 107},    {"Keypad -", 109},
    {"Keypad /", 111}, {"Delete", 46},      {"Home", 36},         {"End", 35},
    {"PageUp", 33},    {"PageDown", 34},    {"Left Shift", 16},   {"Right Ctrl", 17},
    {"-", 189},        {"=", 187},          {",", 188},           {".", 190},
};

// For each key, a press must give exactly one KeyDown whose data is the code, mark the key held
// and count one hit, and the release must clear the held state without queuing anything. Two names
// can share a code: "Return" and "Keypad Enter" both give 13.
TEST_F(Input, WindowKeysArriveAsVirtualKeyCodes) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.sdl_name);
        t::push_window_key(c.sdl_name, true);
        Event e = rt::poll_event();
        EXPECT_EQ(e.type, EventType::KeyDown);
        EXPECT_EQ(e.data, c.code);
        EXPECT_TRUE(rt::key_down(c.code));
        EXPECT_EQ(rt::key_hit(c.code), 1);
        t::push_window_key(c.sdl_name, false);
        EXPECT_FALSE(rt::key_down(c.code));
        EXPECT_EQ(rt::poll_event().type, EventType::None);  // a release is no event
    }
}

// Keys with no entry still produce a KeyDown, with data 0, so the program learns that something
// was pressed. Code 0 is given no hit count, and the release queues nothing.
TEST_F(Input, KeysWithoutACodeArriveAsKeyDownZeroWithNoState) {
    for (const char* name : {"Keypad =", "AudioPlay", "Mute"}) {
        SCOPED_TRACE(name);
        t::push_window_key(name, true);
        Event e = rt::poll_event();
        EXPECT_EQ(e.type, EventType::KeyDown);
        EXPECT_EQ(e.data, 0);
        EXPECT_EQ(rt::key_hit(0), 0);
        t::push_window_key(name, false);
        EXPECT_EQ(rt::poll_event().type, EventType::None);
    }
}

// The third argument marks a push as an auto-repeat. After one press and two repeats, key_hit
// still counts 1 and only one KeyDown is queued. key_hit is asked first here, and asking does not
// take the event off the queue.
TEST_F(Input, AutoRepeatGivesNoKeyDownAndNoHit) {
    t::push_window_key("Right", true);
    t::push_window_key("Right", true, true);
    t::push_window_key("Right", true, true);
    EXPECT_EQ(rt::key_hit(rt::kKeyRight), 1);
    EXPECT_EQ(rt::poll_event().type, EventType::KeyDown);
    EXPECT_EQ(rt::poll_event().type, EventType::None);
}

// A key held while the window loses the keyboard (it is replaced, or another window takes the
// focus): SDL lets go of it, and the next auto-repeat of the key still held comes as a new press.
// Each step is one of what the window and the keyboard do; the presses that reach the program are
// counted.
enum class Step { Press, Release, Repeat, KeyboardLetsGo, NewWindow, FocusLost, Look };

// A scripted sequence of steps, the total number of KeyDown events for 'F' that the program must
// see, and whether key_down('F') holds once the steps are done.
struct HoldCase {
    const char* name;
    std::vector<Step> steps;
    int key_downs;
    bool held_at_end;
};

// Lets gtest print a case as its name rather than as raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HeldKey : public Input, public ::testing::WithParamInterface<HoldCase> {};

// take() drains the queue after every step and counts KeyDown events for 'F'. Draining between
// steps, rather than once at the end, makes the program read its events between the things the
// window and the keyboard do.
TEST_P(HeldKey, ActsOncePerPress) {
    int key_downs = 0;
    const auto take = [&] {
        for (Event e = rt::poll_event(); e.type != EventType::None; e = rt::poll_event())
            if (e.type == EventType::KeyDown && e.data == 'F') ++key_downs;
    };
    // A window is open before the steps start, so the NewWindow step replaces an existing window
    // rather than opening the first one.
    ASSERT_TRUE(rt::open_graphics(200, 150, 0, 60));
    for (Step step : GetParam().steps) {
        switch (step) {
            // Press and Release change both the keyboard state and the window's event stream.
            // Repeat only pushes a window press, and KeyboardLetsGo only changes the keyboard
            // state.
            case Step::Press:
                t::set_keyboard_key("F", true);
                t::push_window_key("F", true);
                break;
            case Step::Release:
                t::set_keyboard_key("F", false);
                t::push_window_key("F", false);
                break;
            // The keyboard's auto-repeat: a new press to SDL after it let go of the key.
            case Step::Repeat: t::push_window_key("F", true); break;
            case Step::KeyboardLetsGo: t::set_keyboard_key("F", false); break;
            // Reopening graphics at the same size stands for the window being replaced. The
            // keyboard-lost push is what the new window reports.
            case Step::NewWindow:
                ASSERT_TRUE(rt::open_graphics(200, 150, 0, 60));
                t::push_window_keyboard_lost();
                break;
            case Step::FocusLost: t::push_window_keyboard_lost(); break;
            case Step::Look: break;
        }
        take();
    }
    EXPECT_EQ(key_downs, GetParam().key_downs);
    EXPECT_EQ(rt::key_down('F'), GetParam().held_at_end);
}

using S = Step;
// The gtest test name comes from each case's name, so names must be unique identifiers. Trace of
// LetGoWhileTheWindowIsReplaced: Press gives KeyDown 1; NewWindow and KeyboardLetsGo give none;
// Look only drains; the second Press gives 2, and 'F' ends held.
INSTANTIATE_TEST_SUITE_P(
    Table, HeldKey,
    ::testing::Values(
        HoldCase{"HeldAcrossANewWindow", {S::Press, S::NewWindow, S::Repeat, S::Repeat}, 1, true},
        HoldCase{"HeldAcrossThreeNewWindows",
                 {S::Press, S::NewWindow, S::Repeat, S::NewWindow, S::NewWindow, S::Repeat}, 1, true},
        HoldCase{"LetGoAfterTheNewWindowThenPressedAgain",
                 {S::Press, S::NewWindow, S::Repeat, S::Release, S::Press}, 2, true},
        // The release went to no window of ours: the keyboard alone tells of it.
        HoldCase{"LetGoWhileTheWindowIsReplaced",
                 {S::Press, S::NewWindow, S::KeyboardLetsGo, S::Look, S::Press}, 2, true},
        HoldCase{"LetGoBeforeTheWindowHearsOfIt", {S::Press, S::KeyboardLetsGo, S::NewWindow}, 1, false},
        HoldCase{"LetGoWhileReplacedAndNotPressedAgain",
                 {S::Press, S::NewWindow, S::KeyboardLetsGo, S::Look}, 1, false},
        // Another window takes the focus and gives it back while the key is held.
        HoldCase{"HeldWhileTheFocusIsAway", {S::Press, S::FocusLost, S::Repeat, S::Repeat}, 1, true},
        HoldCase{"LetGoWhileTheFocusIsAway", {S::Press, S::FocusLost, S::KeyboardLetsGo, S::Look, S::Press}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// SDL numbers its buttons 1 left, 2 middle, 3 right. The runtime uses 1 left, 2 right, 3 middle,
// so SDL 3 becomes 2 and SDL 2 becomes 3.
TEST_F(Input, MouseButtonsAreNumberedLeftRightMiddle) {
    const struct {
        int sdl_button;
        int ours;
    } cases[] = {{1, 1}, {3, 2}, {2, 3}};
    for (auto c : cases) {
        SCOPED_TRACE(c.sdl_button);
        t::push_window_button(c.sdl_button, 120, 45);
        Event e = rt::poll_event();
        EXPECT_EQ(e.type, EventType::MouseDown);
        EXPECT_EQ(e.data, c.ours);
        EXPECT_EQ(e.x, 120);
        EXPECT_EQ(e.y, 45);
        EXPECT_TRUE(rt::mouse_down(c.ours));
        // The hit counted on the press is still there after the release: the release clears only
        // the held state.
        t::push_window_button(c.sdl_button, 120, 45, false);
        EXPECT_FALSE(rt::mouse_down(c.ours));
        EXPECT_EQ(rt::mouse_hit(c.ours), 1);
    }
}

// Three motions collapse into one MouseMove carrying the last position, 300,200. mouse_x and
// mouse_y already report that position before any poll.
TEST_F(Input, MovementsMoveThePointerAndARunOfThemIsOneEvent) {
    t::push_window_motion(10, 20);
    t::push_window_motion(11, 22);
    t::push_window_motion(300, 200);
    EXPECT_EQ(rt::mouse_x(), 300);
    EXPECT_EQ(rt::mouse_y(), 200);
    Event e = rt::poll_event();
    EXPECT_EQ(e.type, EventType::MouseMove);
    EXPECT_EQ(e.x, 300);
    EXPECT_EQ(e.y, 200);
    EXPECT_EQ(rt::poll_event().type, EventType::None);
}

// key_hit takes the pending window input into the hit counts, but the KeyDown stays queued. A
// program that mixes hits and polling therefore sees the press both ways.
TEST_F(Input, AskingForAHitTakesInInputThatStillArrivesAsAnEvent) {
    t::push_window_key("Escape");
    EXPECT_EQ(rt::key_hit(rt::kKeyEscape), 1);
    EXPECT_EQ(rt::key_hit(rt::kKeyEscape), 0);  // asking resets the count
    Event e = rt::poll_event();
    EXPECT_EQ(e.type, EventType::KeyDown);
    EXPECT_EQ(e.data, rt::kKeyEscape);
}

// push_key scripts a press with no held state. Counts add up per key: two 'A' presses give 2. The
// third argument of push_click picks button 2. All four events (three keys and one click) stay
// queued after the hits are read.
TEST_F(Input, HitsCountEveryPressSinceLastAsked) {
    t::push_key('A');
    t::push_key('A');
    t::push_key('B');
    t::push_click(5, 6, 2);
    EXPECT_EQ(rt::key_hit('A'), 2);
    EXPECT_EQ(rt::key_hit('B'), 1);
    EXPECT_EQ(rt::mouse_hit(2), 1);
    EXPECT_EQ(rt::mouse_hit(1), 0);
    EXPECT_FALSE(rt::key_down('A'));  // a scripted press leaves the key up
    EXPECT_EQ(t::pending_events(), 4);
}

// Queue trace: A, click, B, move; flush_keys leaves click, move; a new click makes click, move,
// click; flush_mouse leaves only the move. MouseMove is not removed by the mouse flush.
TEST_F(Input, FlushForgetsPressesOfItsKindOnly) {
    t::push_key('A');
    t::push_click(5, 6);
    t::push_key('B');
    t::push_mouse_move(7, 8);
    rt::flush_keys();
    EXPECT_EQ(rt::key_hit('A'), 0);
    EXPECT_EQ(rt::mouse_hit(1), 1);
    t::push_click(9, 9);
    rt::flush_mouse();
    EXPECT_EQ(rt::mouse_hit(1), 0);
    Event e = rt::poll_event();
    EXPECT_EQ(e.type, EventType::MouseMove);
    EXPECT_EQ(rt::poll_event().type, EventType::None);
}

// Flushing zeroes the hit count, but Escape, pressed through the window with no release, stays
// held.
TEST_F(Input, FlushKeepsTheHeldState) {
    t::push_window_key("Escape");
    rt::flush_keys();
    EXPECT_TRUE(rt::key_down(rt::kKeyEscape));
    EXPECT_EQ(rt::key_hit(rt::kKeyEscape), 0);
}

// A window close queues AppTerminate and sets a flag. Draining the queue leaves the flag set, and
// reading app_terminate once clears it.
TEST_F(Input, CloseRequestSurvivesEmptyingTheQueueAndReadingClearsIt) {
    t::push_window_close();
    Event e = rt::poll_event();
    EXPECT_EQ(e.type, EventType::AppTerminate);
    while (rt::poll_event().type != EventType::None) {
    }
    EXPECT_TRUE(rt::app_terminate());
    EXPECT_FALSE(rt::app_terminate());
}

// The flag and the queued event are separate. Reading the flag first clears it, the event is still
// queued, and taking the event does not set the flag again.
TEST_F(Input, ScriptedCloseSetsFlagAndQueuesEvent) {
    t::push_close();
    EXPECT_EQ(t::pending_events(), 1);
    EXPECT_TRUE(rt::app_terminate());
    EXPECT_EQ(rt::poll_event().type, EventType::AppTerminate);
    EXPECT_FALSE(rt::app_terminate());
}

// wait_key returns 0 when its wait ends on a close, and it leaves the flag for the program to
// read.
TEST_F(Input, WaitKeyEndsOnACloseRequestAndLeavesTheFlag) {
    t::push_close();
    EXPECT_EQ(rt::wait_key(), 0);
    EXPECT_TRUE(rt::app_terminate());
}

// The click and the move queued ahead of 'K' are passed over, and 'K' is returned.
TEST_F(Input, WaitKeySkipsMouseAndTimerEvents) {
    t::push_click(1, 1);
    t::push_mouse_move(2, 2);
    t::push_key('K');
    auto timer = rt::create_timer(50);
    EXPECT_EQ(rt::wait_key(), 'K');
}

// --- timer ticks on the virtual clock

TEST_F(Input, WaitOnAnEmptyQueueJumpsToTheNextTick) {
    // A 50-per-second timer ticks every 1000/50 = 20 ms. Waiting on an empty queue moves the
    // virtual clock straight to the next tick, at 20 and then at 40.
    auto timer = rt::create_timer(50);
    int start = t::now();
    Event e = rt::wait_event();
    EXPECT_EQ(e.type, EventType::TimerTick);
    EXPECT_EQ(t::now() - start, 20);
    EXPECT_EQ(rt::wait_event().type, EventType::TimerTick);
    EXPECT_EQ(t::now() - start, 40);
}

TEST_F(Input, ASlowFrameLeavesOneTickNotABacklog) {
    // After 500 ms, 25 periods, only one tick is pending. The next one comes 20 ms later, at 520,
    // instead of all at once.
    auto timer = rt::create_timer(50);
    rt::delay(500);  // 25 tick periods
    EXPECT_EQ(rt::poll_event().type, EventType::TimerTick);
    EXPECT_EQ(rt::poll_event().type, EventType::None);
    // The next tick follows at the timer's own rhythm.
    int before = t::now();
    EXPECT_EQ(rt::wait_event().type, EventType::TimerTick);
    EXPECT_EQ(t::now() - before, 20);
}

TEST_F(Input, AVeryLongSleepIsOneStepOfTheClock) {
    // The timers tick every 1 ms and every 1000/7 ms. A jump of 2,000,000,000 ms, which still fits
    // in an int, leaves one pending tick per timer. Once both are taken, the fast timer ticks 1 ms
    // later.
    auto fast = rt::create_timer(1000);
    auto slow = rt::create_timer(7);
    t::advance(2'000'000'000);
    EXPECT_EQ(t::pending_events(), 2);
    EXPECT_EQ(t::now(), 2'000'000'000);
    rt::poll_event();
    rt::poll_event();
    int before = t::now();
    EXPECT_EQ(rt::wait_event().type, EventType::TimerTick);
    EXPECT_EQ(t::now() - before, 1);
}

TEST_F(Input, ATickWaitsUntilTakenWhileInputQueuesBehindIt) {
    // At 25 the 20 ms tick is queued, and the key queues behind it. By 125 more periods have
    // passed, but the untaken tick is the timer's only pending one, so 2 events are pending. Once
    // the tick is taken, 20 ms more queue a new one.
    auto timer = rt::create_timer(50);
    t::advance(25);
    t::push_key('A');
    t::advance(100);
    EXPECT_EQ(t::pending_events(), 2);
    EXPECT_EQ(rt::poll_event().type, EventType::TimerTick);
    EXPECT_EQ(rt::poll_event().type, EventType::KeyDown);
    t::advance(20);
    EXPECT_EQ(rt::poll_event().type, EventType::TimerTick);
}

TEST_F(Input, AStoppedTimerTicksNoMore) {
    // The stopped timer queues nothing, and with no tick source a wait_event can never return, so
    // the harness throws.
    auto timer = rt::create_timer(50);
    rt::stop_timer(timer);
    rt::delay(100);
    EXPECT_EQ(rt::poll_event().type, EventType::None);
    EXPECT_THROW(rt::wait_event(), t::HarnessError);
}

TEST_F(Input, ADroppedTimerTicksNoMore) {
    // The returned handle is not kept, so the timer is gone before the delay and never ticks.
    rt::create_timer(50);
    rt::delay(100);
    EXPECT_EQ(rt::poll_event().type, EventType::None);
}

// Dropping timers takes away those timers only: a tick one of them had queued is still taken,
// and the waits that follow go at the rhythm of the timer that is kept.
TEST_F(Input, DroppingTimersLeavesTheOthersTicking) {
    // The 1000-per-second timer queues its tick at 1 ms. It and the 1000 short-lived timers are
    // gone by the closing brace, yet its tick stays pending and is taken at 1 ms. After that only
    // the kept timer ticks, at 20 and 40.
    int start = t::now();
    auto kept = rt::create_timer(50);
    {
        auto queued = rt::create_timer(1000);
        t::advance(1);
        for (int i = 0; i < 1000; ++i) rt::create_timer(1000);
    }
    EXPECT_EQ(t::pending_events(), 1);
    EXPECT_EQ(rt::wait_event().type, EventType::TimerTick);
    EXPECT_EQ(t::now() - start, 1);
    EXPECT_EQ(rt::wait_event().type, EventType::TimerTick);
    EXPECT_EQ(t::now() - start, 20);
    EXPECT_EQ(rt::wait_event().type, EventType::TimerTick);
    EXPECT_EQ(t::now() - start, 40);
    EXPECT_EQ(t::pending_events(), 0);
}

// Repeated reads with no frame between them move the clock, so a busy wait ends. Allowing 30 or 31
// reads for 30 ms means about one millisecond per read.
TEST_F(Input, BusyWaitOnTheClockEnds) {
    int t0 = rt::millisecs();
    int reads = 0;
    while (rt::millisecs() <= t0 + 30) ++reads;
    EXPECT_GE(reads, 30);
    EXPECT_LE(reads, 31);
}

// One read followed by a frame leaves the clock unchanged. delay moves it by exactly the amount
// asked for.
TEST_F(Input, ClockStandsStillAcrossAFrameWithOneRead) {
    int t0 = rt::millisecs();
    rt::flip();
    EXPECT_EQ(rt::millisecs(), t0);
    rt::delay(15);
    EXPECT_EQ(rt::millisecs(), t0 + 15);
}

}  // namespace
