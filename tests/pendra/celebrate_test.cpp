// The picture jigsaw's completion: a whole puzzle played by clicks, the celebration with its music
// and glide, the solve keys, the interrupted glide and the end buttons.
#include "jigsaw_fixture.h"

namespace {

using namespace jigsaw_test;

constexpr const char* kMusic = "sounds/music.ogg";

// Puts every piece but the last at its home, joined as group 1; the last piece is carried to its
// home and dropped there by the caller.
void all_but_last_home() {
    for (int k = 1; k < n_pieces; ++k) {
        put_near_home(k, 0, 0);
        pieces[k].gp = 1;
    }
    group_count = 1;
}

TEST_F(Jigsaw, WholePuzzlePlayedByClicksFromTheChooserToTheEndButtons) {
    write_puzzle("alpha", 2, 2);
    write_puzzle("beta", 1, 2);
    // Each step runs at one frame of the loop with an empty queue.
    std::vector<std::function<void()>> steps;
    auto drop = [&](int k, int dx) {
        steps.push_back([k] { rt::test::push_click(pieces[k].x, pieces[k].y); });
        steps.push_back([k, dx] { rt::test::push_mouse_move(pieces[k].x0 + dx, pieces[k].y0); });
        steps.push_back([k, dx] { rt::test::push_click(pieces[k].x0 + dx, pieces[k].y0); });
    };
    int frames_at_last_drop = 0, frame_of_music = 0;
    int frame_now = 0;
    drop(1, 0);
    drop(2, 30);  // joins piece 1 from 30 pixels away and snaps
    drop(3, -20);
    drop(4, 8);   // the last join
    steps.push_back([&] { frames_at_last_drop = frame_now; });
    size_t next = 0;
    h.on_frame = [&](int frame) {
        frame_now = frame;
        if (frame_of_music == 0 && count_sounds(kMusic) > 0) frame_of_music = frame;
        if (rt::test::pending_events() != 0) return;
        if (n_pieces == 0) {  // still in the start-up: frame 2 is the chooser's grid
            if (frame == 2) rt::test::push_click(114 + 10, 86 + 10);  // "alpha"
            return;
        }
        if (next < steps.size()) {
            steps[next++]();
        } else if (won == 1) {
            rt::test::push_key(rt::kKeyEscape);
            rt::test::push_key(rt::kKeyEscape);
        }
    };
    const int code = h.run(pendra_main);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(jigsaw_name, "alpha");
    EXPECT_EQ(several_jigsaws, 1);
    EXPECT_EQ(won, 1);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(pieces[k].x, pieces[k].x0) << k;
        EXPECT_EQ(pieces[k].y, pieces[k].y0) << k;
        EXPECT_EQ(pieces[k].gp, 1) << k;
    }
    EXPECT_EQ(count_sounds(kMusic), 1);
    // The music waits for the last join's sparkle to run its forty frames.
    EXPECT_GE(frame_of_music - frames_at_last_drop, 38);
    EXPECT_EQ(btn_gold.visible, 1);
    EXPECT_EQ(btn_blue.visible, 1);
    EXPECT_EQ(btn_green.visible, 1);  // two puzzles were found
    // Eight presses, and one click for each fitting pair (the last drop fits two).
    EXPECT_EQ(count_sounds("sounds/click.wav"), 8 + 4);
}

TEST_F(Jigsaw, CelebrationWaitsForTheSparklesThenShufflesAndGlidesHome) {
    write_puzzle("small", 2, 2);
    start([] {
        all_but_last_home();
        carry(4, pieces[4].x0 + 3, pieces[4].y0 - 2);
        ASSERT_EQ(puzzle_solved(), 1);
        ASSERT_FALSE(celebration_due());  // the sparkles of the join still run
        for (int i = 0; i < 40; ++i) draw_jigsaw();
        ASSERT_FALSE(celebration_due());  // forty frames drawn; removed at the next
        draw_jigsaw();
        ASSERT_TRUE(celebration_due());
        const int frames_before = rt::test::frames_shown();
        run_celebration();
        const int glide_frames = rt::test::frames_shown() - frames_before;
        EXPECT_GE(glide_frames, 150);  // a glide of about 200 frames
        EXPECT_LE(glide_frames, 202);
        EXPECT_EQ(won, 1);
        EXPECT_EQ(count_sounds(kMusic), 1);
        EXPECT_TRUE(rt::channel_playing(music_channel));
        EXPECT_EQ(btn_green.visible, 0);  // one puzzle only
        EXPECT_EQ(btn_gold.visible, 1);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(pieces[k].x, pieces[k].x0);
        draw_jigsaw();
        EXPECT_NE(rt::back_pixel(512 - 287, 384), 0xFF00004Du);  // the frame around the picture
    });
}

TEST_F(Jigsaw, GlideStepsEveryPieceFromItsPlaceToItsHome) {
    write_puzzle("small", 1, 2);
    start([] {
        pieces[1].x = pieces[1].x0 + 200;
        pieces[1].y = pieces[1].y0;
        pieces[2].x = pieces[2].x0 + 50;
        pieces[2].y = pieces[2].y0 - 100;
        const int t0 = rt::millisecs();
        const int frames_before = rt::test::frames_shown();
        tween_pieces_home();
        EXPECT_EQ(rt::test::frames_shown() - frames_before, 201);  // 200 steps and one more
        EXPECT_GE(rt::millisecs() - t0, 201 * 21);                 // each frame more than 20 ms
        EXPECT_EQ(pieces[1].x, pieces[1].x0);
        EXPECT_EQ(pieces[2].y, pieces[2].y0);
        EXPECT_EQ(anims[1].anim, 0);
        EXPECT_FLOAT_EQ(anims[1].dx, -1.0f);
    });
}

TEST_F(Jigsaw, GlideToHomesFarOffTheScreenEndsAtTheHomes) {
    // Homes a million pixels away: the steps add up with rounding errors larger than a pixel,
    // so a piece never comes within one pixel of its home on its way.
    write_puzzle("far", 1, 2);
    h.write_file("jigsaw/far/pieces.txt", "1\n2\n0\n0\n1000000\n-700000\n1000080\n-700000\n");
    start([] {
        const int frames_before = rt::test::frames_shown();
        tween_pieces_home();
        EXPECT_LE(rt::test::frames_shown() - frames_before, 202);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(pieces[k].x, pieces[k].x0) << k;
            EXPECT_EQ(pieces[k].y, pieces[k].y0) << k;
            EXPECT_EQ(anims[k].anim, 0) << k;
        }
    });
}

TEST(JigsawGlide, HeldButtonOrEscapeCutsTheGlideShortAndStopsTheMusic) {
    for (const int held : {1, 2, int(rt::kKeyEscape)}) {
        rt::test::Harness h2;
        copy_program_data(h2);
        write_puzzle(h2, "small", 2, 2);
        int frames_in_glide = 0;
        h2.on_frame = [&](int) {
            if (won == 0 && rt::channel_playing(music_channel)) {
                if (++frames_in_glide == 10) {
                    if (held == rt::kKeyEscape) {
                        rt::test::set_key_held(held, true);
                    } else {
                        rt::test::set_mouse_held(held, true);
                    }
                }
            }
        };
        h2.run([&] {
            jigsaw_start_up();
            all_but_last_home();
            put_near_home(4, 0, 0);
            pieces[4].gp = 1;
            run_celebration();
            EXPECT_FALSE(rt::channel_playing(music_channel)) << held;
            EXPECT_LE(frames_in_glide, 11) << held;
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(pieces[k].x, pieces[k].x0) << held;
            EXPECT_EQ(puzzle_solved(), 1);
            EXPECT_EQ(btn_gold.visible, 1);
            EXPECT_EQ(won, 1);
        });
    }
}

TEST_F(Jigsaw, ThreeSevensSolveAndTheNextPassCelebrates) {
    write_puzzle("small", 2, 2);
    start([] {
        jigsaw_key('7');
        jigsaw_key('7');
        jigsaw_key('X');  // breaks the row
        jigsaw_key('7');
        jigsaw_key('7');
        jigsaw_after_event();
        EXPECT_EQ(puzzle_solved(), 0);
        jigsaw_key('7');
        EXPECT_EQ(sevens, 3);
        jigsaw_after_event();
        EXPECT_EQ(sevens, 0);
        EXPECT_EQ(puzzle_solved(), 1);
        EXPECT_EQ(count_sounds(kMusic), 0);
        ASSERT_TRUE(celebration_due());
        run_celebration();
        EXPECT_EQ(count_sounds(kMusic), 1);
        // After the celebration three 7s glide home again and start nothing new.
        for (int i = 0; i < 3; ++i) jigsaw_key('7');
        jigsaw_after_event();
        EXPECT_FALSE(celebration_due());
    });
}

TEST_F(Jigsaw, NineAndGoldCelebrateAgainWithoutRestartingPlayingMusic) {
    write_puzzle("small", 2, 2);
    start([] {
        place_all_home();
        run_celebration();
        ASSERT_EQ(count_sounds(kMusic), 1);
        jigsaw_key('9');
        EXPECT_EQ(won, 0);
        run_celebration();
        EXPECT_EQ(count_sounds(kMusic), 1);  // still playing: goes on
        stop_music();
        click_at(btn_gold.x + 50, btn_gold.y + 50);
        EXPECT_EQ(won, 0);
        run_celebration();
        EXPECT_EQ(count_sounds(kMusic), 2);  // ended: starts again from the beginning
    });
}

TEST_F(Jigsaw, EndButtonsLieInTheCornersAndAct) {
    write_puzzle("alpha", 2, 2);
    write_puzzle("beta", 2, 2);
    h.on_frame = [](int frame) {
        if (frame == 2) rt::test::push_click(114 + 10, 86 + 10);  // chooser: "alpha"
    };
    start([this] {
        const int s = rt::image_width(btn_gold.img);
        EXPECT_EQ(btn_gold.x, 1024 - s - 10);
        EXPECT_EQ(btn_gold.y, 768 - s - 10);
        EXPECT_EQ(btn_green.x, 1024 - s - 10);
        EXPECT_EQ(btn_green.y, 10);
        EXPECT_EQ(btn_blue.x, 10);
        EXPECT_EQ(btn_blue.y, 768 - s - 10);
        place_all_home();
        run_celebration();
        ASSERT_EQ(btn_green.visible, 1);
        // Blue: the same puzzle again, the music stopped.
        click_at(btn_blue.x + s / 2, btn_blue.y + s / 2);
        EXPECT_FALSE(rt::channel_playing(music_channel));
        EXPECT_EQ(puzzle_solved(), 0);
        EXPECT_EQ(btn_gold.visible + btn_green.visible + btn_blue.visible, 0);
        EXPECT_EQ(won, 0);
        // Green: the chooser again; "beta" is chosen and loaded.
        place_all_home();
        run_celebration();
        h.on_frame = [](int) {
            if (rt::test::pending_events() == 0) rt::test::push_click(114 + 266 + 10, 86 + 10);
        };
        click_at(btn_green.x + s / 2, btn_green.y + s / 2);
        EXPECT_EQ(jigsaw_name, "beta");
        EXPECT_EQ(jigsaw_path, "jigsaw/beta");
        EXPECT_EQ(puzzle_solved(), 0);
    });
}

TEST_F(Jigsaw, NewPictureKeyWithOnePuzzleReloadsNothing) {
    write_puzzle("small", 2, 2);
    start([] {
        put_near_home(1, 0, 0);
        pieces[1].gp = pieces[2].gp = 1;
        jigsaw_key('N');
        EXPECT_EQ(pieces[1].gp, 1);  // the puzzle keeps its state
        EXPECT_EQ(jigsaw_name, "small");
    });
}

TEST_F(Jigsaw, MissingMusicCelebratesWithoutIt) {
    write_puzzle("small", 2, 2);
    std::remove((h.dir() + "sounds/music.ogg").c_str());
    start([] {
        place_all_home();
        run_celebration();
        EXPECT_EQ(won, 1);
        EXPECT_EQ(btn_gold.visible, 1);
        EXPECT_EQ(count_sounds(kMusic), 0);
        jigsaw_key('R');  // stopping music that never played
        EXPECT_EQ(puzzle_solved(), 0);
    });
}

TEST_F(Jigsaw, ChoosersExitButtonEndsTheProgram) {
    write_puzzle("alpha", 2, 2);
    write_puzzle("beta", 2, 2);
    h.on_frame = [](int) {
        if (rt::test::pending_events() == 0) rt::test::push_click(20, 20);
    };
    bool loaded = false;
    const int code = h.run([&] {
        jigsaw_start_up();
        loaded = true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(loaded);
    EXPECT_GE(count_sounds("sounds/click.wav"), 1);
}

TEST_F(Jigsaw, WindowCloseEndsTheLoop) {
    write_puzzle("small", 2, 2);
    h.on_frame = [](int frame) {
        if (frame == 3) rt::test::push_close();
    };
    EXPECT_EQ(h.run(pendra_main), 0);
}

}  // namespace

namespace {

using namespace jigsaw_test;

TEST(JigsawChooser, GridStandsOnItsBackgroundCentredOnTheScreen) {
    for (const bool with_background : {true, false}) {
        rt::test::Harness h;
        copy_program_data(h);
        write_puzzle(h, "alpha", 2, 2);
        write_puzzle(h, "beta", 2, 2);
        if (!with_background) std::remove((h.dir() + "images/bgd.jpg").c_str());
        uint32_t thumb = 0, left_of_grid = 0, background = 1;
        h.on_frame = [&](int frame) {
            if (frame != 2) return;
            thumb = rt::back_pixel(114, 86);
            left_of_grid = rt::back_pixel(113, 300);
            rt::test::push_click(114 + 266 + 1, 86);
        };
        h.run([&] {
            jigsaw_start_up();
            if (with_background) {
                rt::ImageRef bgd = rt::load_image("images/bgd.jpg", 0);
                background = rt::image_pixel(bgd, 113, 300);
            } else {
                background = 0xFF000000u;
            }
        });
        EXPECT_EQ(thumb, 0xFF336699u) << with_background;
        EXPECT_EQ(left_of_grid, background) << with_background;
        EXPECT_EQ(jigsaw_name, "beta");
        EXPECT_EQ(several_jigsaws, 1);
    }
}

}  // namespace
