// The generated pictures as the programs see them, through the run-time layer's own loader,
// masking, handles, drawing and pixel-exact overlap test.
#include <gtest/gtest.h>

#include "data_test_util.h"
#include "gen.h"
#include "jigsaw_cut.h"
#include "rt.h"
#include "rt_test.h"

namespace {

// These are the top-left of the 512 x 384 board centred on the 1024 x 768 screen: (1024 - 512) / 2
// = 256 and (768 - 384) / 2 = 192.
constexpr int board_left = 256, board_top = 192;

TEST(JigsawThroughTheLayer, PiecesDrawnMaskedAtTheirHomesRebuildThePictureWithoutOverlap) {
    rt::test::Harness h;
    h.copy_data("jigsaw");
    h.copy_data("images/white.bmp");
    // The harness copies the named data into place and runs the lambda as the program. The
    // program's exit code is returned and must be 0.
    int code = h.run([] {
        // A 32-bit depth is tried first, then depth 0 as a fallback.
        ASSERT_TRUE(rt::open_graphics(1024, 768, 32, 0) || rt::open_graphics(1024, 768, 0, 0));
        auto white = rt::load_image("images/white.bmp", 0);
        ASSERT_TRUE(white);
        for (const auto& spec : gen::jigsaw_specs()) {
            SCOPED_TRACE(spec.name);
            auto lines = datatest::read_lines("jigsaw/" + spec.name + "/pieces.txt");
            const int n = spec.rows * spec.cols;
            ASSERT_GE(int(lines.size()), 4 + 2 * n);
            std::vector<rt::ImageRef> pieces;
            std::vector<std::pair<int, int>> homes;
            for (int k = 1; k <= n; ++k) {
                // kMasked makes pure black transparent, so only each piece's shape is drawn and
                // tested for collision.
                auto img = rt::load_image("jigsaw/" + spec.name + "/" + std::to_string(k) + spec.ext, rt::kMasked);
                ASSERT_TRUE(img) << "piece " << k;
                // With a middle handle, a draw position is the picture's centre. This matches the
                // centres in pieces.txt, which are relative to the board.
                rt::mid_handle_image(img);
                pieces.push_back(img);
                homes.push_back({board_left + datatest::line_value(lines[2 + 2 * k]),
                                 board_top + datatest::line_value(lines[3 + 2 * k])});
            }
            // Anything the pieces leave uncovered stays magenta, so it counts as wrong below.
            rt::set_cls_color(255, 0, 255);  // a colour no picture uses
            rt::cls();
            rt::set_blend(rt::Blend::Masked);
            rt::set_color(255, 255, 255);
            for (int k = 0; k < n; ++k) rt::draw_image(pieces[k], homes[k].first, homes[k].second);
            gen::Picture scene = gen::jigsaw_scene(spec.name);
            int wrong = 0;
            for (int y = 0; y < gen::kBoardH; ++y)
                for (int x = 0; x < gen::kBoardW; ++x) {
                    // Pure black in the scene is expected as rgb(1, 1, 1), because black would
                    // have been masked out of the pieces.
                    uint32_t want = scene.at(x, y) | 0xFF000000u;
                    if (datatest::pure_black(want)) want = gen::rgb(1, 1, 1);
                    if (rt::back_pixel(board_left + x, board_top + y) != want) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "board pixels that differ from the picture (holes show magenta)";
            // nothing outside the board
            int spill = 0;
            // The whole screen is scanned, and every pixel off the board must still be the clear
            // colour.
            for (int y = 0; y < 768; ++y)
                for (int x = 0; x < 1024; ++x) {
                    bool board = x >= board_left && y >= board_top && x < board_left + gen::kBoardW &&
                                 y < board_top + gen::kBoardH;
                    if (!board && rt::back_pixel(x, y) != gen::rgb(255, 0, 255)) ++spill;
                }
            EXPECT_EQ(spill, 0);
            // at home no two pieces share a drawn pixel: each board pixel is covered once
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b)
                    EXPECT_FALSE(rt::images_collide(pieces[a], homes[a].first, homes[a].second, 0, pieces[b],
                                                    homes[b].first, homes[b].second, 0))
                        << "pieces " << a + 1 << " and " << b + 1;
            // the probe finds a piece at its centre's cell and not on its black surround
            int hits = 0;
            // The white probe is placed at piece k's grid cell: column k % cols and row k / cols.
            // For a 3 x 4 board the cells are 128 x 128, so piece 1 is probed at (256 + 128 + 64,
            // 192 + 64) = (448, 256).
            for (int k = 0; k < n; ++k)
                hits += rt::images_collide(pieces[k], homes[k].first, homes[k].second, 0, white,
                                           board_left + (k % spec.cols) * gen::kBoardW / spec.cols +
                                               gen::kBoardW / spec.cols / 2,
                                           board_top + (k / spec.cols) * gen::kBoardH / spec.rows +
                                               gen::kBoardH / spec.rows / 2,
                                           0);
            // Every piece must be hit once, so hits equals n.
            EXPECT_EQ(hits, n);
            // The mid-handled picture ends at home + w / 2 - 1 when w is even. The probe there
            // must miss, so that corner of the first piece is masked.
            EXPECT_FALSE(rt::images_collide(pieces[0], homes[0].first, homes[0].second, 0, white,
                                            homes[0].first + rt::image_width(pieces[0]) / 2 - 1,
                                            homes[0].second + rt::image_height(pieces[0]) / 2 - 1, 0))
                << "the bottom-right corner of the top-left piece's picture is a blank or black";
        }
    });
    EXPECT_EQ(code, 0);
}

TEST(JigsawThroughTheLayer, ExitPictureAndFrameSitWhereTheProgramDrawsThem) {
    rt::test::Harness h;
    h.copy_data("images");
    int code = h.run([] {
        ASSERT_TRUE(rt::open_graphics(1024, 768, 32, 0) || rt::open_graphics(1024, 768, 0, 0));
        auto ex = rt::load_image("images/exit.png", 0);
        auto frame = rt::load_image("images/frame.png", rt::kMasked);
        ASSERT_TRUE(ex);
        ASSERT_TRUE(frame);
        rt::mid_handle_image(ex);
        rt::mid_handle_image(frame);
        rt::set_cls_color(255, 0, 255);
        rt::cls();
        // The frame is centred on the screen. Its opening must match the board, from (256, 192) to
        // (767, 575) inclusive.
        rt::draw_image(frame, 512, 384);
        // the frame leaves the board open and covers the ring round it
        EXPECT_EQ(rt::back_pixel(256, 192), gen::rgb(255, 0, 255));
        EXPECT_EQ(rt::back_pixel(767, 575), gen::rgb(255, 0, 255));
        // Each probe is two pixels past an opening edge: 254 and 769 across, 190 and 577 down.
        // Each must be covered by the frame.
        EXPECT_NE(rt::back_pixel(254, 384), gen::rgb(255, 0, 255));
        EXPECT_NE(rt::back_pixel(769, 384), gen::rgb(255, 0, 255));
        EXPECT_NE(rt::back_pixel(512, 190), gen::rgb(255, 0, 255));
        EXPECT_NE(rt::back_pixel(512, 577), gen::rgb(255, 0, 255));
        // The exit picture is centred where the program draws it, at (512, 359).
        rt::draw_image(ex, 512, 359);
        // every corner of the exit area lies on the exit picture
        for (auto [x, y] : {std::pair{525, 334}, {603, 334}, {525, 384}, {603, 384}})
            EXPECT_NE(rt::back_pixel(x, y), gen::rgb(255, 0, 255)) << x << "," << y;
        // the area is the "yes" choice: its middle differs from the "no" choice mirrored left of it
        EXPECT_NE(rt::back_pixel(530, 359), rt::back_pixel(494, 359));
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
