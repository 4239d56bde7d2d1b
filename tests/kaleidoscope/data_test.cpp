// The kaleidoscope's default data set: pictures the chooser offers on one page, a mask that cuts
// a wedge, a ring that frames the pattern without covering it, and the program running on them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chooser.h"
#include "framework.h"
#include "kaleidoscope.h"
#include "rt_test.h"

using namespace kaleido;
namespace rtt = rt::test;

namespace {

class KaleidoscopeData : public ::testing::Test {
protected:
    void SetUp() override {
        h.copy_data("fonts/Tahoma.ttf");
        h.copy_data("images/pointer.bmp");
        h.copy_data("images/kaleidoscope");
    }
    rtt::Harness h;
};

}  // namespace

TEST_F(KaleidoscopeData, PicturesFillTheScreenWithNoPixelThatDropsOut) {
    h.run([] {
        const std::vector<std::string> names = *chooser_entries(kaleidoscope_chooser, "images/kaleidoscope");
        EXPECT_GE(names.size(), 2u);
        EXPECT_LE(names.size(), 9u);  // one page of full-size thumbnails
        for (const std::string& name : names) {
            const rt::PixmapRef pm = rt::load_pixmap("images/kaleidoscope/" + name);
            ASSERT_TRUE(pm) << name;
            EXPECT_EQ(rt::pixmap_width(pm), 800) << name;
            EXPECT_EQ(rt::pixmap_height(pm), 600) << name;
            int dropped = 0;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x) {
                    const uint32_t p = rt::read_pixel(pm, x, y);
                    if (p >> 24 != 0xFF || (p & 0xFFFFFF) == 0 || (p & 0xFFFFFF) == 0xFFFFFF) ++dropped;
                }
            EXPECT_EQ(dropped, 0) << name;
        }
    });
}

TEST_F(KaleidoscopeData, MaskCutsAWedgeAndTheRingFramesThePatternWithoutCoveringIt) {
    h.run([] {
        const rt::PixmapRef mask = rt::load_pixmap(kMaskFile);
        ASSERT_TRUE(mask);
        const int s = rt::pixmap_width(mask);
        EXPECT_GE(s, 100);
        EXPECT_LE(s, 300);
        int shown = 0, other = 0;
        for (int y = 0; y < rt::pixmap_height(mask); ++y)
            for (int x = 0; x < s; ++x) {
                const uint32_t p = rt::read_pixel(mask, x, y);
                if (p == 0xFF000000u) {
                    ++shown;
                } else if (p != 0xFFFFFFFFu) {
                    ++other;  // neither shows the picture nor drops out of the cut
                }
            }
        EXPECT_EQ(other, 0);
        EXPECT_GT(shown, s * s / 4);
        // The corner next to the pointer shows the picture.
        EXPECT_EQ(rt::read_pixel(mask, s - 1, s - 1), 0xFF000000u);

        const rt::PixmapRef ring = rt::load_pixmap(kRingFile);
        ASSERT_TRUE(ring);
        const int w = rt::pixmap_width(ring);
        EXPECT_EQ(w, rt::pixmap_height(ring));
        EXPECT_GT(w, 2 * s);
        int covering = 0, visible = 0;
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = rt::read_pixel(ring, x, y);
                const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - w / 2.0);
                if (p >> 24 == 0) {
                    EXPECT_EQ(p & 0xFFFFFF, 0u) << x << ", " << y;  // a pure black background
                    continue;
                }
                ++visible;
                EXPECT_NE(p & 0xFFFFFF, 0u) << x << ", " << y;
                if (d < s - 8) ++covering;  // it may overlap the rim of the disc
            }
        EXPECT_EQ(covering, 0);
        EXPECT_GT(visible, 0);
    });
}

TEST_F(KaleidoscopeData, ProgramShowsAPictureAndItsPattern) {
    int stage = 0;
    h.on_frame = [&](int) {
        if (rtt::pending_events() > 0) return;
        if (stage == 0 && picture_name.empty()) {
            rtt::push_click(130, 100);  // the first thumbnail
            stage = 1;
        } else if (stage == 1 && img_picture) {
            EXPECT_NE(rt::back_pixel(700, 500), 0xFF000000u);
            rtt::push_click(400, 300);
            stage = 2;
        } else if (stage == 2 && kaleido_on == 1) {
            // A disc of the picture inside the ring; black beyond it.
            int lit = 0;
            for (int y = 300 - tile_size; y < 300 + tile_size; y += 7)
                for (int x = 400 - tile_size; x < 400 + tile_size; x += 7)
                    if (std::hypot(x - 400, y - 300) < tile_size - 6 && rt::back_pixel(x, y) != 0xFF000000u) ++lit;
            EXPECT_GT(lit, 100);
            EXPECT_EQ(rt::back_pixel(20, 20), 0xFF000000u);
            EXPECT_NE(rt::back_pixel(400 + tile_size + 4, 300), 0xFF000000u);  // the ring
            rtt::push_key(rt::kKeyEscape);
            stage = 3;
        }
    };
    EXPECT_EQ(h.run(kaleidoscope_main), 0);
    EXPECT_EQ(stage, 3);
}
