// The program shell: mode search, window fallback, shared keys, the message rule, the full-screen
// switch, the interruption test and the window-close request.
#include <string>
#include <vector>

#include "shell_program.h"

using rt::GraphicsMode;
namespace t = rt::test;

namespace {

// One row of the mode search: the modes the harness lists, the desktop rate in force when
// set_graphics(800, 600) is called, and the expected result (1 opened, 0 not). When the result is
// 1, the row also gives the opened mode's depth and rate.
struct ModeCase {
    const char* what;
    int hertz;
    std::vector<GraphicsMode> modes;
    int result;
    int depth;        // of the opened mode, when result is 1
    int mode_hertz;
};

// Taken together, the rows require the following. Only 800 by 600 modes count. At a nonzero rate,
// a 32-bit mode at that rate wins even if a 16-bit one is listed first; otherwise a 16-bit mode at
// that rate is used. At rate 0, only 16-bit modes are tried, at any listed rate, and the chosen
// one opens at 60.
const std::vector<ModeCase> kModeCases = {
    {"32 bits at the desktop rate", 60, {{800, 600, 32, 60}}, 1, 32, 60},
    {"32 bits win over 16 listed first", 60, {{800, 600, 16, 60}, {800, 600, 32, 60}}, 1, 32, 60},
    {"16 bits when 32 is only at another rate", 75, {{800, 600, 32, 60}, {800, 600, 16, 75}}, 1, 16,
     75},
    {"no mode at the desktop rate", 75, {{800, 600, 32, 60}, {800, 600, 16, 60}}, 0, 0, 0},
    {"other sizes at the rate", 60, {{1024, 768, 32, 60}, {640, 480, 16, 60}}, 0, 0, 0},
    {"rate 0: first 16-bit mode at any rate, opened at 60", 0,
     {{800, 600, 32, 0}, {800, 600, 16, 85}, {800, 600, 16, 70}}, 1, 16, 60},
    {"rate 0: no 32-bit mode is tried", 0, {{800, 600, 32, 60}}, 0, 0, 0},
    {"no modes at all", 60, {}, 0, 0, 0},
};

}  // namespace

TEST_F(FrameworkTest, ModeSearchFollowsTheRateAndDepthOrder) {
    h.run([] {
        init_imports();
        for (const ModeCase& c : kModeCases) {
            SCOPED_TRACE(c.what);
            t::set_display_modes(c.modes);
            // desktop_hertz is set directly rather than through init_imports, so each row gets its
            // own rate within a single run.
            desktop_hertz = c.hertz;
            EXPECT_EQ(set_graphics(800, 600), c.result);
            if (c.result == 1) {
                EXPECT_TRUE(rt::graphics_open());
                EXPECT_EQ(rt::graphics_width(), 800);
                EXPECT_EQ(rt::graphics_height(), 600);
                EXPECT_EQ(rt::graphics_depth(), c.depth);
                EXPECT_EQ(rt::graphics_hertz(), c.mode_hertz);
            } else {
                EXPECT_FALSE(rt::graphics_open());  // nothing is changed
            }
            // Each row closes graphics so the next row starts with nothing open, which the failing
            // rows' graphics_open check depends on.
            rt::close_graphics();
        }
    });
}

// The second init_imports sees the harness rate changed to 60, yet desktop_hertz keeps 75, and the
// mode then opened is the 16-bit one at 75.
TEST_F(FrameworkTest, StartRoutineReadsTheDesktopRateOnce) {
    t::set_desktop_hertz(75);
    t::set_display_modes({{800, 600, 16, 75}});
    h.run([] {
        init_imports();
        EXPECT_EQ(desktop_hertz, 75);
        t::set_desktop_hertz(60);
        init_imports();
        EXPECT_EQ(desktop_hertz, 75);
        set_graphics_or_window();
        EXPECT_EQ(rt::graphics_depth(), 16);
        EXPECT_EQ(rt::graphics_hertz(), 75);
    });
}

// With no modes listed, the program falls back to a window, and F12, handled after step one,
// reports that window as depth 0 at rate 60.
TEST_F(FrameworkTest, F12InTheWindowReportsDepthZeroAndRate60) {
    t::set_display_modes({});
    shell::Script s{{[] { t::push_key(rt::kKeyF12); },
                     [] { EXPECT_EQ(message, "width:800 height:600 depth:0 freq:60"); }}};
    s.attach(h);
    // run returns the program's exit code. The Escape that the script sends after its last step
    // must give 0.
    EXPECT_EQ(h.run(shell::shell_main), 0);
    EXPECT_EQ(full_screen, 0);
}

// A 72 Hz desktop with a matching 32-bit mode makes the program open full screen, so F12 reports
// that mode's depth and rate.
TEST_F(FrameworkTest, F12InFullScreenReportsTheMode) {
    t::set_desktop_hertz(72);
    t::set_display_modes({{800, 600, 32, 72}});
    shell::Script s{{[] { t::push_key(rt::kKeyF12); },
                     [] { EXPECT_EQ(message, "width:800 height:600 depth:32 freq:72"); }}};
    s.attach(h);
    EXPECT_EQ(h.run(shell::shell_main), 0);
    EXPECT_EQ(full_screen, 1);
}

// The sequence checks that X keeps the same text when pressed again. Q, a window key with no code,
// and a button 2 press each clear the message, because shell_event empties it on every key and
// press.
TEST_F(FrameworkTest, XShowsTheAboutTextAgainAndAnyPressRemovesIt) {
    // The expected text is the name and version set by shell_main, followed by the suite address
    // macro.
    const std::string about = std::string("Shell 1.5 from ") + SUITE_WEB_ADDRESS;
    shell::Script s{{
        [] { t::push_key('X'); },
        [&] {
            EXPECT_EQ(message, about);
            EXPECT_EQ(about_text(), about);
            t::push_key('X');
        },
        [&] {
            EXPECT_EQ(message, about);
            t::push_key('Q');
        },
        [] {
            EXPECT_EQ(message, "");
            t::push_key('X');
        },
        [&] {
            EXPECT_EQ(message, about);
            t::push_window_key("AudioPlay");  // a key with no code of its own
        },
        [] {
            EXPECT_EQ(message, "");
            t::push_key('X');
        },
        [&] {
            EXPECT_EQ(message, about);
            t::push_click(700, 10, 2);
        },
        [] { EXPECT_EQ(message, ""); },
    }};
    s.attach(h);
    EXPECT_EQ(h.run(shell::shell_main), 0);
    EXPECT_EQ(t::window_title(), "Shell");
}

// F1 turns the key list on and X's message turns it off. Q then clears the message without
// bringing the list back, and H turns the list on again.
TEST_F(FrameworkTest, MessageHidesTheKeyListUntilF1) {
    shell::Script s{{
        [] { t::push_key(rt::kKeyF1); },
        [] {
            EXPECT_EQ(help_on, 1);
            t::push_key('X');
        },
        [] {
            EXPECT_EQ(help_on, 0);  // the message box won and switched the list off
            t::push_key('Q');
        },
        [] {
            EXPECT_EQ(message, "");
            EXPECT_EQ(help_on, 0);
            t::push_key('H');
        },
        [] { EXPECT_EQ(help_on, 1); },
    }};
    s.attach(h);
    EXPECT_EQ(h.run(shell::shell_main), 0);
}

TEST_F(FrameworkTest, F1DuringAMessageClearsItAndShowsTheList) {
    uint32_t list_pixel = 0;
    shell::Script s{{
        [] { t::push_key(rt::kKeyF12); },
        [] { t::push_key(rt::kKeyF1); },
        [&] {
            EXPECT_EQ(message, "");
            EXPECT_EQ(help_on, 1);
            // The key list's inner box lies over the screen's centre.
            list_pixel = rt::back_pixel(400, 300 - 30);
        },
    }};
    s.attach(h);
    EXPECT_EQ(h.run(shell::shell_main), 0);
    // The pixel is read inside the step and checked after the run. Any value other than opaque
    // black means the list box was drawn there.
    EXPECT_NE(list_pixel, 0xFF000000u);
}

TEST_F(FrameworkTest, EscapeEndsWithCodeZero) {
    // Step one's Escape must end the run before the callback of frame 2, so the second step fails
    // only if the program keeps going.
    shell::Script s{{[] { t::push_key(rt::kKeyEscape); }, [] { ADD_FAILURE() << "still running"; }}};
    s.attach(h);
    EXPECT_EQ(h.run(shell::shell_main), 0);
}

TEST_F(FrameworkTest, WindowCloseRequestEndsWithCodeZero) {
    // The close request pushed in step one must end the run with code 0 before the second step can
    // run.
    shell::Script s{{[] { t::push_close(); }, [] { ADD_FAILURE() << "still running"; }}};
    s.attach(h);
    EXPECT_EQ(h.run(shell::shell_main), 0);
}

// The run's code 0 has to come from the second end_if_close_requested, because end_program(3) is
// reached only if that call returns.
TEST_F(FrameworkTest, PendingCloseRequestEndsTheProgram) {
    EXPECT_EQ(h.run([] {
        init_imports();
        end_if_close_requested();  // none pending: goes on
        t::push_close();
        // Every queued event is polled away, including the close event itself, so the later call
        // must find the request elsewhere than in the queue.
        while (rt::poll_event().type != rt::EventType::None) {
        }
        end_if_close_requested();  // the request outlives the emptied queue
        ADD_FAILURE() << "not ended";
        rt::end_program(3);
    }),
              0);
}

namespace {

// modes_stay decides whether the 800 by 600 mode is still listed at the second toggle. The other
// fields are the expected depth and full_screen after it.
struct ToggleCase {
    const char* what;
    bool modes_stay;
    int depth_after_second;
    int full_screen_after_second;
};

}  // namespace

TEST_F(FrameworkTest, ToggleTwiceReturnsToFullScreenOnlyWhenTheModeIsThere) {
    for (const ToggleCase& c : {ToggleCase{"mode listed", true, 32, 1},
                                ToggleCase{"mode gone", false, 0, 0}}) {
        SCOPED_TRACE(c.what);
        t::set_desktop_hertz(60);
        t::set_display_modes({{800, 600, 32, 60}});
        h.run([&] {
            init_imports();
            // Forcing the rate to 60 and full screen makes the first toggle start from the 32-bit
            // mode at 60.
            desktop_hertz = 60;
            full_screen = 1;
            set_graphics_or_window();
            ASSERT_EQ(rt::graphics_depth(), 32);
            toggle_full_screen();
            EXPECT_EQ(full_screen, 0);
            EXPECT_EQ(rt::graphics_depth(), 0);
            EXPECT_EQ(rt::graphics_hertz(), 60);
            EXPECT_EQ(rt::graphics_width(), 800);
            // With every mode removed, the second toggle cannot return to full screen. The rows
            // expect graphics to stay open in a window with depth 0 and full_screen 0.
            if (!c.modes_stay) t::set_display_modes({});
            toggle_full_screen();
            EXPECT_EQ(full_screen, c.full_screen_after_second);
            EXPECT_TRUE(rt::graphics_open());
            EXPECT_EQ(rt::graphics_depth(), c.depth_after_second);
            EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);  // drawing state afresh
            EXPECT_EQ(rt::get_color(), (rt::Color{255, 255, 255}));
        });
    }
}

namespace {

// Which input the harness reports as held while interrupted() is asked.
enum class Held { None, Left, Right, Escape };

}  // namespace

TEST_F(FrameworkTest, InterruptedDrainsTheQueueOnlyWhileAButtonOrEscapeIsHeld) {
    struct Case {
        const char* what;
        Held held;
        int result;
    };
    for (const Case& c : {Case{"nothing held", Held::None, 0}, Case{"left held", Held::Left, 1},
                          Case{"right held", Held::Right, 1}, Case{"escape held", Held::Escape, 1}}) {
        SCOPED_TRACE(c.what);
        h.run([&] {
            init_imports();
            set_graphics_or_window();
            t::push_key('A');
            t::push_mouse_move(10, 10);
            t::push_key(rt::kKeyEscape);  // a press that has come and gone is not held
            if (c.held == Held::Left) t::set_mouse_held(1, true);
            if (c.held == Held::Right) t::set_mouse_held(2, true);
            if (c.held == Held::Escape) t::set_key_held(rt::kKeyEscape, true);
            // before counts the three queued events. interrupted() must leave all of them when it
            // returns 0, and empty the queue when it returns 1.
            const int before = t::pending_events();
            EXPECT_EQ(interrupted(), c.result);
            EXPECT_EQ(t::pending_events(), c.result == 1 ? 0 : before);
            // Releasing every held input and draining the queue keeps this case's state from
            // carrying into the next case's run.
            t::set_mouse_held(1, false);
            t::set_mouse_held(2, false);
            t::set_key_held(rt::kKeyEscape, false);
            while (rt::poll_event().type != rt::EventType::None) {
            }
        });
    }
}

// Each run finds the globals at their initial values, whatever the run before left in them.
TEST_F(FrameworkTest, StartRoutineSetsTheGlobalsToTheirInitialValuesInEveryRun) {
    // The first run moves most globals away from their initial values. With no modes listed, it
    // ends in a window at rate 75.
    t::set_desktop_hertz(75);
    t::set_display_modes({});
    h.run([] {
        init_imports();
        set_title_and_version("Shell", "1.5");
        load_message_font();
        load_buttons(true);
        set_graphics_or_window();
        load_pointer();
        start_timer();
        make_button("a", "a", 10, 10, 1, 0);
        message = caption = "left over";
        help_on = 1;
        help_lines = {"left over"};
        ASSERT_EQ(desktop_hertz, 75);
        ASSERT_EQ(full_screen, 0);
    });
    // The rate is set to 0 between runs. Unlike a second init_imports within one run, a new run
    // reads the rate afresh.
    t::set_desktop_hertz(0);
    h.run([] {
        init_imports();
        EXPECT_EQ(desktop_hertz, 0);
        EXPECT_EQ(version, "1.0");
        EXPECT_EQ(message, "");
        EXPECT_EQ(caption, "");
        EXPECT_EQ(help_on, 0);
        EXPECT_TRUE(help_lines.empty());
        EXPECT_EQ(img_pointer, nullptr);
        EXPECT_EQ(message_font, nullptr);
        EXPECT_EQ(timer, nullptr);
        // full_screen is back at 1 even though the previous run ended in a window.
        EXPECT_EQ(full_screen, 1);
        EXPECT_TRUE(button_list.empty());
        // The three button fonts and six button images that load_buttons(true) filled in the first
        // run must be null again, along with screen_copy.
        for (const rt::FontRef& f : {button_font, button50_font, button30_font}) EXPECT_EQ(f, nullptr);
        for (const rt::ImageRef& img : {img_button, img_button_right, img_button50, img_button50_right,
                                        img_button30, img_button30_right, screen_copy}) {
            EXPECT_EQ(img, nullptr);
        }
    });
}
