// Images and pixel maps: loading, the mask colour, blending, handles, scale and rotation,
// grabbing the back buffer, the overlap test and PNG saving.
#include <gtest/gtest.h>

#include <ostream>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "jpeg_fixture.h"
#include "rt.h"
#include "rt_test.h"

namespace {

using gfx_test::alpha;
using gfx_test::bmp24;
using gfx_test::filled;
using gfx_test::near_rgb;
using gfx_test::Screen;

// Binary mode keeps the bytes exactly as written, so the halves and prefixes cut from a saved PNG
// below have exact byte counts.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A solid image of w x h of one ARGB value, not masked.
rt::ImageRef solid_image(int w, int h, uint32_t argb, int flags = 0) {
    // The flags default to 0, which leaves black opaque; callers pass rt::kMasked or rt::kFiltered
    // to change that.
    return rt::image_from_pixmap(filled(w, h, argb), flags);
}

// ---------------------------------------------------------------------------------------------
// Loading and the mask colour

class Loading : public Screen {};

TEST_F(Loading, MaskedBmpHasItsBlackPixelsTransparent) {
    // Left half black, right half (10, 20, 30).
    harness.write_file("p.bmp", bmp24(6, 3, [](int x, int) { return x < 3 ? 0x000000u : 0x0A141Eu; }));
    // With the default flags the mask colour (black unless set otherwise) becomes transparent;
    // passing 0 in the second load below keeps every pixel opaque.
    rt::ImageRef masked = rt::load_image("p.bmp");
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(rt::image_width(masked), 6);
    EXPECT_EQ(rt::image_height(masked), 3);
    // Column 0 lies in the black left half (x < 3), so the mask clears its alpha.
    EXPECT_EQ(alpha(rt::image_pixel(masked, 0, 0)), 0);
    // Column 4 lies in the right half and comes back as that colour with full alpha.
    EXPECT_EQ(rt::image_pixel(masked, 4, 2), 0xFF0A141Eu);

    rt::ImageRef plain = rt::load_image("p.bmp", 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(rt::image_pixel(plain, 0, 0), 0xFF000000u);

    // Drawn masked over white: the black half lets the white show through.
    rt::set_cls_color(255, 255, 255);
    rt::cls();
    rt::draw_image(masked, 10, 10);
    // Screen (10, 10) is image pixel (0, 0), which is masked, so the white cleared colour stays.
    EXPECT_EQ(rt::back_pixel(10, 10), 0xFFFFFFFFu);
    // Screen (14, 10) is image column 4, in the coloured half.
    EXPECT_EQ(rt::back_pixel(14, 10), 0xFF0A141Eu);
    rt::draw_image(plain, 10, 20);
    // The unmasked copy overwrites the white with opaque black.
    EXPECT_EQ(rt::back_pixel(10, 20), 0xFF000000u);
}

// The mask colour is read when an image is made, not when it is drawn: img is built under magenta,
// tile under white, and changing the colour afterwards does not undo either.
TEST_F(Loading, MaskColourCanBeSetForLoadsAndPixelMaps) {
    harness.write_file("m.bmp", bmp24(2, 1, [](int x, int) { return x == 0 ? 0xFF00FFu : 0x000000u; }));
    rt::set_mask_color(255, 0, 255);
    rt::ImageRef img = rt::load_image("m.bmp");
    rt::PixmapRef pm = filled(2, 1, 0xFFFFFFFFu);
    // This value is one step off white in red, so only an exact match is masked.
    rt::write_pixel(pm, 1, 0, 0xFFFEFFFFu);
    rt::set_mask_color(255, 255, 255);
    rt::ImageRef tile = rt::image_from_pixmap(pm);
    // Put back to black, the default that the first loading test relies on.
    rt::set_mask_color(0, 0, 0);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(alpha(rt::image_pixel(img, 0, 0)), 0);
    EXPECT_EQ(rt::image_pixel(img, 1, 0), 0xFF000000u);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(alpha(rt::image_pixel(tile, 0, 0)), 0);
    EXPECT_EQ(rt::image_pixel(tile, 1, 0), 0xFFFEFFFFu);  // near-white stays
}

TEST_F(Loading, PngKeepsItsAlpha) {
    rt::PixmapRef pm = filled(3, 1, 0x80102030u);
    rt::write_pixel(pm, 2, 0, 0x00000000u);
    ASSERT_TRUE(rt::save_pixmap_png(pm, "a.png"));
    // Loaded with flags 0 so that no mask colour interferes; alpha 0x80 must come back unchanged
    // in every channel.
    rt::ImageRef img = rt::load_image("a.png", 0);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(rt::image_pixel(img, 0, 0), 0x80102030u);
    EXPECT_EQ(alpha(rt::image_pixel(img, 2, 0)), 0);
}

TEST_F(Loading, JpegDecodes) {
    harness.write_file("bgd.jpg", gfx_test::jpeg_8x8());
    rt::ImageRef img = rt::load_image("bgd.jpg");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(rt::image_width(img), 8);
    // JPEG is lossy, so the colour is checked within a tolerance of 4 per channel.
    EXPECT_TRUE(near_rgb(rt::image_pixel(img, 4, 4), 200, 100, 50, 4));
    // JPEG carries no alpha, so decoded pixels come out opaque.
    EXPECT_EQ(alpha(rt::image_pixel(img, 0, 0)), 255);
    rt::PixmapRef pm = rt::load_pixmap("bgd.jpg");
    ASSERT_NE(pm, nullptr);
    EXPECT_TRUE(near_rgb(rt::read_pixel(pm, 7, 7), 200, 100, 50, 4));
}

// Each bad input must give a null reference from both loaders rather than a partial picture.
TEST_F(Loading, BrokenPictureFilesGiveNothing) {
    // A good PNG is saved first, both as a source to cut broken copies from and as a check at the
    // end that the loader itself works.
    ASSERT_TRUE(rt::save_pixmap_png(filled(40, 30, 0xFF336699u), "good.png"));
    std::string png = read_all("good.png");
    std::string bmp = bmp24(8, 8, [](int, int) { return 0x123456u; });
    // Half of a 40 x 30 PNG: a valid start with the picture data cut off.
    harness.write_file("half.png", png.substr(0, png.size() / 2));
    harness.write_file("header.png", png.substr(0, 20));
    // 60 bytes is well short of the pixel data of an 8 x 8 24-bit BMP.
    harness.write_file("half.bmp", bmp.substr(0, 60));
    harness.write_file("empty.png", "");
    harness.write_file("noise.jpg", "\xFF\xD8\xFF\xE0 this is not a picture at all");
    harness.write_file("text.bmp", "hello");
    // A directory with a picture's name must fail like a missing file.
    std::filesystem::create_directory("folder.png");
    for (const char* name : {"half.png", "header.png", "half.bmp", "empty.png", "noise.jpg",
                             "text.bmp", "folder.png", "missing.png"}) {
        EXPECT_EQ(rt::load_image(name), nullptr) << name;
        EXPECT_EQ(rt::load_pixmap(name), nullptr) << name;
    }
    EXPECT_NE(rt::load_image("good.png"), nullptr);
}

// Images made with no graphics mode open must still draw in each later mode, and must survive a
// switch between modes.
TEST_F(Loading, ImagesLoadedBeforeAModeStayUsableAcrossModes) {
    rt::close_graphics();
    // Built between close_graphics and open_graphics, so no renderer exists when the pixels are
    // stored.
    rt::ImageRef img = solid_image(4, 4, 0xFF00FF00u);
    ASSERT_TRUE(rt::open_graphics(100, 100, 0, 0));
    rt::draw_image(img, 0, 0);
    EXPECT_EQ(rt::back_pixel(1, 1), 0xFF00FF00u);
    ASSERT_TRUE(rt::open_graphics(120, 90, 0, 0));
    rt::cls();
    rt::draw_image(img, 5, 5);
    EXPECT_EQ(rt::back_pixel(6, 6), 0xFF00FF00u);
    rt::close_graphics();
    img.reset();  // freeing after the renderer has gone is safe
}

// ---------------------------------------------------------------------------------------------
// Blend modes on image pixels

struct ImageBlendCase {
    // Becomes the test name suffix through the generator below, so each name must be unique and a
    // valid identifier.
    const char* name;
    rt::Blend blend;
    uint32_t source;  // ARGB of the image
    int r, g, b;      // over grey 100, drawn at alpha 0.5
};
// gtest calls this to print a parameter in failure messages; without it the struct would be shown
// as raw bytes.
void PrintTo(const ImageBlendCase& c, std::ostream* os) { *os << c.name; }


class ImageBlend : public Screen, public ::testing::WithParamInterface<ImageBlendCase> {};

// Each case is checked three ways: drawn as it is, drawn scaled, and drawn turned with filtering.
// All three must give the same colour over the grey.
TEST_P(ImageBlend, PixelOverGrey) {
    const ImageBlendCase& c = GetParam();
    rt::set_cls_color(100, 100, 100);
    rt::cls();
    rt::set_blend(c.blend);
    rt::set_alpha(0.5);
    rt::draw_image(solid_image(4, 4, c.source), 10, 10);
    // (11, 11) lies inside the 4 x 4 image drawn at 10..13.
    EXPECT_TRUE(near_rgb(rt::back_pixel(11, 11), c.r, c.g, c.b)) << "as it is";
    // The same blending for scaled and for turned, smoothly sampled pictures.
    rt::set_scale(2, 2);
    rt::draw_image(solid_image(4, 4, c.source), 50, 50);
    // At scale 2 the image covers 50..57, so (55, 55) is inside.
    EXPECT_TRUE(near_rgb(rt::back_pixel(55, 55), c.r, c.g, c.b)) << "scaled";
    // set_transform also puts the scale back to 1. With a 90 degree clockwise turn, cell (u, v)
    // goes to (-(v + 0.5), u + 0.5), so the 8 x 8 image drawn at (100, 100) covers x 92..99 and y
    // 100..107. (96, 104) is inside it and (101, 104) is outside.
    rt::set_transform(90, 1, 1);
    rt::draw_image(solid_image(8, 8, c.source, rt::kFiltered), 100, 100);
    EXPECT_TRUE(near_rgb(rt::back_pixel(96, 104), c.r, c.g, c.b)) << "turned";
    EXPECT_TRUE(near_rgb(rt::back_pixel(101, 104), 100, 100, 100)) << "beside the turned one";
}

// Worked for source (200, 50, 0) over 100 at alpha 0.5. Alpha gives 100 + 0.5 * (200 - 100) = 150,
// 75 and 50. Adding image alpha 128/255 makes the factor about 0.251, giving 125, 88 and 75. Light
// adds 0.5 * source, giving 200, 125 and 100. Solid ignores both alphas. Masked draws the pixel
// only when image alpha is at least 0x80.
INSTANTIATE_TEST_SUITE_P(
    Modes, ImageBlend,
    ::testing::Values(
        // Masked: all or nothing at an image alpha of one half, whatever the current alpha.
        ImageBlendCase{"masked_opaque", rt::Blend::Masked, 0xFFC83200u, 200, 50, 0},
        ImageBlendCase{"masked_half_drawn", rt::Blend::Masked, 0x80C83200u, 200, 50, 0},
        ImageBlendCase{"masked_below_half_not", rt::Blend::Masked, 0x7FC83200u, 100, 100, 100},
        ImageBlendCase{"solid_overwrites", rt::Blend::Solid, 0x00C83200u, 200, 50, 0},
        ImageBlendCase{"alpha_half", rt::Blend::Alpha, 0xFFC83200u, 150, 75, 50},
        ImageBlendCase{"alpha_times_image_alpha", rt::Blend::Alpha, 0x80C83200u, 125, 88, 75},
        ImageBlendCase{"light_adds", rt::Blend::Light, 0xFFC83200u, 200, 125, 100},
        ImageBlendCase{"light_transparent_adds_nothing", rt::Blend::Light, 0x00C83200u, 100, 100,
                       100}),
    [](const ::testing::TestParamInfo<ImageBlendCase>& i) { return std::string(i.param.name); });

// The drawing colour multiplies each channel: red 255 * 128/255 = 128, green 0x80 * 255/255 = 128,
// blue 0x40 * 0 = 0.
TEST_F(Screen, DrawingColourTintsImages) {
    rt::ImageRef img = solid_image(4, 4, 0xFFFF8040u);
    rt::set_color(128, 255, 0);
    rt::draw_image(img, 0, 0);
    EXPECT_TRUE(near_rgb(rt::back_pixel(1, 1), 128, 128, 0));
    rt::set_rotation(45);
    rt::draw_image(img, 50, 50);
    // (50, 51) lies just below the handle, inside the square turned 45 degrees about it. The wider
    // tolerance allows for sampling near the turned edges.
    EXPECT_TRUE(near_rgb(rt::back_pixel(50, 51), 128, 128, 0, 4));
}

// ---------------------------------------------------------------------------------------------
// Handle, scale and rotation

TEST_F(Screen, CentreHandleAndScalePlaceTheImageAroundThePoint) {
    rt::ImageRef img = solid_image(10, 8, 0xFFFF0000u);
    // For 10 x 8 the centre handle is (5, 4), so drawing at (50, 50) puts the image at 45..54 x
    // 46..53, as the checks on either side show.
    rt::mid_handle_image(img);
    EXPECT_EQ(rt::image_handle_x(img), 5);
    EXPECT_EQ(rt::image_handle_y(img), 4);
    rt::draw_image(img, 50, 50);  // 45..54 x 46..53
    EXPECT_EQ(rt::back_pixel(45, 46), 0xFFFF0000u);
    EXPECT_EQ(rt::back_pixel(54, 53), 0xFFFF0000u);
    EXPECT_EQ(rt::back_pixel(44, 46), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(55, 53), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(50, 45), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(50, 54), 0xFF000000u);

    rt::cls();
    // The scale applies to the handle offset too: x runs from 100 - 5 * 2 = 90 over 20 pixels, and
    // y from 100 - 4 * 0.5 = 98 over 4 pixels.
    rt::set_scale(2, 0.5);
    rt::draw_image(img, 100, 100);  // 90..109 x 98..101
    EXPECT_EQ(rt::back_pixel(90, 98), 0xFFFF0000u);
    EXPECT_EQ(rt::back_pixel(109, 101), 0xFFFF0000u);
    EXPECT_EQ(rt::back_pixel(89, 99), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(110, 99), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(100, 97), 0xFF000000u);
    EXPECT_EQ(rt::back_pixel(100, 102), 0xFF000000u);

    rt::cls();
    rt::set_scale(1, 1);
    // Moving the handle back to the corner makes the draw point the image's top-left pixel.
    rt::set_image_handle(img, 0, 0);
    rt::draw_image(img, 20, 20);
    EXPECT_EQ(rt::back_pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(rt::back_pixel(19, 20), 0xFF000000u);
}

// A 9 x 9 image, transparent but for its centre (green) and one marked pixel (red) at (u, v) =
// (+3, -2) from the centre.
rt::ImageRef marked_image() {
    // A fill of 0 has alpha 0, so every pixel but the two written ones is transparent. The centre
    // handle then makes (4, 4) the origin and (7, 2) the offset (+3, -2).
    rt::PixmapRef pm = filled(9, 9, 0);
    rt::write_pixel(pm, 4, 4, 0xFF00FF00u);
    rt::write_pixel(pm, 7, 2, 0xFFFF0000u);
    rt::ImageRef img = rt::image_from_pixmap(pm, rt::kMasked);
    rt::mid_handle_image(img);
    return img;
}

struct TransformCase {
    const char* name;
    double degrees, sx, sy;
};
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }


// The pixel on which the cell of the image at (u, v) from the handle lands: the image of the
// cell's centre under scale first, then a clockwise turn: (u, v) goes to
// (cos a sx u - sin a sy v, sin a sx u + cos a sy v).
std::pair<int, int> lands(const TransformCase& c, double u, double v) {
    // acos(-1) is pi, so this converts degrees to radians.
    double a = c.degrees * std::acos(-1.0) / 180.0;
    // The + 0.5 maps the cell's centre rather than its corner. That makes mirror_x put the centre
    // cell at x = floor(-0.5) = -1, one pixel left of the handle.
    double x = std::cos(a) * c.sx * (u + 0.5) - std::sin(a) * c.sy * (v + 0.5);
    double y = std::sin(a) * c.sx * (u + 0.5) + std::cos(a) * c.sy * (v + 0.5);
    // The 1e-9 nudges values that ought to fall exactly on a pixel boundary, but come out slightly
    // below it after rounding, back onto the intended pixel. cos 90 degrees, for example, is not
    // exactly 0 in double arithmetic.
    return {static_cast<int>(std::floor(x + 1e-9)), static_cast<int>(std::floor(y + 1e-9))};
}

class Transform : public Screen, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(Transform, PixelsLandWhereScaleThenClockwiseRotationPutsThem) {
    const TransformCase& c = GetParam();
    rt::set_transform(c.degrees, c.sx, c.sy);
    rt::draw_image(marked_image(), 100, 70);
    rt::set_transform(0, 1, 1);
    auto [cx, cy] = lands(c, 0, 0);
    // For clockwise_90 the mark (3, -2) maps to (-(-1.5), 3.5) = (1.5, 3.5), which is pixel (101,
    // 73).
    auto [mx, my] = lands(c, 3, -2);
    EXPECT_EQ(rt::back_pixel(100 + cx, 70 + cy), 0xFF00FF00u) << "centre at " << cx << ", " << cy;
    EXPECT_EQ(rt::back_pixel(100 + mx, 70 + my), 0xFFFF0000u) << "mark at " << mx << ", " << my;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Transform,
    ::testing::Values(TransformCase{"none", 0, 1, 1}, TransformCase{"mirror_x", 0, -1, 1},
                      TransformCase{"mirror_y", 0, 1, -1}, TransformCase{"mirror_both", 0, -1, -1},
                      TransformCase{"clockwise_90", 90, 1, 1},
                      TransformCase{"mirror_then_90", 90, -1, 1},
                      TransformCase{"anticlockwise_90", -90, 1, 1},
                      TransformCase{"mirror_then_minus_90", -90, -1, 1},
                      TransformCase{"half_turn", 180, 1, 1}, TransformCase{"double_size", 0, 2, 2}),
    [](const ::testing::TestParamInfo<TransformCase>& i) { return std::string(i.param.name); });

// The 30 x 2 bar has its handle at its top-left. At +90 degrees, cell (u, v) lands at (-(v + 0.5),
// u + 0.5), covering x 98..99 and y 70..99. At -90 degrees it covers x 100..101 and y 40..69.
TEST_F(Screen, ClockwiseMeansTheTopEdgeTurnsToTheRight) {
    // A bar pointing right from its handle points down after +90 and up after -90.
    rt::ImageRef bar = solid_image(30, 2, 0xFFFFFFFFu);
    rt::set_rotation(90);
    rt::draw_image(bar, 100, 70);
    EXPECT_EQ(rt::back_pixel(99, 95), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(99, 45), 0xFF000000u);
    rt::cls();
    rt::set_rotation(-90);
    rt::draw_image(bar, 100, 70);
    EXPECT_EQ(rt::back_pixel(100, 45), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(100, 95), 0xFF000000u);
}

// ---------------------------------------------------------------------------------------------
// Grabbing the back buffer

TEST_F(Screen, GrabCopiesABackBufferRectangleAndMasksItsBlack) {
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::set_color(10, 200, 30);
    // The square covers 20..24 on both axes. A 10 x 10 grab at (18, 18) therefore holds it at
    // image 2..6, with black around it.
    rt::draw_rect(20, 20, 5, 5);
    rt::flip();
    rt::ImageRef masked = rt::create_image(10, 10, 1, rt::kMasked | rt::kDynamic);
    rt::ImageRef plain = rt::create_image(10, 10, 2, rt::kDynamic);
    // Frames are numbered from 0; the last argument of grab_image and image_pixel selects one.
    ASSERT_EQ(rt::image_frames(plain), 2);
    EXPECT_EQ(alpha(rt::image_pixel(masked, 5, 5)), 0);  // new images are empty
    rt::grab_image(masked, 18, 18);
    rt::grab_image(plain, 18, 18, 1);
    // The grab keeps the square's colour opaque, and the masked image clears the black at (0, 0).
    EXPECT_EQ(rt::image_pixel(masked, 2, 2), 0xFF0AC81Eu);
    EXPECT_EQ(alpha(rt::image_pixel(masked, 0, 0)), 0);
    // The unmasked image keeps grabbed black as opaque black in frame 1, while frame 0, never
    // grabbed, stays empty.
    EXPECT_EQ(rt::image_pixel(plain, 0, 0, 1), 0xFF000000u);
    EXPECT_EQ(alpha(rt::image_pixel(plain, 0, 0, 0)), 0);

    // Drawn back elsewhere: the masked copy leaves the black around the square undrawn.
    rt::set_cls_color(255, 255, 255);
    rt::cls();
    // White leaves the image's colours unchanged, since the drawing colour multiplies them.
    rt::set_color(255, 255, 255);
    rt::draw_image(masked, 100, 100);
    EXPECT_EQ(rt::back_pixel(100, 100), 0xFFFFFFFFu);
    EXPECT_EQ(rt::back_pixel(102, 102), 0xFF0AC81Eu);

    // A grab reaching over the edge is transparent there.
    rt::grab_image(masked, -5, -5);
    EXPECT_EQ(alpha(rt::image_pixel(masked, 0, 0)), 0);
    EXPECT_EQ(rt::image_pixel(masked, 5, 5), 0xFFFFFFFFu);
    // A new grab is seen by the next draw.
    rt::set_color(255, 0, 0);
    rt::draw_rect(0, 0, 200, 150);
    rt::set_color(255, 255, 255);
    // Regrabbing into the same image over the red fill must replace its pixels, so the next draw
    // shows red instead of the old contents.
    rt::grab_image(masked, 0, 0);
    rt::cls();
    rt::draw_image(masked, 50, 50);
    EXPECT_EQ(rt::back_pixel(51, 51), 0xFFFF0000u);
}

TEST_F(Screen, GrabPixmapIsOpaqueAndDrawPixmapCopiesAsIs) {
    rt::set_color(1, 2, 3);
    rt::draw_rect(0, 0, 3, 3);
    // The 4 x 4 rectangle starts at (1, 1), so pixel map (0, 0) is inside the filled 0..2 square
    // and (3, 3) is screen (4, 4), which is black. Grabbed pixels are opaque.
    rt::PixmapRef pm = rt::grab_pixmap(1, 1, 4, 4);
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(rt::read_pixel(pm, 0, 0), 0xFF010203u);
    EXPECT_EQ(rt::read_pixel(pm, 3, 3), 0xFF000000u);
    // x = 4 is past the width of 4, and reading there gives 0.
    EXPECT_EQ(rt::read_pixel(pm, 4, 0), 0u);

    rt::PixmapRef box = filled(5, 5, 0xFF112233u);
    rt::write_pixel(box, 0, 0, 0xFFABCDEFu);
    rt::set_blend(rt::Blend::Light);  // ignored: a pixel map is copied
    // The box spans x -1..3 and y 148..152, so only 0..3 x 148..149 is drawn. Screen (0, 148) is
    // box (1, 0), so the odd corner pixel is clipped away.
    rt::draw_pixmap(box, -1, 148);    // clipped at the left and bottom edges
    EXPECT_EQ(rt::back_pixel(0, 148), 0xFF112233u);
    EXPECT_EQ(rt::back_pixel(3, 149), 0xFF112233u);
    rt::draw_pixmap(box, 100, 100);
    // The corner pixel arrives unchanged despite the Light blend; 105 is one past the box's
    // 5-pixel width.
    EXPECT_EQ(rt::back_pixel(100, 100), 0xFFABCDEFu);
    EXPECT_EQ(rt::back_pixel(105, 100), 0xFF000000u);
}

// Needs no graphics mode: pixel maps live in memory only.
TEST(Pixmap, ReadWriteClearAndResize) {
    EXPECT_EQ(rt::create_pixmap(0, 5), nullptr);
    rt::PixmapRef pm = rt::create_pixmap(3, 2);
    ASSERT_NE(pm, nullptr);
    // A new pixel map starts with every value 0.
    EXPECT_EQ(rt::read_pixel(pm, 2, 1), 0u);
    rt::write_pixel(pm, 2, 1, 0x12345678u);
    // x = 3 is one past the right edge. It is dropped rather than carried into the next row.
    rt::write_pixel(pm, 3, 1, 0xFFFFFFFFu);   // ignored
    rt::write_pixel(pm, -1, 0, 0xFFFFFFFFu);  // ignored
    EXPECT_EQ(rt::read_pixel(pm, 2, 1), 0x12345678u);
    // The pixels are stored row by row, so (2, 1) in a 3-wide map is index 1 * 3 + 2 = 5.
    EXPECT_EQ(rt::pixmap_pixels(pm)[5], 0x12345678u);
    EXPECT_EQ(rt::read_pixel(pm, 3, 1), 0u);
    rt::clear_pixels(pm, 0xFF00FF00u);
    // The map was cleared to one colour, so every pixel of the resized copy must be that colour
    // too, however it is sampled.
    rt::PixmapRef big = rt::resize_pixmap(pm, 6, 4);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(rt::pixmap_width(big), 6);
    EXPECT_EQ(rt::pixmap_height(big), 4);
    EXPECT_EQ(rt::read_pixel(big, 5, 3), 0xFF00FF00u);
    // A default-constructed reference is null. Reading it gives 0, and saving it fails rather than
    // writing a file.
    rt::PixmapRef null;
    EXPECT_EQ(rt::read_pixel(null, 0, 0), 0u);
    EXPECT_FALSE(rt::save_pixmap_png(null, "x.png"));
}

// ---------------------------------------------------------------------------------------------
// Overlap test

struct CollideCase {
    const char* name;
    // Where the one-pixel probe is placed, with its top-left handle.
    int bx, by;
    bool hit;
};
void PrintTo(const CollideCase& c, std::ostream* os) { *os << c.name; }


// Needs no graphics mode: the overlap test works on image pixels alone.
class Collide : public ::testing::TestWithParam<CollideCase> {};

// a: a 5 x 5 ring (its centre pixel a hole) drawn at (-2, -2) with the top-left handle, so that
// it covers -2..2; b: a one-pixel probe.
TEST_P(Collide, RingAgainstOnePixelProbe) {
    // The ring's centre pixel is black and masked, so it is a hole. The probe is black but
    // unmasked, so it counts as solid. Both argument orders must agree.
    const CollideCase& c = GetParam();
    rt::PixmapRef ring = filled(5, 5, 0xFFFFFFFFu);
    rt::write_pixel(ring, 2, 2, 0xFF000000u);
    rt::ImageRef a = rt::image_from_pixmap(ring, rt::kMasked);
    rt::ImageRef probe = rt::image_from_pixmap(filled(1, 1, 0xFF000000u), 0);  // black, unmasked
    EXPECT_EQ(rt::images_collide(a, -2, -2, 0, probe, c.bx, c.by, 0), c.hit);
    EXPECT_EQ(rt::images_collide(probe, c.bx, c.by, 0, a, -2, -2, 0), c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Collide,
    ::testing::Values(CollideCase{"hole", 0, 0, false}, CollideCase{"ring", 1, 0, true},
                      CollideCase{"top_left_corner", -2, -2, true},
                      CollideCase{"bottom_right_corner", 2, 2, true},
                      CollideCase{"just_right", 3, 0, false}, CollideCase{"just_below", 0, 3, false},
                      CollideCase{"just_above_left", -3, -3, false}),
    [](const ::testing::TestParamInfo<CollideCase>& i) { return std::string(i.param.name); });

TEST(CollideImages, EdgesHandlesAndFrames) {
    rt::ImageRef a = rt::image_from_pixmap(filled(4, 4, 0xFFFFFFFFu), rt::kMasked);
    rt::ImageRef b = rt::image_from_pixmap(filled(4, 4, 0xFFFFFFFFu), rt::kMasked);
    // a covers 0..3 and b covers 4..7: they touch but share no pixel.
    EXPECT_FALSE(rt::images_collide(a, 0, 0, 0, b, 4, 0, 0));  // touching edges
    EXPECT_FALSE(rt::images_collide(a, 0, 0, 0, b, 0, -4, 0));
    EXPECT_TRUE(rt::images_collide(a, 0, 0, 0, b, 3, 3, 0));   // one shared pixel
    // a covers -10..-7 on both axes; b covers x -7..-4 and y -13..-10. The one shared pixel is
    // (-7, -10).
    EXPECT_TRUE(rt::images_collide(a, -10, -10, 0, b, -7, -13, 0));
    // Centre handles: a centred at (10, 10) covers 8..11, b with the top-left handle at 12: apart.
    rt::mid_handle_image(a);
    EXPECT_FALSE(rt::images_collide(a, 10, 10, 0, b, 12, 10, 0));
    // Moved one left, b's column 11 overlaps a's last column.
    EXPECT_TRUE(rt::images_collide(a, 10, 10, 0, b, 11, 10, 0));
    // Wholly transparent images never collide; a missing frame neither.
    rt::ImageRef empty = rt::create_image(4, 4, 2);
    EXPECT_FALSE(rt::images_collide(empty, 0, 0, 0, b, 0, 0, 0));
    // Frame 2 does not exist, since a 2-frame image has frames 0 and 1.
    EXPECT_FALSE(rt::images_collide(empty, 0, 0, 2, b, 0, 0, 0));
    EXPECT_FALSE(rt::images_collide(nullptr, 0, 0, 0, b, 0, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// Saving pixel maps as PNG

TEST(SavePng, RoundTripKeepsEveryPixel) {
    // The harness provides the directory that relative paths resolve against, and h.dir() lists it
    // afterwards.
    rt::test::Harness h;
    rt::PixmapRef pm = rt::create_pixmap(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            rt::write_pixel(pm, x, y, 0xFF000000u | static_cast<uint32_t>(x * 0x250000 + y * 0x3300 + x * y));
    // A partly transparent pixel checks that alpha survives the round trip too.
    rt::write_pixel(pm, 0, 0, 0x40FF0000u);
    ASSERT_TRUE(rt::save_pixmap_png(pm, "crayon_07_Jun_2024_14_07_09.png"));
    rt::PixmapRef back = rt::load_pixmap("crayon_07_Jun_2024_14_07_09.png");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(rt::pixmap_width(back), 7);
    ASSERT_EQ(rt::pixmap_height(back), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(rt::read_pixel(back, x, y), rt::read_pixel(pm, x, y));
    // Saving again over the same name replaces the file.
    rt::clear_pixels(pm, 0xFF0000FFu);
    ASSERT_TRUE(rt::save_pixmap_png(pm, "crayon_07_Jun_2024_14_07_09.png"));
    EXPECT_EQ(rt::read_pixel(rt::load_pixmap("crayon_07_Jun_2024_14_07_09.png"), 3, 3), 0xFF0000FFu);
    // Nothing else is left in the folder.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(h.dir())) {
        (void)e;
        ++files;
    }
    // The directory must hold exactly the one saved picture, with nothing left over from writing
    // it.
    EXPECT_EQ(files, 1);
}

TEST(SavePng, FailedSaveLeavesTheExistingFileIntact) {
    rt::test::Harness h;
    h.write_file("picture.png", "the old picture");
    rt::PixmapRef pm = rt::create_pixmap(300, 300);
    // The pixel values vary from one pixel to the next, so the encoded picture is far larger than
    // the 1000-byte limit set below.
    for (int i = 0; i < 300 * 300; ++i) rt::pixmap_pixels(pm)[i] = 0xFF000000u | (i * 2654435761u);
    // Writes beyond 1000 bytes fail while the limit holds; the process's own limit and signal
    // handling come back at the end, for the tests that follow in the same process.
    struct limit_guard {
        // Declared before old_handler, and filled by the constructor with the limits in force
        // before this test.
        struct rlimit old{};
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process. The previous handler is kept for the destructor.
        void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        limit_guard() { getrlimit(RLIMIT_FSIZE, &old); }
        ~limit_guard() {
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, old_handler);
        }
    } guard;
    // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can raise
    // the soft limit again.
    struct rlimit lim{1000, guard.old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    EXPECT_FALSE(rt::save_pixmap_png(pm, "picture.png"));
    // The failed save must not have touched the file it was to replace.
    EXPECT_EQ(read_all("picture.png"), "the old picture");
    // A path whose folder does not exist must fail too.
    EXPECT_FALSE(rt::save_pixmap_png(pm, "no/such/folder/picture.png"));
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(h.dir())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);  // no temporary file left behind
}

}  // namespace
