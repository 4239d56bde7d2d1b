// The picture jigsaw's puzzle: loading, the slots, the tolerance, the folders it refuses, the
// sparkles and the drawing of a frame.
#include "jigsaw_fixture.h"

namespace {

using namespace jigsaw_test;

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(Jigsaw, TwoByTwoStartsOnTheFirstFourSlotsInShuffledOrder) {
    // The puzzle has 2 rows and 2 columns with no colour lines, so the default background is used.
    write_puzzle("small", 2, 2);
    start([] {
        EXPECT_EQ(jigsaw_name, "small");
        EXPECT_EQ(jigsaw_path, "jigsaw/small");
        EXPECT_EQ(several_jigsaws, 0);
        // ASSERT stops the test here so the loop below never indexes past a smaller puzzle.
        ASSERT_EQ(n_pieces, 4);
        EXPECT_EQ(join_tolerance, 52);
        std::vector<int> seen;
        // order[i] is the piece in slot i. Each piece starts exactly on its slot with gp 0.
        for (int i = 1; i <= 4; ++i) {
            const piece_type& p = pieces[order[i]];
            EXPECT_EQ(p.x, slot_table[i].x);
            EXPECT_EQ(p.y, slot_table[i].y);
            EXPECT_EQ(p.gp, 0);
            seen.push_back(order[i]);
        }
        // After sorting, seen must be 1 to 4, so order holds each piece exactly once.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
        // Homes are the board's corner plus the offsets read; neighbours by rows and columns.
        EXPECT_EQ(pieces[4].x0, 256 + home_x(2));
        EXPECT_EQ(pieces[4].y0, 192 + home_y(2));
        // Pieces are numbered by rows. With two columns, piece 1's east neighbour is 2 and its
        // south neighbour is 3; 0 means an edge.
        EXPECT_EQ(pieces[1].n, 0);
        EXPECT_EQ(pieces[1].e, 2);
        EXPECT_EQ(pieces[1].s, 3);
        EXPECT_EQ(pieces[1].w, 0);
        EXPECT_EQ(pieces[4].n, 2);
        EXPECT_EQ(pieces[4].w, 3);
        EXPECT_EQ(bg_colour, (rt::Color{0, 0, 77}));
        EXPECT_EQ(picture.x, 132);  // the preview picture's top-left at the screen's corner
        EXPECT_EQ(picture.y, 99);
        // The preview picture starts hidden.
        EXPECT_EQ(picture.visible, 0);
    });
}

TEST_F(Jigsaw, ThreeByFourFillsAllTwelveSlots) {
    // The three numbers after the extension are read as the background's red, green and blue.
    write_puzzle("big", 3, 4, ".png", "10\n20\n30\n");
    start([] {
        ASSERT_EQ(n_pieces, 12);
        // 12 pieces is more than six, so the tolerance drops to 51.
        EXPECT_EQ(join_tolerance, 51);
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(pieces[order[i]].x, slot_table[i].x) << "slot " << i;
            EXPECT_EQ(pieces[order[i]].y, slot_table[i].y) << "slot " << i;
        }
        // With four columns, piece 6 has piece 6 − 4 = 2 to the north and 6 + 4 = 10 to the south.
        EXPECT_EQ(pieces[6].n, 2);
        EXPECT_EQ(pieces[6].s, 10);
        // Piece 8 ends its row, so it has no east neighbour.
        EXPECT_EQ(pieces[8].e, 0);
        EXPECT_EQ(bg_colour, (rt::Color{10, 20, 30}));
    });
}

TEST_F(Jigsaw, ShuffleFollowsTheRandomDraws) {
    write_puzzle("small", 2, 2);
    start([] {
        // Two swaps of the thousand: 1 with 4, then 2 with 3; the rest swap 1 with itself.
        std::vector<int> draws = {1, 4, 2, 3};
        // Padding with 1s makes 2000 draws, two for each of the thousand swaps.
        draws.resize(2000, 1);
        rt::test::script_random(draws);
        shuffle_order();
        // Swapping 1 with 4 gives 4, 2, 3, 1, and swapping 2 with 3 then gives 4, 3, 2, 1.
        EXPECT_EQ((std::vector<int>{order[1], order[2], order[3], order[4]}),
                  (std::vector<int>{4, 3, 2, 1}));
    });
}

TEST_F(Jigsaw, HugeOffsetsAreHeldFarOffTheScreen) {
    write_puzzle("far", 1, 2);
    // The list below replaces the one write_puzzle made, and two of its numbers are far outside
    // any screen.
    h.write_file("jigsaw/far/pieces.txt", "1\n2\n0\n0\n99999999999\n-99999999999\n5\n5\n");
    start([] {
        // Offsets are held to ±2^20 from the board's corner at (256, 192).
        EXPECT_EQ(pieces[1].x0, 256 + (1 << 20));
        EXPECT_EQ(pieces[1].y0, 192 - (1 << 20));
        // Pieces that far apart never fit together, and carrying piece 2 next to the other does
        // not join it to a group.
        EXPECT_EQ(pieces_fit(1, 2), 0);
        carry(2, 600, 500);
        EXPECT_EQ(pieces[2].gp, 0);
        // Homing every piece and drawing a frame with such coordinates must both finish.
        place_all_home();
        draw_jigsaw();
    });
}

TEST(JigsawTolerance, FiftyTwoUpToSixPiecesFiftyOneFromSeven) {
    // Piece counts 1 to 6 give 52, and 7 to 12 give 51.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(tolerance_for(n), n <= 6 ? 52 : 51) << n;
}

// ---------------------------------------------------------------------------------------------
// Folders the jigsaw refuses

using suite_test::FileCase;

// rows, cols and ext are captured by value, so the closure can run after puzzle returns.
std::function<void(rt::test::Harness&)> puzzle(int rows, int cols, const char* ext = ".bmp") {
    return [=](rt::test::Harness& h) { write_puzzle(h, "p", rows, cols, ext); };
}

class JigsawFiles : public suite_test::FileCaseTest {};

TEST_P(JigsawFiles, EndsThroughTheNotice) {
    suite_test::expect_fatal_notice(GetParam(), copy_program_data, pendra_main);
}

// Puzzle folders that the program refuses, and its own pictures.
constexpr const char* kNoJigsaw = "Unable to find a jigsaw";
// The refused folders end with the notice kNoJigsaw. The cases for the program's own pictures
// (gold, blue, sparkle, exit and white) give no notice text.
INSTANTIATE_TEST_SUITE_P(
    Table, JigsawFiles,
    ::testing::Values(
        FileCase{.name = "NoRows", .notice = kNoJigsaw, .arrange = puzzle(0, 3)},
        FileCase{.name = "NoColumns", .notice = kNoJigsaw, .arrange = puzzle(2, 0)},
        FileCase{.name = "NegativeRowsAndColumns", .notice = kNoJigsaw, .arrange = puzzle(-2, -3)},
        FileCase{.name = "SixteenPieces", .notice = kNoJigsaw, .arrange = puzzle(4, 4)},
        FileCase{.name = "ThirteenRows", .notice = kNoJigsaw, .arrange = puzzle(13, 1)},
        FileCase{.name = "EmptyPiecePicture", .path = "jigsaw/p/3.bmp", .bytes = "", .notice = kNoJigsaw,
                 .arrange = puzzle(2, 2)},
        FileCase{.name = "PiecesOfTwoKinds", .notice = kNoJigsaw,
                 .arrange =
                     [](rt::test::Harness& h) {
                         // The folder is made with .png pieces, and then piece 1 is also written
                         // as .bmp, so the folder holds pieces of two kinds.
                         write_puzzle(h, "p", 1, 2, ".png");
                         write_piece(h, "p", 1, ".bmp");
                     }},
        FileCase{.name = "NoPieceList", .path = "jigsaw/p/pieces.txt", .notice = kNoJigsaw, .arrange = puzzle(2, 2)},
        FileCase{.name = "NoJigsawFolder", .notice = kNoJigsaw},
        FileCase{.name = "NoThumbnail", .path = "jigsaw/p/tn.png", .notice = kNoJigsaw, .arrange = puzzle(2, 2)},
        FileCase{.name = "BrokenThumbnail", .path = "jigsaw/p/tn.png", .bytes = "broken", .notice = kNoJigsaw,
                 .arrange = puzzle(2, 2)},
        FileCase{.name = "Gold", .path = "images/gold.png", .arrange = puzzle(2, 2)},
        FileCase{.name = "Blue", .path = "images/blue.png", .arrange = puzzle(2, 2)},
        FileCase{.name = "Sparkle", .path = "images/sparkle.png", .arrange = puzzle(2, 2)},
        FileCase{.name = "ExitPicture", .path = "images/exit.png", .arrange = puzzle(2, 2)},
        FileCase{.name = "Probe", .path = "images/white.bmp", .arrange = puzzle(2, 2)}),
    suite_test::file_case_name);

TEST_F(Jigsaw, NoticeWaitsForAKeyPressedAfterItIsShown) {
    write_puzzle("small", 2, 2);
    int frames = 0;
    EXPECT_THROW(start([&] {
        timer = nullptr;  // no ticks: a wait with nothing queued fails the test
        // Counting frames shows that the notice is drawn once before the wait starts.
        h.on_frame = [&](int) { ++frames; };
        rt::test::push_key('R');  // typed before the notice came up
        // The key pushed earlier does not end the wait. With no timer and nothing else queued, the
        // harness throws HarnessError.
        jigsaw_fatal_message("Unable to find a jigsaw");
    }),
                 rt::test::HarnessError);  // still waiting for a key
    EXPECT_EQ(frames, 1);
}

// ---------------------------------------------------------------------------------------------
// Sparkles

TEST(JigsawSparkle, GrowsToHalfSizeAndShrinksOverFortyFrames) {
    // The scale grows by 1/40 each frame up to 20/40 = 0.5, holds at 0.5 for frames 20 and 21,
    // then falls back to 1/40 at frame 40.
    const double expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                               15, 16, 17, 18, 19, 20, 20, 19, 18, 17, 16, 15, 14, 13,
                               12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (int i = 1; i <= 40; ++i) EXPECT_DOUBLE_EQ(sparkle_scale(i), expected[i - 1] / 40) << i;
}

TEST_F(Jigsaw, SparkleLivesFortyDrawnFramesBetweenItsPieces) {
    write_puzzle("small", 1, 2);
    start([] {
        // With an offset of 0, both pieces lie at their homes, side by side.
        put_near_home(1, 0, 0);
        put_near_home(2, 0, 0);
        // The sparkle is drawn at the midpoint of the two pieces, so that pixel is sampled before
        // and after.
        const int mx = (pieces[1].x + pieces[2].x) / 2, my = (pieces[1].y + pieces[2].y) / 2;
        draw_jigsaw();
        const uint32_t plain = rt::back_pixel(mx, my);
        add_sparkle(pieces[1], pieces[2]);
        for (int frame = 1; frame <= 40; ++frame) {
            draw_jigsaw();
            ASSERT_EQ(sparkles.size(), 1u) << frame;
            // The sparkle's counter i goes up once for each drawn frame.
            EXPECT_EQ(sparkles.front().i, frame);
            // At frame 20 the sparkle is at its largest, half size, so it must cover the midpoint.
            if (frame == 20) {
                EXPECT_NE(rt::back_pixel(mx, my), plain);
            }
            EXPECT_DOUBLE_EQ(rt::get_scale_x(), 1.0);  // the scale is put back
        }
        // The 41st draw removes the sparkle, and the pixel returns to its plain colour.
        draw_jigsaw();
        EXPECT_TRUE(sparkles.empty());
        EXPECT_EQ(rt::back_pixel(mx, my), plain);
        // A reload leaves a sparkle running.
        add_sparkle(pieces[1], pieces[2]);
        load_jigsaw();
        EXPECT_EQ(sparkles.size(), 1u);
    });
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(Jigsaw, FrameDrawsTheTranslucentBoardThenPiecesInOrder) {
    write_puzzle("small", 2, 2);
    start([] {
        // Pieces 1 and 2 overlapping at the board's middle, 2 drawn later.
        pieces[1].x = 500;
        pieces[1].y = 380;
        pieces[2].x = 530;
        pieces[2].y = 380;
        // order is drawn from first to last, so piece 2, placed last, ends on top.
        order[1] = 3;
        order[2] = 4;
        order[3] = 1;
        order[4] = 2;
        draw_jigsaw();
        // Point (100, 400) lies off the board, so it shows the bare background colour.
        EXPECT_EQ(rt::back_pixel(100, 400), 0xFF00004Du);  // background (0, 0, 77)
        EXPECT_TRUE(near(rt::back_pixel(300, 600 - 30), 0xFF323258u)) << std::hex
            << rt::back_pixel(300, 570);                    // grey at half over dark blue
        // At x = 505 the two pieces overlap, and the one drawn later wins.
        EXPECT_EQ(rt::back_pixel(505, 380), piece_colour(2));  // the later one on top
        EXPECT_EQ(rt::back_pixel(470, 380), piece_colour(1));
        // The margin of piece 2 is transparent: board shows through beside piece 1's edge.
        EXPECT_TRUE(near(rt::back_pixel(545 + 30, 380 + 35), 0xFF323258u));

        // Moving piece 1 to the end of order makes it the one drawn on top.
        bring_piece_to_front(1);
        draw_jigsaw();
        EXPECT_EQ(rt::back_pixel(505, 380), piece_colour(1));
    });
}

TEST_F(Jigsaw, CarriedPieceIsDrawnAgainOnTopWithAShadow) {
    write_puzzle("small", 2, 2);
    start([] {
        pieces[1].x = 500;
        pieces[1].y = 380;
        pieces[2].x = 520;
        pieces[2].y = 390;
        order[1] = 1;  // piece 2 lies on top of piece 1 in the draw order
        order[2] = 2;
        order[3] = 3;
        order[4] = 4;
        // The carried piece is drawn again after the others, so at (520, 390) piece 1 covers piece
        // 2 despite the draw order.
        drag_piece = 1;
        draw_jigsaw();
        EXPECT_EQ(rt::back_pixel(520, 390), piece_colour(1));
        // The shadow: ten pixels right and down, dark over what lies below.
        const uint32_t shadow = rt::back_pixel(500 + 45, 380 + 35);
        const uint32_t plain = piece_colour(2);
        // The shadow must make the green byte darker than piece 2's own colour.
        EXPECT_LT((shadow >> 8) & 0xFF, (plain >> 8) & 0xFF);
        // drag_piece is cleared so later frames do not draw piece 1 a second time.
        drag_piece = 0;
    });
}

TEST_F(Jigsaw, PreviewExitPictureAndMessageAreDrawnOverThePieces) {
    write_puzzle("small", 2, 2);
    start([] {
        pieces[1].x = 50;
        pieces[1].y = 50;
        // The preview is drawn after the pieces, so its colour shows over piece 1 at (50, 50).
        picture.visible = 1;
        draw_jigsaw();
        EXPECT_EQ(rt::back_pixel(50, 50), 0xFF336699u);  // the preview over piece 1
        exit_asked = 1;
        draw_jigsaw();
        // The exit picture must change the pixel at the screen's middle, and it disappears when
        // exit_asked is cleared.
        const uint32_t with_exit = rt::back_pixel(512, 359);
        exit_asked = 0;
        draw_jigsaw();
        EXPECT_NE(with_exit, rt::back_pixel(512, 359));
        message = "hello";
        help_on = 1;
        draw_jigsaw();
        EXPECT_EQ(help_on, 0);  // a message turns the key list off
        EXPECT_NE(rt::back_pixel(512, 384), rt::back_pixel(100, 400));
    });
}

TEST_F(Jigsaw, StartUpOpensA1024By768WindowWhenNoSuchModeIsOffered) {
    write_puzzle("small", 2, 2);
    // Only an 800 by 600 mode is offered, so start-up falls back to a 1024 by 768 window with
    // depth 0.
    rt::test::set_display_modes({{800, 600, 32, 60}});
    rt::test::set_desktop_hertz(60);
    start([] {
        EXPECT_EQ(rt::graphics_width(), 1024);
        EXPECT_EQ(rt::graphics_height(), 768);
        EXPECT_EQ(rt::graphics_depth(), 0);
        EXPECT_EQ(rt::app_title(), "Tavi 12");
        EXPECT_EQ(version, "5.0");
        EXPECT_EQ(help_lines,
                  (std::vector<std::string>{"N - New picture", "P - Picture on/off", "R - Reshuffle"}));
    });
}

TEST_F(Jigsaw, StartUpTakesThe1024By768FullScreenMode) {
    write_puzzle("small", 2, 2);
    // When a 1024 by 768 mode exists, start-up uses it full screen at depth 32.
    rt::test::set_display_modes({{800, 600, 32, 60}, {1024, 768, 32, 60}});
    rt::test::set_desktop_hertz(60);
    start([] {
        EXPECT_EQ(rt::graphics_width(), 1024);
        EXPECT_EQ(rt::graphics_depth(), 32);
    });
}

}  // namespace
