// The praise flash: the darkened screen, the burst and fade of each letter, the space without a
// burst, the letters that stay and the pacing.
#include "letters_fixture.h"

namespace {

using namespace letters_test;

constexpr uint32_t kPaleYellow = 0xFFFFFF80u;

class Praise : public ::testing::Test {
protected:
    rt::test::Harness h;

    void SetUp() override {
        copy_framework_data(h);
        write_flash_frames(h);
        h.frame_limit = 100000;
    }

    // Runs body on a white 800 by 600 window.
    void run(const std::function<void()>& body) {
        h.run([&] {
            init_imports();
            rt::open_graphics(800, 600, 0, 60);
            rt::set_cls_color(255, 255, 255);
            rt::cls();
            body();
        });
    }
};

// The bounding box of the pure white pixels (the flash frames over the dark screen).
struct box {
    int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1;
    bool empty() const { return x2 < 0; }
};
box white_box() {
    box b;
    const std::vector<uint32_t> px = rt::test::back_buffer();
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (px[size_t(y) * 800 + x] == 0xFFFFFFFFu) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
    return b;
}

int count_colour(uint32_t colour, int x1, int x2) {
    const std::vector<uint32_t> px = rt::test::back_buffer();
    int n = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = std::max(x1, 0); x < std::min(x2, 800); ++x)
            if (px[size_t(y) * 800 + x] == colour) ++n;
    return n;
}

TEST_F(Praise, EachLetterBurstsFadesInAndStaysTheSpaceOnlyMovesOn) {
    std::vector<box> bursts;  // the flash's box in every frame
    std::vector<uint32_t> corner;
    h.on_frame = [&](int) {
        bursts.push_back(white_box());
        corner.push_back(rt::back_pixel(5, 5));
    };
    int w_a = 0, w_space = 0, half_w = 0, half_h = 0, clock = 0, yellow1 = 0, yellow2 = 0;
    run([&] {
        const rt::FontRef font = rt::load_font(kPraiseFont, 48, true);
        rt::set_font(font);
        w_a = rt::text_width("A");
        w_space = rt::text_width(" ");
        half_w = rt::text_width("A B") / 2;
        half_h = rt::text_height("A B") / 2;
        const int t0 = rt::test::now();
        flash_text("A B", 400, 300, 48, 0, 0, 150);
        clock = rt::test::now() - t0;
        const int c1 = 400 - half_w, c2 = c1 + w_a + w_space;
        yellow1 = count_colour(kPaleYellow, c1 - w_a, c1 + w_a);
        yellow2 = count_colour(kPaleYellow, c2 - w_a, c2 + w_a);
    });
    // Two darkened frames, then twelve for each of the two letters; none for the space.
    ASSERT_EQ(bursts.size(), 2u + 12u + 12u);
    EXPECT_EQ(corner[0], 0xFF000096u);
    EXPECT_EQ(corner[1], 0xFF000096u);
    EXPECT_TRUE(bursts[0].empty());
    // Letter 1 is centred at (400 - W/2, 300 - H/2), letter 2 two widths on.
    const int cy = 300 - half_h;
    const int c1 = 400 - half_w, c2 = c1 + w_a + w_space;
    for (int f = 2; f < 2 + 7; ++f) {
        EXPECT_EQ((bursts[f].x1 + bursts[f].x2 + 1) / 2, c1) << f;
        EXPECT_EQ((bursts[f].y1 + bursts[f].y2 + 1) / 2, cy) << f;
    }
    for (int f = 14; f < 14 + 7; ++f) EXPECT_EQ((bursts[f].x1 + bursts[f].x2 + 1) / 2, c2) << f;
    // The three fade frames still show the flash; the two settled frames do not.
    EXPECT_FALSE(bursts[9].empty());
    EXPECT_FALSE(bursts[11].empty());
    EXPECT_TRUE(bursts[12].empty());
    EXPECT_TRUE(bursts[13].empty());
    // Both letters stand in pale yellow at the end.
    EXPECT_GT(yellow1, 20);
    EXPECT_GT(yellow2, 20);
    // Nine waits of more than 50 ms for each letter.
    EXPECT_GE(clock, 2 * 9 * 51);
}

TEST_F(Praise, TheLetterFadesInAtAQuarterAHalfAndThreeQuarters) {
    std::vector<int> yellowish;
    h.on_frame = [&](int) {
        // The letter's brightest blue part: its alpha times 128 over the dark blue 150.
        int best = -1;
        for (uint32_t p : rt::test::back_buffer())
            if ((p & 0xFFFFFFu) != 0xFFFFFFu) best = std::max(best, int((p >> 16) & 0xFF));
        yellowish.push_back(best);
    };
    run([] { flash_text("I", 400, 300, 48, 0, 0, 150); });
    ASSERT_EQ(yellowish.size(), 2u + 12u);
    // Red outside the white flash: 0 before the letter shows, then 255 times its alpha.
    EXPECT_EQ(yellowish[2], 0);
    EXPECT_NEAR(yellowish[9], 64, 2);
    EXPECT_NEAR(yellowish[10], 128, 2);
    EXPECT_NEAR(yellowish[11], 191, 2);
    EXPECT_EQ(yellowish[12], 255);
    EXPECT_EQ(yellowish[13], 255);
}

TEST_F(Praise, PraiseFlashesOneOfFourPhrasesInDarkBlue) {
    EXPECT_EQ(praise_phrase(0), "CONGRATULATIONS!");
    EXPECT_EQ(praise_phrase(1), "WELL DONE!");
    EXPECT_EQ(praise_phrase(2), "GREAT WORK!");
    EXPECT_EQ(praise_phrase(3), "IMPRESSIVE!");
    uint32_t last_corner = 0;
    h.on_frame = [&](int) { last_corner = rt::back_pixel(5, 5); };
    run([] {
        rt::test::script_random({1});
        praise(400, 500, 48);
    });
    EXPECT_EQ(rt::test::frames_shown(), 2 + 9 * 12);  // WELL DONE!: nine letters and a space
    EXPECT_EQ(last_corner, 0xFF000096u);
}

}  // namespace
