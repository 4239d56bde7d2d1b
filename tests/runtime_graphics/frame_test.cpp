// Showing frames: what reaches the window, what is sent again and what is not, and that drawing
// which is recorded and run later gives the same pixels as drawing at once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "fixture.h"
#include "rt.h"
#include "rt_test.h"

namespace {

using gfx_test::filled;
using gfx_test::Screen;
using Frame = Screen;

// A picture with a different colour in every pixel, a transparent (black) corner and, with
// alpha, a soft edge on its left column.
rt::ImageRef pattern(int w, int h, int flags = rt::kDefaultFlags, bool alpha = false) {
    rt::PixmapRef pm = rt::create_pixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = alpha && x == 0 ? 0x80u : 0xFFu;
            uint32_t v = a << 24 | uint32_t(40 + x * 7 % 200) << 16 | uint32_t(30 + y * 5 % 200) << 8 |
                         uint32_t(20 + (x + y) % 200);
            if (x < 2 && y < 2) v = 0xFF000000u;
            rt::write_pixel(pm, x, y, v);
        }
    return rt::image_from_pixmap(pm, flags);
}

rt::test::SentToWindow sent() { return rt::test::sent_to_window(); }

// The usual frame of a program: a clear, a background, a few shapes and a line of text.
void draw_scene(const rt::ImageRef& pic) {
    rt::set_cls_color(10, 20, 30);
    rt::cls();
    rt::set_color(255, 255, 255);
    rt::draw_image(pic, 20, 10);
    rt::set_color(200, 100, 50);
    rt::draw_rect(120, 20, 30, 20);
    rt::draw_line(0, 149, 199, 100);
    rt::set_color(255, 255, 255);
    rt::draw_text("Ab", 5, 120);
}

TEST_F(Frame, AFrameDrawnTwiceUnchangedIsSentOnce) {
    rt::ImageRef pic = pattern(40, 30);
    draw_scene(pic);
    rt::flip();
    const rt::test::SentToWindow first = sent();
    EXPECT_EQ(first.pixels, 200 * 150) << "a new mode starts with the whole frame";
    const std::vector<uint32_t> shown = rt::test::back_buffer();
    EXPECT_EQ(rt::test::window_pixels(), shown);

    for (int i = 0; i < 3; ++i) {
        draw_scene(pic);
        rt::flip();
    }
    EXPECT_EQ(sent().updates, first.updates);
    EXPECT_EQ(sent().pixels, first.pixels);
    EXPECT_EQ(rt::test::back_buffer(), shown);
    EXPECT_EQ(rt::test::window_pixels(), shown);
}

TEST_F(Frame, OnlyTheChangedRectanglesAreSent) {
    rt::ImageRef pic = pattern(40, 30);
    draw_scene(pic);
    rt::flip();
    rt::test::SentToWindow before = sent();

    draw_scene(pic);
    rt::set_color(1, 2, 3);
    rt::plot(77, 66);
    rt::flip();
    EXPECT_EQ(sent().updates, before.updates + 1);
    EXPECT_EQ(sent().rects, before.rects + 1);
    EXPECT_EQ(sent().pixels, before.pixels + 1);
    EXPECT_EQ(rt::test::window_pixels()[66 * 200 + 77], 0xFF010203u);

    // Changes far apart: small rectangles, not the rows between them.
    before = sent();
    draw_scene(pic);
    rt::set_color(1, 2, 3);
    rt::draw_rect(0, 0, 2, 2);
    rt::draw_rect(190, 140, 3, 3);
    rt::flip();
    // The pixel of the plot goes back to the scene: a third rectangle.
    EXPECT_EQ(sent().rects, before.rects + 3);
    EXPECT_EQ(sent().pixels, before.pixels + 4 + 9 + 1);
    EXPECT_EQ(rt::test::window_pixels(), rt::test::back_buffer());
}

TEST_F(Frame, AnExposedWindowGetsTheWholeFrameAgain) {
    rt::ImageRef pic = pattern(40, 30);
    draw_scene(pic);
    rt::flip();
    rt::poll_event();  // what the new window reported at its start
    rt::test::SentToWindow before = sent();
    rt::test::push_window_exposed();
    rt::poll_event();
    EXPECT_EQ(sent().updates, before.updates + 1);
    EXPECT_EQ(sent().pixels, before.pixels + 200 * 150);
    EXPECT_EQ(rt::test::window_pixels(), rt::test::back_buffer());
}

TEST_F(Frame, ANewModeStartsWithAWholeSend) {
    draw_scene(pattern(40, 30));
    rt::flip();
    ASSERT_TRUE(rt::open_graphics(120, 80, 0, 0));
    rt::test::SentToWindow before = sent();
    rt::cls();
    rt::flip();
    EXPECT_EQ(sent().pixels, before.pixels + 120 * 80);
    EXPECT_EQ(rt::test::window_pixels(), rt::test::back_buffer());
}

// Each way of changing a pixel map between two frames that draw it alike.
struct PixmapChange {
    const char* name;
    std::function<void(const rt::PixmapRef&)> change;
};

class ChangedPixmap : public Frame, public ::testing::WithParamInterface<PixmapChange> {};

TEST_P(ChangedPixmap, ShowsItsNewPixels) {
    rt::PixmapRef pm = filled(200, 150, 0xFF102030u);
    auto frame = [&] {
        rt::draw_pixmap(pm, 0, 0);
        rt::set_color(9, 9, 9);
        rt::draw_rect(150, 100, 10, 10);
        rt::flip();
    };
    frame();
    GetParam().change(pm);
    frame();
    EXPECT_EQ(rt::test::window_pixels()[4 * 200 + 3], 0xFFAA0000u);
    EXPECT_EQ(rt::test::window_pixels(), rt::test::back_buffer());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangedPixmap,
    ::testing::Values(
        PixmapChange{"WritePixel", [](const rt::PixmapRef& pm) { rt::write_pixel(pm, 3, 4, 0xFFAA0000u); }},
        PixmapChange{"ClearPixels", [](const rt::PixmapRef& pm) { rt::clear_pixels(pm, 0xFFAA0000u); }},
        PixmapChange{"RawPixels",
                     [](const rt::PixmapRef& pm) { rt::pixmap_pixels(pm)[4 * 200 + 3] = 0xFFAA0000u; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, APixmapDrawnBeforeItsPixelsChangeShowsThemAsTheyWere) {
    rt::PixmapRef pm = filled(10, 10, 0xFF0000FFu);
    rt::cls();
    rt::draw_pixmap(pm, 0, 0);
    rt::write_pixel(pm, 0, 0, 0xFFFF0000u);
    rt::draw_pixmap(pm, 20, 0);
    rt::flip();
    EXPECT_EQ(rt::back_pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(rt::back_pixel(20, 0), 0xFFFF0000u);
}

// A grab into an image that is then drawn as before, plain, scaled or turned.
struct Transform {
    const char* name;
    double rotation, scale;
};

class GrabbedImage : public Frame, public ::testing::WithParamInterface<Transform> {};

TEST_P(GrabbedImage, ShowsTheNewContent) {
    rt::ImageRef img = rt::create_image(20, 20, 1, 0);
    auto frame = [&] {
        rt::set_cls_color(0, 0, 0);
        rt::cls();
        rt::set_transform(GetParam().rotation, GetParam().scale, GetParam().scale);
        rt::draw_image(img, 100, 75);
        rt::set_transform(0, 1, 1);
        rt::flip();
    };
    for (int colour : {0x40, 0x80, 0xC0}) {
        rt::set_cls_color(colour, 0, 0);
        rt::cls();
        rt::grab_image(img, 0, 0);
        frame();
        EXPECT_EQ(rt::test::window_pixels()[82 * 200 + 102], 0xFF000000u | uint32_t(colour) << 16)
            << GetParam().name;
        frame();  // the same again: nothing changes
        EXPECT_EQ(rt::test::window_pixels()[82 * 200 + 102], 0xFF000000u | uint32_t(colour) << 16);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GrabbedImage,
                         ::testing::Values(Transform{"Plain", 0, 1}, Transform{"Scaled", 0, 2},
                                           Transform{"Turned", 30, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, FramesDrawnOverTheLastWithoutAClearAddUp) {
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::flip();
    std::vector<int> reds;
    for (int i = 0; i < 3; ++i) {
        // A fade: the same half-strength rectangle over the last frame, three times.
        rt::set_blend(rt::Blend::Alpha);
        rt::set_alpha(0.5);
        rt::set_color(255, 0, 0);
        rt::draw_rect(10, 10, 50, 50);
        rt::set_blend(rt::Blend::Masked);
        rt::flip();
        reds.push_back(gfx_test::red(rt::test::window_pixels()[20 * 200 + 20]));
        EXPECT_EQ(rt::test::window_pixels(), rt::test::back_buffer());
    }
    EXPECT_LT(reds[0], reds[1]);
    EXPECT_LT(reds[1], reds[2]);
}

// Drawing run later, and in part, is the drawing done at once: each scene is drawn twice, once
// with a read of the back buffer after every step (so that each step is done at once) and once
// as it comes, and both give the same frames.
struct Scene {
    const char* name;
    std::vector<std::function<void()>> steps;
};

std::vector<std::vector<uint32_t>> frames_of(const Scene& scene, bool at_once) {
    std::vector<std::vector<uint32_t>> out;
    for (int frame = 0; frame < 2; ++frame) {
        for (const auto& step : scene.steps) {
            step();
            if (at_once) rt::back_pixel(0, 0);
        }
        rt::flip();
        out.push_back(rt::test::back_buffer());
        EXPECT_EQ(rt::test::window_pixels(), out.back()) << scene.name;
    }
    return out;
}

class LaterDrawing : public Frame, public ::testing::WithParamInterface<int> {};

TEST_P(LaterDrawing, GivesTheSamePixelsAsDrawingAtOnce) {
    rt::ImageRef pic = pattern(120, 90);
    rt::ImageRef soft = pattern(30, 30, rt::kFiltered, true);
    rt::ImageRef ring = pattern(40, 40, rt::kDefaultFlags, true);
    rt::PixmapRef pm = filled(30, 20, 0xFF336699u);
    rt::mid_handle_image(pic);
    rt::mid_handle_image(ring);
    // Turned over the whole screen, read only in a square, then cleared.
    auto turned = [&] {
        rt::set_rotation(33);
        rt::draw_image(pic, 100, 75);
        rt::set_rotation(0);
    };
    auto kaleidoscope = [&](int x, int y) {
        return [&, x, y] {
            rt::PixmapRef square = rt::grab_pixmap(x, y, 24, 24);
            rt::ImageRef tile = rt::image_from_pixmap(square);
            rt::mid_handle_image(tile);
            rt::cls();
            for (int k = 0; k < 4; ++k) {
                rt::set_transform(90 * k, k % 2 ? -1 : 1, 1);
                rt::draw_image(tile, x + 12, y + 12);
            }
            rt::set_transform(0, 1, 1);
            rt::set_blend(rt::Blend::Alpha);
            rt::draw_image(ring, x + 12, y + 12);
            rt::set_blend(rt::Blend::Masked);
        };
    };
    const std::vector<Scene> scenes = {
        {"Kaleidoscope", {[] { rt::cls(); }, turned, kaleidoscope(60, 40), turned, kaleidoscope(-10, 130)}},
        {"ReadInPartThenDrawnOn",
         {[] { rt::cls(); },
          [&] {
              rt::set_transform(-20, 1.5, 0.75);
              rt::draw_image(soft, 50, 50);
              rt::set_transform(0, 1, 1);
          },
          [] { rt::grab_pixmap(40, 40, 30, 30); },
          [] {
              rt::set_color(0, 200, 0);
              rt::draw_rect(45, 45, 100, 10);  // over the read square and beyond it
              rt::set_color(255, 255, 255);
          },
          [] { rt::grab_pixmap(150, 100, 10, 10); },
          [] { rt::back_pixel(5, 5); }}},  // outside the square: the rest is drawn now
        {"EveryKindOfCall",
         {[&] {
              rt::set_cls_color(5, 6, 7);
              rt::cls();
              rt::draw_pixmap(pm, -5, 140);
              rt::draw_image(pic, 100, 75);
              rt::set_blend(rt::Blend::Light);
              rt::set_alpha(0.7);
              rt::draw_image(soft, 10, 10);
              rt::set_blend(rt::Blend::Alpha);
              rt::set_scale(2, 2);
              rt::draw_image(soft, 150, 10);
              rt::set_scale(1, 1);
          },
          [] {
              rt::set_rotation(15);
              rt::draw_rect(30, 60, 40, 20);
              rt::set_rotation(0);
              rt::draw_line(0, 0, 199, 149);
              rt::set_blend(rt::Blend::Masked);
              rt::set_alpha(1);
              rt::plot(3, 140);
              rt::set_color(250, 200, 0);
              rt::draw_text("Hello", 60, 100);
              rt::set_color(255, 255, 255);
          },
          [] { rt::grab_pixmap(20, 20, 50, 50); },
          [] { rt::draw_rect(0, 0, 5, 5); }}},
    };
    const Scene& scene = scenes[static_cast<size_t>(GetParam())];
    std::vector<std::vector<uint32_t>> at_once = frames_of(scene, true);
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::flip();
    std::vector<std::vector<uint32_t>> later = frames_of(scene, false);
    for (size_t i = 0; i < at_once.size(); ++i) EXPECT_EQ(later[i], at_once[i]) << scene.name << " frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, LaterDrawing, ::testing::Values(0, 1, 2));

}  // namespace

namespace {

// A frame whose calls are the last frame's but for the pointer is run, compared and sent only
// where the pointer was and is; the pixels are those of the frame run whole.
struct PointerMove {
    const char* name;
    int x, y;                   // the pointer's new place (it was at 50, 50)
    long long composed;         // screen pixels run again
};

class MovedPointer : public Frame, public ::testing::WithParamInterface<PointerMove> {};

TEST_P(MovedPointer, ComposesAndSendsOnlyWhereItWasAndIs) {
    const PointerMove& move = GetParam();
    rt::ImageRef back = pattern(200, 150);
    rt::ImageRef pic = pattern(40, 30, rt::kDefaultFlags, true);
    rt::ImageRef pointer = pattern(12, 16);  // 192 pixels, a transparent corner
    auto frame = [&](int px, int py, bool whole) {
        rt::cls();
        rt::draw_image(back, 0, 0);
        rt::draw_image(pic, 40, 40);
        rt::set_scale(1.5, 1.5);
        rt::set_blend(rt::Blend::Alpha);
        rt::draw_image(pic, 90, 60);
        rt::set_blend(rt::Blend::Masked);
        rt::set_scale(1, 1);
        rt::draw_text("Ab", 45, 52);
        rt::draw_image(pointer, px, py);
        if (whole) rt::back_pixel(0, 0);
        rt::flip();
    };
    frame(move.x, move.y, true);
    const std::vector<uint32_t> expected = rt::test::back_buffer();
    frame(50, 50, false);
    frame(50, 50, false);

    const long long composed = rt::test::pixels_composed();
    const rt::test::SentToWindow before = sent();
    frame(move.x, move.y, false);
    EXPECT_EQ(rt::test::pixels_composed() - composed, move.composed);
    EXPECT_LE(sent().pixels - before.pixels, move.composed);
    EXPECT_EQ(rt::test::back_buffer(), expected);
    EXPECT_EQ(rt::test::window_pixels(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MovedPointer,
    ::testing::Values(PointerMove{"Still", 50, 50, 0},
                      PointerMove{"ByAFewPixels", 53, 52, 15 * 18},  // one rectangle round both
                      PointerMove{"FarAway", 150, 110, 2 * 192},
                      PointerMove{"PartlyOffTheScreen", 195, 145, 192 + 5 * 5},
                      PointerMove{"OffTheScreen", 250, 200, 192}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, ACallThatChangedAllOverRunsTheWholeFrame) {
    rt::PixmapRef screen = filled(200, 150, 0xFF405060u);
    rt::ImageRef pic = pattern(40, 30);
    auto frame = [&] {
        rt::draw_pixmap(screen, 0, 0);
        rt::draw_image(pic, 20, 10);
        rt::flip();
    };
    frame();
    const long long composed = rt::test::pixels_composed();
    pic = pattern(40, 30);
    frame();
    EXPECT_EQ(rt::test::pixels_composed() - composed, 40 * 30);
    rt::write_pixel(screen, 0, 0, 0xFF000000u);
    frame();
    EXPECT_EQ(rt::test::pixels_composed() - composed, 40 * 30 + 200 * 150);
    EXPECT_EQ(rt::test::window_pixels(), rt::test::back_buffer());
}

// The window shows the frame stretched over another size, or on a surface made anew.
TEST_F(Frame, AStretchedWindowShowsPixelsThatAreNotOpaqueAsTheyAre) {
    rt::PixmapRef pm = filled(200, 150, 0x80C04020u);  // half transparent
    rt::ImageRef half = rt::image_from_pixmap(pm, 0);
    rt::test::resize_window(400, 300);
    rt::poll_event();
    rt::set_blend(rt::Blend::Solid);
    rt::draw_image(half, 0, 0);
    rt::flip();
    const std::vector<uint32_t> shown = rt::test::window_pixels();
    ASSERT_EQ(shown.size(), size_t{400 * 300});
    EXPECT_EQ(shown[0], 0xFFC04020u);
    EXPECT_EQ(shown[150 * 400 + 200], 0xFFC04020u);
}

TEST_F(Frame, AWindowSurfaceMadeAnewGetsTheWholeFrameBeforeItsEventIsRead) {
    rt::ImageRef pic = pattern(40, 30);
    draw_scene(pic);
    rt::flip();
    // Made anew twice, the last one of the old size (SDL may well put it where the old one was);
    // the frame is shown before the window's news is taken in.
    rt::test::resize_window(100, 80);
    rt::test::resize_window(200, 150);
    draw_scene(pic);
    rt::plot(3, 3);
    rt::flip();
    EXPECT_EQ(rt::test::window_pixels(), rt::test::back_buffer());
}

// Calls placed far off, or reaching far beyond the screen: the part on the screen is drawn, as
// by the same call held to the screen, and nothing wraps or takes long.
struct FarCall {
    const char* name;
    std::function<void()> draw, same;  // same: the call as it shows on a 200 x 150 screen
};

class FarOff : public Frame, public ::testing::WithParamInterface<FarCall> {};

TEST_P(FarOff, DrawsWhatIsOnTheScreen) {
    auto frame = [](const std::function<void()>& draw) {
        rt::set_cls_color(10, 20, 30);
        rt::cls();
        rt::set_color(200, 100, 50);
        draw();
        rt::reset_draw_state();
        rt::flip();
        return rt::test::back_buffer();
    };
    const std::vector<uint32_t> expected = frame(GetParam().same);
    EXPECT_EQ(frame(GetParam().draw), expected);
    EXPECT_EQ(rt::test::window_pixels(), expected);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

rt::ImageRef small_picture() {
    static rt::ImageRef pic;
    pic = pattern(8, 6);
    return pic;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FarOff,
    ::testing::Values(
        FarCall{"RectToTheLargestWidth", [] { rt::draw_rect(10, 10, kMax, 5); },
                [] { rt::draw_rect(10, 10, 190, 5); }},
        FarCall{"RectFromTheFarLeft", [] { rt::draw_rect(kMin + 1, 10, kMax, 5); },
                [] {}},
        FarCall{"RectAtAHugeScale",
                [] {
                    rt::set_scale(3e7, 3e7);
                    rt::draw_rect(2, 3, 1, 1);
                },
                [] { rt::draw_rect(2, 3, 198, 147); }},
        FarCall{"RectMirroredAtAHugeScale",
                [] {
                    rt::set_scale(-3e7, 1);
                    rt::draw_rect(20, 3, 1, 4);
                },
                [] { rt::draw_rect(0, 3, 20, 4); }},
        FarCall{"TurnedRectFarOff",
                [] {
                    rt::set_rotation(30);
                    rt::draw_rect(kMax - 10, 5, 50, 50);
                },
                [] {}},
        // A long turned bar is drawn as a bar that reaches beyond the screen by less than the
        // renderer is given whole (and is drawn as it always was).
        FarCall{"LongTurnedBar",
                [] {
                    rt::set_rotation(30);
                    rt::draw_rect(10, 20, 20000, 6);
                },
                [] {
                    rt::set_rotation(30);
                    rt::draw_rect(10, 20, 400, 6);
                }},
        FarCall{"MillionPixelTurnedBar",
                [] {
                    rt::set_rotation(30);
                    rt::draw_rect(10, 20, 1000000, 6);
                },
                [] {
                    rt::set_rotation(30);
                    rt::draw_rect(10, 20, 400, 6);
                }},
        FarCall{"TurnedBarOfTheLargestWidth",
                [] {
                    rt::set_rotation(-150);
                    rt::draw_rect(190, 140, kMax, 6);
                },
                [] {
                    rt::set_rotation(-150);
                    rt::draw_rect(190, 140, 400, 6);
                }},
        FarCall{"MirroredTurnedBar",
                [] {
                    rt::set_transform(30, -1, 1);
                    rt::draw_rect(180, 100, 60000, 6);
                },
                [] {
                    rt::set_transform(30, -1, 1);
                    rt::draw_rect(180, 100, 400, 6);
                }},
        FarCall{"TurnedSquareCoveringMostOfTheScreen",
                [] {
                    rt::set_rotation(30);
                    rt::draw_rect(100, 75, kMax, kMax);
                },
                [] {
                    rt::set_rotation(30);
                    rt::draw_rect(100, 75, 450, 450);
                }},
        // Turned about a corner far above or left of the screen, a quarter or half turn.
        FarCall{"QuarterTurnedBarFromFarAbove",
                [] {
                    rt::set_rotation(90);
                    rt::draw_rect(50, -(1 << 27), kMax, 6);
                },
                [] {
                    rt::set_rotation(90);
                    rt::draw_rect(50, -100, 400, 6);
                }},
        FarCall{"HalfTurnedBarFromFarRight",
                [] {
                    rt::set_rotation(180);
                    rt::draw_rect(1 << 28, 60, kMax, 9);
                },
                [] {
                    rt::set_rotation(180);
                    rt::draw_rect(300, 60, 400, 9);
                }},
        // Lines from far off: the pixels of the walk from the first end, where it meets the
        // screen, as those of a short line of the same steps (the walks agree pixel for pixel).
        FarCall{"LineFromFarLeft", [] { rt::draw_line(-1100000, 10, 100, 10); },
                [] { rt::draw_line(0, 10, 100, 10); }},
        FarCall{"LineThroughTheScreen", [] { rt::draw_line(-2000000, 75, 2000000, 75); },
                [] { rt::draw_line(0, 75, 199, 75); }},
        FarCall{"DiagonalOfTheWholeRange", [] { rt::draw_line(kMin, kMin, kMax, kMax); },
                [] { rt::draw_line(0, 0, 149, 149); }},
        FarCall{"SteepLineOfTheWholeRange", [] { rt::draw_line(100, kMin, 101, kMax); },
                [] { rt::draw_line(101, 0, 101, 149); }},
        FarCall{"LineOfSlopeAThirdFromFarOff", [] { rt::draw_line(-3000000, -1000000, 3000000, 1000000); },
                [] { rt::draw_line(0, 0, 600, 200); }},
        FarCall{"LineOfSlopeAThirdBackwards", [] { rt::draw_line(3000000, 1000000, -3000000, -1000000); },
                [] { rt::draw_line(600, 200, 0, 0); }},
        FarCall{"ScaledPictureHandledFarOff",
                [] {
                    rt::ImageRef p = small_picture();
                    rt::set_image_handle(p, -1e9, 0);
                    rt::set_scale(3, 3);
                    rt::draw_image(p, 0, 0);
                },
                [] {}},
        FarCall{"ScaledPictureCoveringTheScreen",
                [] {
                    rt::ImageRef p = small_picture();
                    rt::set_image_handle(p, 4, 3);
                    rt::set_scale(1e8, 1e8);
                    rt::draw_image(p, 100, 75);
                },
                [] {
                    rt::ImageRef p = small_picture();
                    rt::set_image_handle(p, 4, 3);
                    rt::set_scale(1e6, 1e6);
                    rt::draw_image(p, 100, 75);
                }},
        FarCall{"PixmapAtTheRightEnd", [] { rt::draw_pixmap(filled(10, 10, 0xFF123456u), kMax - 5, 0); },
                [] {}},
        FarCall{"PixmapAtTheLeftEnd", [] { rt::draw_pixmap(filled(10, 10, 0xFF123456u), kMin, 0); },
                [] {}},
        FarCall{"PixmapAtTheBottomEnd", [] { rt::draw_pixmap(filled(10, 10, 0xFF123456u), 0, kMax - 2); },
                [] {}},
        FarCall{"GrabbedFromFarOff",
                [] {
                    rt::draw_pixmap(rt::grab_pixmap(kMax - 5, kMax - 5, 10, 10), 0, 0);
                    rt::ImageRef img = rt::create_image(10, 10, 1, 0);
                    rt::grab_image(img, kMax - 5, kMin);
                    rt::draw_image(img, 20, 0);
                },
                [] {
                    rt::draw_pixmap(rt::create_pixmap(10, 10), 0, 0);
                    rt::draw_image(rt::create_image(10, 10, 1, 0), 20, 0);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A bar turned about a corner far off the screen, at no quarter turn: its pixels are those of the
// turned bar to within a pixel (it is placed to the nearest pixel where it meets the screen).
TEST_F(Frame, ABarTurnedAboutAFarCornerIsDrawnWhereTheBarIs) {
    const double turn = 30 * M_PI / 180, c = std::cos(turn), s = std::sin(turn);
    const int x = -2000000, y = 75 - static_cast<int>(std::lround((100.0 - x) * s / c));
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::set_color(255, 255, 255);
    rt::set_rotation(30);
    rt::draw_rect(x, y, 4000000, 8);
    rt::set_rotation(0);
    rt::flip();
    const std::vector<uint32_t> pixels = rt::test::back_buffer();
    int inside = 0;
    for (int py = 0; py < 150; ++py)
        for (int px = 0; px < 200; ++px) {
            // The pixel's centre in the bar's unturned frame: across the bar, v from 0 to 8.
            const double dx = px + 0.5 - x, dy = py + 0.5 - y;
            const double v = c * dy - s * dx;
            const bool drawn = pixels[static_cast<size_t>(py) * 200 + px] == 0xFFFFFFFFu;
            if (v > 1 && v < 7) {
                EXPECT_TRUE(drawn) << px << ", " << py;
            } else if (v < -1 || v > 9) {
                EXPECT_FALSE(drawn) << px << ", " << py;
            }
            inside += drawn;
        }
    EXPECT_GT(inside, 200 * 6);
}

// A frame that reads the screen before every call: the calls that have been run are not kept
// on and on, and the room they took is given back after the frame.
struct ReadAndPlot {
    const char* name;
    std::function<void(int i)> read;
};

class ReadsBetweenCalls : public Frame, public ::testing::WithParamInterface<ReadAndPlot> {};

TEST_P(ReadsBetweenCalls, KeepTheDrawingListShort) {
    constexpr int kPairs = 200000;
    rt::cls();
    for (int i = 0; i < kPairs; ++i) {
        GetParam().read(i);
        rt::set_color(i & 255, 0, 0);
        rt::plot(i % 200, i / 200 % 150);
    }
    EXPECT_LT(rt::test::drawing_list().calls, size_t{kPairs} / 10);
    EXPECT_LT(rt::test::drawing_list().room, size_t{kPairs} / 5);
    constexpr int kLast = kPairs - 1;
    EXPECT_EQ(rt::back_pixel(kLast % 200, kLast / 200 % 150), 0xFF000000u | uint32_t(kLast & 255) << 16);
    rt::flip();
    rt::cls();
    rt::flip();
    EXPECT_LT(rt::test::drawing_list().room, size_t{kPairs} / 20);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadsBetweenCalls,
    ::testing::Values(ReadAndPlot{"BackPixel", [](int i) { rt::back_pixel(i % 200, 0); }},
                      ReadAndPlot{"GrabbedSquare", [](int i) { rt::grab_pixmap(i % 190, 5, 3, 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Scaled and turned pictures are kept for later frames within their room, counting all that an
// entry holds: ten thousand tall, thin, turned pictures have few samples but long row tables.
TEST_F(Frame, KeptSamplesStayWithinTheirRoom) {
    rt::ImageRef thin = pattern(1, 1);
    rt::set_cls_color(0, 0, 0);
    for (int frame = 0; frame < 2; ++frame) {
        rt::cls();
        rt::set_transform(1, 1, 2000);
        for (int i = 0; i < 10000; ++i) rt::draw_image(thin, 0.0001 * i, 0);
        rt::set_transform(0, 1, 1);
        rt::flip();
        EXPECT_LE(rt::test::kept_sample_bytes(), size_t{16} << 20);
        EXPECT_GT(rt::test::kept_sample_bytes(), size_t{1} << 20);
    }
}

}  // namespace
