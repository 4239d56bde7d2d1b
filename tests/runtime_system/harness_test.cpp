// The harness itself: exit codes, the frame callback and its limit, waits on the virtual clock.
#include <gtest/gtest.h>

#include "rt.h"
#include "rt_test.h"

namespace {

using rt::test::Harness;
using rt::test::HarnessError;

TEST(Harness, BodyThatReturnsGivesZero) {
    Harness h;
    EXPECT_EQ(h.run([] {}), 0);
}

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
    EXPECT_THROW(h.run([] { rt::wait_event(); }), HarnessError);
}

TEST(Harness, WaitKeyWithNoInputFails) {
    Harness h;
    EXPECT_THROW(h.run([] { rt::wait_key(); }), HarnessError);
}

TEST(Harness, ArgumentsReachTheProgram) {
    Harness h;
    std::vector<std::string> seen;
    h.run([&] { seen = rt::args(); }, {"caf\xc3\xa9", "two words"});
    EXPECT_EQ(seen, (std::vector<std::string>{"caf\xc3\xa9", "two words"}));
}

TEST(Harness, FixtureFolderIsTheCurrentAndTheProgramsFolder) {
    std::string dir;
    {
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
    Harness h;
    ASSERT_EQ(Harness::data_dir().back(), '/');
    h.copy_data("fonts/Tahoma.ttf");
    EXPECT_EQ(rt::file_type("fonts/Tahoma.ttf"), rt::FileType::File);
    h.copy_data("sounds");
    EXPECT_TRUE(rt::can_open("sounds/click.wav"));
    EXPECT_THROW(h.copy_data("no/such/file"), HarnessError);
}

TEST(Harness, RecordsStartEmptyAndSoundsArePerPlay) {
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

}  // namespace
