// The window, the display modes, the drawing state and the plain shapes on the back buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <vector>

#include "fixture.h"
#include "rt.h"
#include "rt_test.h"

namespace {

using gfx_test::near_rgb;
using gfx_test::Screen;

// The display modes and the desktop rate are injected before rt::init, and graphics_modes is
// expected to give them back in the order given, each entry as width, height, depth and rate.
TEST(GraphicsModes, InjectedListIsReportedWithItsDepthsAndOpensOnlyListedModes) {
    rt::test::Harness h;
    rt::test::set_display_modes({{640, 480, 16, 0}, {800, 600, 16, 60}, {800, 600, 32, 75}});
    rt::test::set_desktop_hertz(75);
    rt::init();
    std::vector<rt::GraphicsMode> modes = rt::graphics_modes();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[1].depth, 16);
    EXPECT_EQ(modes[2].depth, 32);
    EXPECT_EQ(modes[2].hertz, 75);
    EXPECT_EQ(rt::desktop_hertz(), 75);

    ASSERT_TRUE(rt::open_graphics(800, 600, 32, 75));
    EXPECT_EQ(rt::graphics_width(), 800);
    EXPECT_EQ(rt::graphics_height(), 600);
    EXPECT_EQ(rt::graphics_depth(), 32);
    EXPECT_EQ(rt::graphics_hertz(), 75);

    // Not listed: refused, and the open mode stays as it was.
    EXPECT_FALSE(rt::open_graphics(1024, 768, 32, 75));
    // 640 x 480 is listed only at depth 16, so asking for it at 32 fails: a request opens only
    // when its size and depth both match a listed mode, and a refused request leaves the 800 x 600
    // mode open.
    EXPECT_FALSE(rt::open_graphics(640, 480, 32, 0));
    EXPECT_TRUE(rt::graphics_open());
    EXPECT_EQ(rt::graphics_width(), 800);
    EXPECT_EQ(rt::graphics_depth(), 32);
}

TEST(GraphicsModes, DummyDisplayReportsWholeBytesPerPixelAndItsOwnRate) {
    rt::test::Harness h;
    rt::init();
    std::vector<rt::GraphicsMode> modes = rt::graphics_modes();
    ASSERT_FALSE(modes.empty());
    // Whatever the dummy driver reports, each depth must be a whole number of bytes per pixel: 16
    // or 32, never 24.
    for (const rt::GraphicsMode& m : modes) EXPECT_TRUE(m.depth == 16 || m.depth == 32) << m.depth;
    // With nothing injected the rate is the driver's: its one mode is its desktop mode.
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(rt::desktop_hertz(), modes[0].hertz);
}

// Depth 0 asks for a window rather than a listed display mode; the window reports depth 0 and 60
// Hz whatever rate was asked for.
TEST(GraphicsModes, WindowHasDepthZeroAndSixtyHertz) {
    rt::test::Harness h;
    rt::init();
    ASSERT_TRUE(rt::open_graphics(320, 200, 0, 0));
    EXPECT_EQ(rt::graphics_depth(), 0);
    EXPECT_EQ(rt::graphics_hertz(), 60);
    // A freshly opened back buffer is opaque black (alpha 0xFF), which tells it apart from the 0
    // returned once no mode is open.
    EXPECT_EQ(rt::back_pixel(0, 0), 0xFF000000u);
    EXPECT_FALSE(rt::open_graphics(0, 200, 0, 0));
    // A window asked for with a real depth such as 24 is refused, as is one of zero width.
    EXPECT_FALSE(rt::open_graphics(320, 200, 24, 60));
    rt::close_graphics();
    EXPECT_FALSE(rt::graphics_open());
    // Drawing with no mode open does nothing (and does not crash).
    rt::cls();
    rt::draw_rect(0, 0, 10, 10);
    rt::flip();
    EXPECT_EQ(rt::back_pixel(0, 0), 0u);
}

TEST_F(Screen, OpeningAModeStartsTheDrawingStateAfresh) {
    rt::set_color(1, 2, 3);
    rt::set_cls_color(9, 9, 9);
    rt::set_blend(rt::Blend::Light);
    rt::set_alpha(0.25);
    rt::set_transform(30, 2, 3);
    // The font load is expected to fail; either way, get_font is expected to be null once the new
    // mode is open.
    rt::FontRef f = rt::load_font("/nonexistent.ttf", 10);
    ASSERT_TRUE(rt::open_graphics(100, 100, 0, 0));
    EXPECT_EQ(rt::get_color(), (rt::Color{255, 255, 255}));
    EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);
    EXPECT_EQ(rt::get_alpha(), 1.0);
    EXPECT_EQ(rt::get_scale_x(), 1.0);
    EXPECT_EQ(rt::get_scale_y(), 1.0);
    EXPECT_EQ(rt::get_rotation(), 0.0);
    EXPECT_EQ(rt::get_font(), nullptr);
    rt::cls();
    EXPECT_EQ(rt::back_pixel(50, 50), 0xFF000000u);
}

// Flipping twice must not clear or swap away the drawing; frames_shown counts each flip, and reads
// outside the 200 x 150 screen return 0.
TEST_F(Screen, BackBufferKeepsItsContentsAcrossShownFrames) {
    rt::set_cls_color(0, 0, 255);
    rt::cls();
    rt::set_color(255, 0, 0);
    rt::draw_rect(10, 10, 5, 5);
    rt::flip();
    rt::flip();
    EXPECT_EQ(rt::back_pixel(12, 12), 0xFFFF0000u);
    EXPECT_EQ(rt::back_pixel(20, 20), 0xFF0000FFu);
    EXPECT_EQ(rt::test::frames_shown(), 2);
    EXPECT_EQ(rt::back_pixel(-1, 0), 0u);
    EXPECT_EQ(rt::back_pixel(200, 0), 0u);
}

struct BlendCase {
    const char* name;
    rt::Blend blend;
    // Worked expectations: alpha blends as 100 + 0.5 * (c - 100), giving 150, 75, 50; light adds
    // half the colour, giving 100 + 100, 100 + 25, 100 + 0; masked and solid ignore the alpha and
    // give the colour itself.
    int r, g, b;  // over grey 100 with colour (200, 50, 0) at alpha 0.5
};
// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }


class RectBlend : public Screen, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RectBlend, FilledRectangleOverGrey) {
    const BlendCase& c = GetParam();
    rt::set_cls_color(100, 100, 100);
    rt::cls();
    rt::set_blend(c.blend);
    rt::set_alpha(0.5);
    rt::set_color(200, 50, 0);
    rt::draw_rect(10, 10, 20, 20);
    // The rectangle covers 10..29, so (15, 15) is inside and (30, 30) is the first pixel past its
    // corner, which must keep the grey.
    EXPECT_TRUE(near_rgb(rt::back_pixel(15, 15), c.r, c.g, c.b));
    EXPECT_TRUE(near_rgb(rt::back_pixel(30, 30), 100, 100, 100));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RectBlend,
    ::testing::Values(BlendCase{"masked_ignores_alpha", rt::Blend::Masked, 200, 50, 0},
                      BlendCase{"solid_overwrites", rt::Blend::Solid, 200, 50, 0},
                      BlendCase{"alpha_half", rt::Blend::Alpha, 150, 75, 50},
                      BlendCase{"light_adds", rt::Blend::Light, 200, 125, 100}),
    [](const ::testing::TestParamInfo<BlendCase>& i) { return std::string(i.param.name); });

// Light at full alpha adds and clamps each channel: 200 + 200 and 200 + 100 both stop at 255,
// while blue stays 200 + 0.
TEST_F(Screen, LightSaturatesAtWhite) {
    rt::set_cls_color(200, 200, 200);
    rt::cls();
    rt::set_blend(rt::Blend::Light);
    rt::set_color(200, 100, 0);
    rt::draw_rect(0, 0, 4, 4);
    EXPECT_TRUE(near_rgb(rt::back_pixel(1, 1), 255, 255, 200));
}

// A scale of (2, 3) stretches the 5 x 5 rectangle to 10 x 15 from its corner; a negative x scale
// grows it leftwards from x = 100, so it covers 90..99 and not 100.
TEST_F(Screen, RectangleIsScaledFromItsTopLeftCorner) {
    rt::set_scale(2, 3);
    rt::draw_rect(10, 10, 5, 5);  // 10..19 x 10..24
    EXPECT_EQ(rt::back_pixel(19, 24), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(20, 24), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(19, 25), 0xFF000000u);
    rt::set_scale(-1, 1);
    rt::draw_rect(100, 50, 10, 2);  // mirrored: 90..99
    EXPECT_EQ(rt::back_pixel(90, 50), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(99, 51), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(100, 50), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(89, 50), 0xFF000000u);
}

// Turned clockwise with y pointing down, an offset (dx, dy) becomes (-dy, dx): the bar covers
// about x 96..100 and y 50..80, while the unturned place (115, 52) and the space above the start
// stay black.
TEST_F(Screen, PositiveRotationTurnsARectangleClockwise) {
    rt::set_rotation(90);
    rt::draw_rect(100, 50, 30, 4);  // along +x before the turn: along +y after it
    EXPECT_EQ(rt::back_pixel(98, 70), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(115, 52), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(98, 35), 0xFF000000u);
}

// At alpha 0.5 over black each end reads about 128; an end drawn twice would read about 191, so
// this checks that each pixel is blended only once.
TEST_F(Screen, LineDrawsBothEndsAndEveryPixelOnce) {
    rt::set_blend(rt::Blend::Alpha);
    rt::set_alpha(0.5);
    rt::draw_line(10, 10, 20, 15);
    EXPECT_TRUE(near_rgb(rt::back_pixel(10, 10), 128, 128, 128));
    EXPECT_TRUE(near_rgb(rt::back_pixel(20, 15), 128, 128, 128));
    EXPECT_EQ(rt::back_pixel(21, 15), 0xFF000000u);
    // A line of one point and a vertical line backwards.
    rt::set_blend(rt::Blend::Solid);
    rt::draw_line(50, 50, 50, 50);
    EXPECT_EQ(rt::back_pixel(50, 50), 0xFFFFFFFFu);
    // A line drawn backwards still covers both ends, 30 and 40 inclusive, and nothing past 40.
    rt::draw_line(60, 40, 60, 30);
    EXPECT_EQ(rt::back_pixel(60, 30), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(60, 40), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(60, 41), 0xFF000000u);
    // A line far outside the screen ends.
    rt::draw_line(-100000, -5, 100000, -5);
    rt::plot(199, 149);
    EXPECT_EQ(rt::back_pixel(199, 149), 0xFFFFFFFFu);
}

// The pixels of a line within the 200 x 150 screen, by walking it from its first end.
std::vector<uint32_t> walked_line(int x1, int y1, int x2, int y2) {
    std::vector<uint32_t> out(200 * 150, 0xFF000000u);
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    for (;;) {
        if (x >= 0 && x < 200 && y >= 0 && y < 150) out[static_cast<size_t>(y) * 200 + x] = 0xFFFFFFFFu;
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return out;
}

// Lines from off the screen, through it, into it or past it, at every slope: the pixels drawn are
// those of the walk from the first end, wherever it meets the screen.
TEST_F(Screen, LinesFromOffTheScreenDrawThePixelsOfTheWholeWalk) {
    // A fixed seed gives the same 400 lines on every run; n % 4 picks among fully far lines, lines
    // ending near the screen, near-vertical lines and near-diagonal lines.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> far(-3000, 3200), near(-20, 220), small(-3, 3);
    for (int n = 0; n < 400; ++n) {
        int x1 = far(random), y1 = far(random), x2 = far(random), y2 = far(random);
        if (n % 4 == 1) {  // one end on or near the screen
            x2 = near(random);
            y2 = near(random);
        } else if (n % 4 == 2) {  // steep or flat, and through the screen
            x1 = near(random);
            // When n % 3 is 0 the offset is zero and the line is exactly vertical.
            x2 = x1 + small(random) * (n % 3);
            y2 = far(random);
        } else if (n % 4 == 3) {  // slopes near a diagonal
            // The x span is set to plus or minus the y span, the sign alternating every four
            // values of n, plus a few pixels of error, so the slope sits close to 1 or -1.
            x2 = x1 + (y2 - y1) * (n % 8 < 4 ? 1 : -1) + small(random);
        }
        rt::cls();
        rt::draw_line(x1, y1, x2, y2);
        // ASSERT stops at the first mismatch, and the message names its two ends so the line can
        // be drawn again alone.
        ASSERT_EQ(rt::test::back_buffer(), walked_line(x1, y1, x2, y2))
            << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    }
}

TEST_F(Screen, TitleReachesTheWindow) {
    rt::set_app_title("Sums");
    EXPECT_EQ(rt::app_title(), "Sums");
    EXPECT_EQ(rt::test::window_title(), "Sums");
}

// The pointer is moved while hidden, and the reported position must follow the move regardless.
TEST_F(Screen, MoveMouseMovesThePointer) {
    rt::hide_mouse();
    rt::move_mouse(33, 44);
    EXPECT_EQ(rt::mouse_x(), 33);
    EXPECT_EQ(rt::mouse_y(), 44);
    rt::show_mouse();
}

}  // namespace

namespace {

class TurnedShapes : public Screen, public ::testing::WithParamInterface<rt::Blend> {};

// A turned rectangle or picture changes only the pixels that it covers, in every blend mode.
TEST_P(TurnedShapes, LeaveTheCornersOfTheirBoundingBoxAlone) {
    rt::set_cls_color(0, 0, 255);
    rt::cls();
    rt::set_blend(GetParam());
    rt::set_rotation(45);
    // A 40 x 40 square turned 45 degrees about its corner (100, 20) has a diagonal of about 56.6,
    // so the diamond spans x 72..128 and y 20..77; the sampled corners of its bounding box lie
    // outside it and must keep the blue clear colour.
    rt::draw_rect(100, 20, 40, 40);  // a diamond below (100, 20), 57 pixels across
    EXPECT_EQ(rt::back_pixel(100, 50), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(75, 25), 0xFF0000FFu);
    EXPECT_EQ(rt::back_pixel(125, 25), 0xFF0000FFu);
    EXPECT_EQ(rt::back_pixel(75, 70), 0xFF0000FFu);

    // The mid-handled picture turns about its centre (50, 100) with a half-diagonal of about 28.3,
    // so its top corner is near y 71.7: y 70 is just outside and y 73 just inside, for plain and
    // filtered sampling alike.
    for (int flags : {int{rt::kMasked}, rt::kMasked | rt::kFiltered}) {
        rt::ImageRef pic = rt::image_from_pixmap(gfx_test::filled(40, 40, 0xFFFF0000u), flags);
        rt::mid_handle_image(pic);
        rt::set_color(255, 255, 255);
        rt::draw_image(pic, 50, 100);
        EXPECT_EQ(rt::back_pixel(50, 100), 0xFFFF0000u) << flags;
        EXPECT_EQ(rt::back_pixel(32, 82), 0xFF0000FFu) << flags;
        EXPECT_EQ(rt::back_pixel(68, 118), 0xFF0000FFu) << flags;
        EXPECT_EQ(rt::back_pixel(50, 70), 0xFF0000FFu) << flags;  // just beyond the top corner
        EXPECT_EQ(rt::back_pixel(50, 73), 0xFFFF0000u) << flags;  // just inside it
    }
}

// Names are taken by the enum's value, so they follow the order Masked, Solid, Alpha, Light.
std::string blend_name(const ::testing::TestParamInfo<rt::Blend>& i) {
    static const char* const names[] = {"masked", "solid", "alpha", "light"};
    return names[static_cast<int>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Modes, TurnedShapes,
                         ::testing::Values(rt::Blend::Masked, rt::Blend::Solid, rt::Blend::Alpha),
                         blend_name);

}  // namespace
