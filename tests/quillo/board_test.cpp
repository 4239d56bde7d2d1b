// The letters jigsaw's board: the two layouts, reading a round from the piece list, the drawing
// of ghosts, letters, template and frame, and the flight home.
#include "letters_fixture.h"

namespace {

using namespace letters_test;

// ---------------------------------------------------------------------------------------------
// Layout and the piece list

TEST_F(Letters, StartUpLaysOutTheRightHandedBoardAndReadsTheHomes) {
    start([] {
        EXPECT_EQ(picture_name, "one");
        EXPECT_EQ(picture_path, "images/tavi_AL/one");
        EXPECT_EQ(board_x, 10);
        EXPECT_EQ(board_y, 10);
        EXPECT_EQ(target_x, 640);
        EXPECT_EQ(target_y, 480);
        EXPECT_EQ(clear_colour, (rt::Color{128, 255, 255}));
        for (int k = 1; k <= 12; ++k) {
            EXPECT_EQ(pieces[k].lx, 771) << k;
            EXPECT_EQ(pieces[k].ly, 25 + 49 * (k - 1)) << k;
            EXPECT_EQ(pieces[k].x, 10 + home_dx(k)) << k;
            EXPECT_EQ(pieces[k].y, 10 + home_dy(k)) << k;
            EXPECT_EQ(pieces[k].done, 0) << k;
            ASSERT_TRUE(pieces[k].img) << k;
            EXPECT_EQ(rt::image_handle_x(pieces[k].img), 64.0) << k;
        }
        EXPECT_GE(target, 1);
        EXPECT_LE(target, 12);
        EXPECT_EQ(placed, 0);
        EXPECT_EQ(letters_on, 1);
        EXPECT_EQ(left_handed, 0);
        EXPECT_EQ(help_lines, (std::vector<std::string>{"A - letters ON/OFF", "L - Left-handed ON/OFF",
                                                        "N - New picture", "R - Reshuffle"}));
        EXPECT_EQ(button_active("new"), 0);
    });
}

TEST_F(Letters, PiecesLoadAsPngWhenPieceOneIsNoBmp) {
    write_picture(h, "one", ".png");
    h.run([] {
        letters_start_up();
        for (int k = 1; k <= 12; ++k) EXPECT_TRUE(pieces[k].img) << k;
        EXPECT_EQ(rt::image_pixel(pieces[5].img, 64, 64), piece_colour(5));
    });
}

struct list_case {
    const char* what;
    std::string text;
    int x1, y1, x12, y12;  // offsets read for pieces 1 and 12
};

TEST(LettersPieceList, OnlyTheTwelvePairsAfterFourLinesAreRead) {
    const list_case cases[] = {
        {"the counts are ignored", piece_list_text("9\n9\n5\n5\n"), 64, 64, 448, 320},
        {"a short list reads zeros", "3\n4\n0\n0\n  42 px\n-7\n", 42, -7, 0, 0},
        {"lines after the pairs are ignored", piece_list_text() + "1\n2\n3\n", 64, 64, 448, 320},
        {"huge numbers are held", "3\n4\n0\n0\n99999999999\n-99999999999\n", 4096, -4096, 0, 0},
    };
    for (const list_case& c : cases) {
        rt::test::Harness h;
        copy_framework_data(h);
        write_picture(h, "one");
        h.write_file(picture_dir("one") + "pieces.txt", c.text);
        h.run([&] {
            letters_start_up();
            EXPECT_EQ(pieces[1].x, 10 + c.x1) << c.what;
            EXPECT_EQ(pieces[1].y, 10 + c.y1) << c.what;
            EXPECT_EQ(pieces[12].x, 10 + c.x12) << c.what;
            EXPECT_EQ(pieces[12].y, 10 + c.y12) << c.what;
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(Letters, GhostsAreFaintAndTheTargetWaitsWithItsShadow) {
    start([] {
        rt::test::script_random({4});
        new_round();
        rt::test::set_mouse(400, 590);
        draw_letters_jigsaw();
        // Piece 2's ghost: its colour at 0.2 over the grey board, away from its letter.
        const int gx = pieces[2].x - 40, gy = pieces[2].y + 40;
        EXPECT_TRUE(near(rt::back_pixel(gx, gy), mix(piece_colour(2), kBoardGrey, 0.2)))
            << std::hex << rt::back_pixel(gx, gy);
        // The ghost's black margin is not drawn.
        EXPECT_EQ(rt::back_pixel(pieces[2].x - 60, pieces[2].y + 30), kBoardGrey);
        // The template's line.
        EXPECT_EQ(rt::back_pixel(pieces[2].x - 40, 10 + 128), 0xFFFFFFFFu);
        // The frame: 1 white pixel inside, 5 black and 1 white outside.
        EXPECT_EQ(rt::back_pixel(10, 200), 0xFFFFFFFFu);
        for (int x = 5; x <= 9; ++x) EXPECT_EQ(rt::back_pixel(x, 200), 0xFF000000u) << x;
        EXPECT_EQ(rt::back_pixel(4, 200), 0xFFFFFFFFu);
        EXPECT_EQ(rt::back_pixel(3, 200), 0xFF80FFFFu);
        EXPECT_EQ(rt::back_pixel(522, 200), 0xFF000000u);
        // The target (piece 4) at the target spot, and its shadow 10 pixels right and down.
        EXPECT_EQ(rt::back_pixel(640 - 40, 480 - 40), piece_colour(4));
        // The shadow is the piece tinted by (8, 8, 8) at 0.4 over the background.
        const uint32_t c4 = piece_colour(4);
        const uint32_t tinted = 0xFF000000u | ((((c4 >> 16) & 0xFF) * 8 / 255) << 16) |
                                ((((c4 >> 8) & 0xFF) * 8 / 255) << 8) | ((c4 & 0xFF) * 8 / 255);
        EXPECT_TRUE(near(rt::back_pixel(640 + 50, 480 + 60), mix(tinted, 0xFF80FFFFu, 0.4)))
            << std::hex << rt::back_pixel(690, 540);
    });
}

TEST_F(Letters, WrongLettersTurnRedAndWithLettersOffTheirGhostsDo) {
    start([] {
        rt::test::script_random({4});
        new_round();
        click_letter(7);
        rt::test::set_mouse(400, 590);
        draw_letters_jigsaw();
        // Piece 7's letter in the tray is red, piece 8's pale yellow: look for the colours.
        auto has = [](int k, uint32_t colour) {
            for (int dy = -20; dy <= 20; ++dy)
                for (int dx = -17; dx <= 17; ++dx)
                    if (rt::back_pixel(pieces[k].lx + dx, pieces[k].ly + dy) == colour) return true;
            return false;
        };
        EXPECT_TRUE(has(7, 0xFFFF0000u));
        EXPECT_FALSE(has(8, 0xFFFF0000u));
        EXPECT_TRUE(has(8, 0xFFFFFFC0u));
        // The pointer near a letter (less than 18 and 21 away) turns it green; 18 away does not.
        rt::test::set_mouse(pieces[8].lx + 17, pieces[8].ly);
        draw_letters_jigsaw();
        EXPECT_TRUE(has(8, 0xFF00FF00u));
        rt::test::set_mouse(pieces[8].lx + 18, pieces[8].ly);
        draw_letters_jigsaw();
        EXPECT_FALSE(has(8, 0xFF00FF00u));

        letters_key('A');
        draw_letters_jigsaw();
        EXPECT_FALSE(has(7, 0xFFFF0000u));  // no letters
        const uint32_t c7 = piece_colour(7);
        EXPECT_EQ(rt::back_pixel(pieces[7].x - 40, pieces[7].y + 40), c7 & 0xFFFF0000u);  // opaque red
        EXPECT_TRUE(near(rt::back_pixel(pieces[8].x - 40, pieces[8].y + 40),
                         mix(piece_colour(8), kBoardGrey, 0.2)));
        click_letter(4);
        draw_letters_jigsaw();
        EXPECT_TRUE(near(rt::back_pixel(pieces[7].x - 40, pieces[7].y + 40), mix(c7, kBoardGrey, 0.2)));
    });
}

TEST_F(Letters, TheLeftHandedLayoutMirrorsBoardTrayAndTarget) {
    start([] {
        letters_key('L');
        rt::test::set_mouse(700, 590);
        draw_letters_jigsaw();
        EXPECT_EQ(rt::back_pixel(278, 200), 0xFFFFFFFFu);
        EXPECT_EQ(rt::back_pixel(273, 200), 0xFF000000u);
        EXPECT_EQ(rt::back_pixel(154 - 40, 480 - 40), piece_colour(target));
        EXPECT_EQ(pieces[target].x, 278 + home_dx(target));
        letters_key('L');
        EXPECT_EQ(board_x, 10);
        EXPECT_EQ(pieces[1].lx, 771);
    });
}

// ---------------------------------------------------------------------------------------------
// The flight home

TEST_F(Letters, PieceOneFliesHomeInAbout150FramesAndLandsExactly) {
    start([] {
        pieces[1].done = 1;
        const int frames = rt::test::frames_shown();
        const int clock = rt::test::now();
        fly_home(1);
        const int flown = rt::test::frames_shown() - frames;
        EXPECT_GE(flown, 148);
        EXPECT_LE(flown, 151);
        EXPECT_GE(rt::test::now() - clock, flown * 11);  // each frame lasts more than 10 ms
        EXPECT_EQ(pieces[1].x, 10 + home_dx(1));
        EXPECT_EQ(pieces[1].y, 10 + home_dy(1));
    });
}

TEST_F(Letters, AFlightEndsWhenOneAxisIsWithinTwoPixels) {
    start([] {
        // Piece 12's home lies one pixel below the target spot's row: the first step ends it.
        pieces[12].x = 100;
        pieces[12].y = 481;
        pieces[12].done = 1;
        const int frames = rt::test::frames_shown();
        fly_home(12);
        EXPECT_EQ(rt::test::frames_shown() - frames, 1);
        EXPECT_EQ(pieces[12].x, 100);
        EXPECT_EQ(pieces[12].y, 481);
    });
}

TEST_F(Letters, FlightsEndWhereTheSpeedIsZeroOrTheStepsOvershoot) {
    start([] {
        // Piece 1's home on the target spot: the reference distance is 0.
        pieces[1].x = 640;
        pieces[1].y = 480;
        pieces[5].done = 1;
        const int frames = rt::test::frames_shown();
        fly_home(5);
        EXPECT_LE(rt::test::frames_shown() - frames, 151);
        EXPECT_EQ(pieces[5].x, 10 + home_dx(5));
        // A flight that starts home.
        pieces[6].x = 640;
        pieces[6].y = 480;
        fly_home(6);
        EXPECT_EQ(pieces[6].x, 640);
        // Steps of 40 pixels on both axes that pass the home without coming within 2 of it.
        pieces[1].x = 640 - 150 * 40;
        pieces[1].y = 480 - 150 * 40;
        pieces[7].x = 640 - 75;
        pieces[7].y = 480 - 75;
        fly_home(7);
        EXPECT_EQ(pieces[7].x, 565);
        EXPECT_EQ(pieces[7].y, 405);
    });
}

}  // namespace
