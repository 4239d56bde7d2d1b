// The harness itself: exit codes, the frame callback and its limit, waits on the virtual clock.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "rt.h"
#include "rt_test.h"

namespace {

using rt::test::Harness;
using rt::test::HarnessError;

// run gives 0 when the body returns normally.
TEST(Harness, BodyThatReturnsGivesZero) {
    Harness h;
    EXPECT_EQ(h.run([] {}), 0);
}

// wait_key passes over the mouse press and returns Escape. end_program then leaves the body, and
// run returns the code given, 7.
TEST(Harness, EndProgramFromInsideWaitKeyGivesItsCode) {
    Harness h;
    rt::test::push_mouse_down(1);  // not a key: the wait goes on
    rt::test::push_key(rt::kKeyEscape);
    int code = h.run([] {
        int key = rt::wait_key();
        rt::end_program(key == rt::kKeyEscape ? 7 : 1);
    });
    EXPECT_EQ(code, 7);
}

TEST(Harness, EndProgramFromFrameCallbackEndsTheLoop) {
    Harness h;
    // on_frame gets the frame number. The key pushed during the third flip is what the wait after
    // that flip returns, so the loop ends after three frames with code 'Q'.
    h.on_frame = [](int n) {
        if (n == 3) rt::test::push_key('Q');
    };
    int frames = 0;
    int code = h.run([&] {
        auto timer = rt::create_timer(50);
        for (;;) {
            rt::flip();
            ++frames;
            rt::Event e = rt::wait_event();
            if (e.type == rt::EventType::KeyDown) rt::end_program(e.data);
        }
    });
    EXPECT_EQ(code, 'Q');
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(rt::test::frames_shown(), 3);
}

// end_program called from the callback during the second flip ends the run with code 4. That frame
// still counts as shown.
TEST(Harness, EndProgramFromTheFrameCallbackGivesItsCode) {
    Harness h;
    h.on_frame = [](int n) {
        if (n == 2) rt::end_program(4);
    };
    EXPECT_EQ(h.run([] {
        for (;;) rt::flip();
    }),
              4);
    EXPECT_EQ(rt::test::frames_shown(), 2);
}

TEST(Harness, EndProgramFromInsideADelayedLoopGivesItsCode) {
    Harness h;
    // During the first flip the callback queues a close. The delay then adds a tick behind it, so
    // wait_event returns AppTerminate first.
    h.on_frame = [](int) { rt::test::push_close(); };
    int code = h.run([] {
        auto timer = rt::create_timer(50);
        for (;;) {
            rt::flip();
            rt::delay(500);
            if (rt::wait_event().type == rt::EventType::AppTerminate) rt::end_program(9);
        }
    });
    EXPECT_EQ(code, 9);
}

TEST(Harness, LoopPastFrameLimitFailsInsteadOfHanging) {
    Harness h;
    // The limit frame still runs the callback, with n equal to 20, and the harness then throws
    // rather than letting the loop go on.
    h.frame_limit = 20;
    int seen = 0;
    h.on_frame = [&](int n) { seen = n; };
    EXPECT_THROW(h.run([] {
        for (;;) rt::flip();
    }),
                 HarnessError);
    EXPECT_EQ(seen, 20);
}

TEST(Harness, WaitingWithNoInputAndNoTimerFails) {
    Harness h;
    // With no input and no timer nothing can ever arrive, so the wait throws.
    EXPECT_THROW(h.run([] { rt::wait_event(); }), HarnessError);
}

TEST(Harness, WaitKeyWithNoInputFails) {
    Harness h;
    EXPECT_THROW(h.run([] { rt::wait_key(); }), HarnessError);
}

TEST(Harness, WaitingForeverOnTicksWithNoFrameFails) {
    Harness h;
    // Ticks keep coming, but no frame is shown. The harness throws only once the virtual clock has
    // reached at least 10*60*1000 = 600,000 ms.
    EXPECT_THROW(h.run([] {
        auto timer = rt::create_timer(50);
        rt::flip();
        for (;;) rt::wait_event();
    }),
                 HarnessError);
    EXPECT_GE(rt::test::now(), 10 * 60 * 1000);
}

TEST(Harness, AskingForInputForeverWithNoFrameFails) {
    Harness h;
    EXPECT_THROW(h.run([] {
        // A busy loop that asks for input but never shows a frame also throws.
        for (;;) rt::key_hit(rt::kKeyEscape);
    }),
                 HarnessError);
}

TEST(Harness, ArgumentsReachTheProgram) {
    Harness h;
    std::vector<std::string> seen;
    // The list given as run's second argument reaches rt::args unchanged when it is valid UTF-8.
    h.run([&] { seen = rt::args(); }, {"caf\xc3\xa9", "two words"});
    EXPECT_EQ(seen, (std::vector<std::string>{"caf\xc3\xa9", "two words"}));
}

TEST(Harness, ArgumentsThatAreNotUtf8AreTakenAsLatin1) {
    Harness h;
    std::vector<std::string> seen;
    // Each argument is judged on its own. Invalid bytes are read as Latin-1 and re-encoded: 0xE9
    // becomes C3 A9, and a lone 0xC3 becomes C3 83, while "ok" is untouched.
    h.run([&] { seen = rt::args(); }, {"caf\xe9", "\xc3", "ok"});
    EXPECT_EQ(seen, (std::vector<std::string>{"caf\xc3\xa9", "\xc3\x83", "ok"}));
}

TEST(Harness, FixtureFolderIsTheCurrentAndTheProgramsFolder) {
    std::string dir;
    {
        // dir() ends in '/'. Relative paths resolve inside it, and it is app_dir during the run.
        // The folder is gone once the harness is destroyed.
        Harness h;
        dir = h.dir();
        ASSERT_EQ(dir.back(), '/');
        h.write_file("text/a.txt", "x\n");
        EXPECT_EQ(rt::file_type("text/a.txt"), rt::FileType::File);
        h.run([&] { EXPECT_EQ(rt::app_dir(), dir); });
    }
    EXPECT_EQ(rt::file_type(dir), rt::FileType::None);
}

TEST(Harness, CopiesFilesAndFoldersOfTheDefaultData) {
    // copy_data copies a single file or a whole folder from data_dir into the fixture folder, and
    // it throws for a path that data_dir lacks.
    Harness h;
    ASSERT_EQ(Harness::data_dir().back(), '/');
    h.copy_data("fonts/Tahoma.ttf");
    EXPECT_EQ(rt::file_type("fonts/Tahoma.ttf"), rt::FileType::File);
    h.copy_data("sounds");
    EXPECT_TRUE(rt::can_open("sounds/click.wav"));
    EXPECT_THROW(h.copy_data("no/such/file"), HarnessError);
}

TEST(Harness, RecordsStartEmptyAndSoundsArePerPlay) {
    // Every record starts empty and the clock starts at 0. Each play_sound appends its path, so
    // two plays of one sound give two entries.
    Harness h;
    EXPECT_EQ(rt::test::frames_shown(), 0);
    EXPECT_TRUE(rt::test::sounds_played().empty());
    EXPECT_EQ(rt::test::now(), 0);
    h.copy_data("sounds/click.wav");
    h.run([] {
        auto click = rt::load_sound("sounds/click.wav");
        rt::play_sound(click);
        rt::play_sound(click);
    });
    EXPECT_EQ(rt::test::sounds_played(),
              (std::vector<std::string>{"sounds/click.wav", "sounds/click.wav"}));
}

TEST(Harness, ShowsTheBackBufferAndTitleAtEachFrame) {
    Harness h;
    std::vector<uint32_t> pixels;
    std::string title;
    // The buffer is read inside the callback, during the flip. The clear colour 10,20,30 reads
    // back as 0xFF0A141E: alpha FF, then 0x0A, 0x14, 0x1E.
    h.on_frame = [&](int) {
        pixels = rt::test::back_buffer();
        title = rt::test::window_title();
        EXPECT_TRUE(rt::test::save_back_buffer("shot.png"));
    };
    h.run([] {
        rt::set_app_title("Pairs");
        ASSERT_TRUE(rt::open_graphics(64, 48, 0, 60));
        rt::set_cls_color(10, 20, 30);
        rt::cls();
        rt::flip();
    });
    ASSERT_EQ(pixels.size(), 64u * 48u);
    EXPECT_EQ(pixels[0], 0xFF0A141Eu);
    EXPECT_EQ(pixels.back(), 0xFF0A141Eu);
    EXPECT_EQ(title, "Pairs");
    EXPECT_EQ(rt::file_type("shot.png"), rt::FileType::File);
    EXPECT_TRUE(rt::test::back_buffer().empty());  // the layer is shut down after the run
}

TEST(Harness, InjectedDisplayIsWhatTheLayerReports) {
    Harness h;
    // In each injected mode the width comes first and the hertz last. desktop_hertz reports the
    // injected value.
    rt::test::set_display_modes({{800, 600, 16, 0}, {1024, 768, 32, 75}});
    rt::test::set_desktop_hertz(75);
    h.run([] {
        auto modes = rt::graphics_modes();
        ASSERT_EQ(modes.size(), 2u);
        EXPECT_EQ(modes[1].width, 1024);
        EXPECT_EQ(modes[1].hertz, 75);
        EXPECT_EQ(rt::desktop_hertz(), 75);
    });
}

// Whatever one harness's run leaves in the layer, the next harness starts without it.
TEST(Harness, EachHarnessStartsFromACleanLayer) {
    // The first run changes every kind of layer state: display modes, date, title, blend, colour,
    // mask, mouse, queued input and scripted random numbers. The second run checks each one is
    // back at its default. A higher init_count shows that init ran again.
    const std::vector<rt::GraphicsMode> injected = {{640, 480, 16, 75}};
    int first_start = 0;
    {
        Harness h;
        rt::test::set_display_modes(injected);
        rt::test::set_desktop_hertz(75);
        rt::test::set_date_time(2030, 1, 1, 0, 0, 0);
        h.run([&] {
            first_start = rt::init_count();
            rt::set_app_title("First");
            rt::open_graphics(800, 600, 0, 60);
            rt::set_blend(rt::Blend::Alpha);
            rt::set_color(1, 2, 3);
            rt::set_mask_color(255, 0, 255);
            rt::test::set_mouse(30, 40);
            rt::test::push_key('A');
            rt::test::script_random({5, 6});
        });
    }
    Harness h;
    h.run([&] {
        EXPECT_GT(rt::init_count(), first_start);
        EXPECT_EQ(rt::app_title(), "");
        const std::vector<rt::GraphicsMode> modes = rt::graphics_modes();  // the driver's own
        EXPECT_TRUE(modes.empty() || modes[0].width != 640) << modes[0].width;
        EXPECT_NE(rt::desktop_hertz(), 75);
        EXPECT_NE(rt::current_date(), "01 Jan 2030");
        EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);
        EXPECT_EQ(rt::get_color().r, 255);
        EXPECT_EQ(rt::mouse_x(), 0);
        EXPECT_EQ(rt::test::pending_events(), 0);
        EXPECT_EQ(rt::test::frames_shown(), 0);
        rt::seed_rnd(7);
        std::mt19937 reference(7);
        EXPECT_EQ(rt::rnd(0, 99), static_cast<int>(reference() % 100));  // no script left
        // Black is the mask colour again: a black pixel is transparent, a magenta one is not.
        rt::PixmapRef pm = rt::create_pixmap(2, 1);
        rt::write_pixel(pm, 0, 0, 0xFF000000u);
        rt::write_pixel(pm, 1, 0, 0xFFFF00FFu);
        rt::ImageRef img = rt::image_from_pixmap(pm, rt::kMasked);
        EXPECT_EQ(rt::image_pixel(img, 0, 0) >> 24, 0u);
        EXPECT_EQ(rt::image_pixel(img, 1, 0) >> 24, 0xFFu);
    });
}

}  // namespace
