// The letters jigsaw on its default data set: every picture folder starts a round whose twelve
// pieces, all placed, cover the board, and the flash frames are what the praise flash loads.
#include "letters_fixture.h"

namespace {

using namespace letters_test;

TEST(LettersData, EveryPictureFolderPlaysAndItsPiecesCoverTheBoard) {
    const std::vector<std::string> names = rt::read_dir(rt::test::Harness::data_dir() + kPictureFolder);
    int folders = 0;
    for (const std::string& name : names) {
        if (name == "." || name == "..") continue;
        ++folders;
        rt::test::Harness h;
        copy_framework_data(h);
        h.copy_data("images/flash");
        h.copy_data(std::string(kPictureFolder) + "/" + name);
        h.run([&] {
            letters_start_up();
            EXPECT_EQ(picture_name, name);
            EXPECT_TRUE(rt::can_open(picture_path + "/tn.png")) << name;
            for (int k = 1; k <= 12; ++k) {
                pieces[k].done = 1;
                EXPECT_GE(pieces[k].x, board_x) << name << " " << k;
                EXPECT_LT(pieces[k].x, board_x + kBoardW) << name << " " << k;
                EXPECT_GE(pieces[k].y, board_y) << name << " " << k;
                EXPECT_LT(pieces[k].y, board_y + kBoardH) << name << " " << k;
            }
            placed = 12;
            target = 0;
            // Every board pixel is an opaque pixel of some piece at its home.
            std::vector<char> covered(size_t(kBoardW) * kBoardH, 0);
            for (int k = 1; k <= 12; ++k) {
                const rt::ImageRef& img = pieces[k].img;
                const int left = pieces[k].x - int(rt::image_handle_x(img)) - board_x;
                const int top = pieces[k].y - int(rt::image_handle_y(img)) - board_y;
                for (int y = 0; y < rt::image_height(img); ++y)
                    for (int x = 0; x < rt::image_width(img); ++x) {
                        const int bx = left + x, by = top + y;
                        if (bx < 0 || by < 0 || bx >= kBoardW || by >= kBoardH) continue;
                        if ((rt::image_pixel(img, x, y) >> 24) != 0) covered[size_t(by) * kBoardW + bx] = 1;
                    }
            }
            EXPECT_EQ(std::count(covered.begin(), covered.end(), 0), 0) << name;
            draw_letters_jigsaw();
            // The praise flash runs on these frames.
            rt::test::script_random({3});
            praise(400, 500, 48);
            EXPECT_EQ(rt::back_pixel(700, 590), 0xFF000096u) << name;
        });
    }
    EXPECT_GE(folders, 2);
}

}  // namespace
