// Fonts and text: widths as sums of advances, heights, the built-in font and how text is drawn.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "rt.h"
#include "rt_test.h"

namespace {

using gfx_test::Screen;

// The box around every pixel of the back buffer that is not black; empty when none.
struct Ink {
    // The starting values let the first ink pixel win both min and max. right staying -1 marks the
    // box as empty.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// Scans every back-buffer pixel. Only the RGB bits are compared, so a black pixel counts as empty
// whatever its alpha.
Ink ink() {
    Ink k;
    for (int y = 0; y < rt::graphics_height(); ++y)
        for (int x = 0; x < rt::graphics_width(); ++x)
            if ((rt::back_pixel(x, y) & 0xFFFFFF) != 0) {
                k.left = std::min(k.left, x);
                k.right = std::max(k.right, x);
                k.top = std::min(k.top, y);
                k.bottom = std::max(k.bottom, y);
            }
    return k;
}

class Text : public Screen {
protected:
    // The font is copied into the harness directory before loading. The ASSERT stops the test when
    // the font cannot be loaded.
    void SetUp() override {
        Screen::SetUp();
        harness.copy_data("fonts/Tahoma.ttf");
        font = rt::load_font("fonts/Tahoma.ttf", 36);
        ASSERT_NE(font, nullptr);
        rt::set_font(font);
    }
    rt::FontRef font;
};

TEST_F(Text, WidthIsTheSumOfTheCharactersAdvances) {
    // Pairs that a kerning font would pull together.
    for (const std::string s : {"AV", "To", "WA", "Yo", "LT", "ready", "new game"}) {
        int sum = 0;
        for (char c : s) sum += rt::text_width(std::string(1, c));
        EXPECT_EQ(rt::text_width(s), sum) << s;
    }
    // Empty text has width 0.
    EXPECT_EQ(rt::text_width(""), 0);
    EXPECT_GT(rt::text_width("W"), rt::text_width("i"));
}

TEST_F(Text, HeightIsTheFontsHeightForAnyText) {
    int h = rt::text_height();
    EXPECT_GT(h, 36);  // the font's height is more than its size in pixels
    EXPECT_EQ(rt::text_height("x"), h);
    // Accents and descenders do not change the height: it comes from the font, not from the glyphs
    // in the text.
    EXPECT_EQ(rt::text_height("Ág|"), h);
    rt::FontRef small = rt::load_font("fonts/Tahoma.ttf", 18);
    rt::set_font(small);
    // The same face at half the size gives a smaller height.
    EXPECT_LT(rt::text_height(), h);
}

TEST_F(Text, DrawnGlyphByGlyphWithinItsWidthAndHeight) {
    rt::draw_text("AVAV", 20, 30);
    Ink whole = ink();
    ASSERT_FALSE(whole.empty());
    // Two pixels to the left and one past the width are allowed for glyphs that reach beyond their
    // advance.
    EXPECT_GE(whole.left, 18);
    EXPECT_LE(whole.right, 20 + rt::text_width("AVAV") + 1);
    EXPECT_GE(whole.top, 30);
    EXPECT_LT(whole.bottom, 30 + rt::text_height());

    // Drawing the characters one by one at their advances gives the same pixels.
    std::vector<uint32_t> together = rt::test::back_buffer();
    rt::cls();
    int x = 20;
    for (char c : std::string("AVAV")) {
        rt::draw_text(std::string(1, c), x, 30);
        x += rt::text_width(std::string(1, c));
    }
    EXPECT_EQ(rt::test::back_buffer(), together);
}

TEST_F(Text, ColourTintsTheText) {
    rt::set_color(255, 0, 0);
    rt::draw_text("H", 10, 10);
    bool red = false;
    for (uint32_t p : rt::test::back_buffer()) {
        // A red tint must leave green and blue at 0 in every pixel, with at least one pixel
        // reaching full red.
        EXPECT_EQ(p & 0x00FFFF, 0u);
        if (((p >> 16) & 0xFF) == 255) red = true;
    }
    EXPECT_TRUE(red);
}

TEST_F(Text, ScaleStretchesTextFromItsTopLeft) {
    rt::draw_text("H", 10, 10);
    Ink one = ink();
    rt::cls();
    rt::set_scale(2, 2);
    rt::draw_text("H", 10, 10);
    Ink two = ink();
    ASSERT_FALSE(two.empty());
    int w1 = one.right - one.left + 1, w2 = two.right - two.left + 1;
    // Both the ink's size and its offset from the draw point (10, 10) double, within 2 pixels for
    // rounding.
    EXPECT_NEAR(w2, 2 * w1, 2);
    EXPECT_NEAR(two.left - 10, 2 * (one.left - 10), 2);
    EXPECT_NEAR(two.top - 10, 2 * (one.top - 10), 2);
}

TEST_F(Text, EightBitCharactersAreDrawnAsLatin1) {
    // Both strings end in é: once as the single Latin-1 byte and once as its two-byte UTF-8 form.
    // The widths match only if each is drawn as that one character.
    EXPECT_EQ(rt::text_width("caf\xE9"), rt::text_width("caf\xC3\xA9"));
    EXPECT_GT(rt::text_width("\xE9"), 0);
    // A lone 0xC3 is drawn as Latin-1 Ã, the same character that the following two-byte sequence
    // encodes.
    EXPECT_EQ(rt::text_width("\xC3"), rt::text_width("\xC3\x83"));  // a lone lead byte
}

TEST_F(Screen, BuiltInFontIsSelectedByEveryNewMode) {
    // A null current font means the built-in font is in use.
    EXPECT_EQ(rt::get_font(), nullptr);
    int h = rt::text_height();
    EXPECT_GT(h, 10);
    EXPECT_LT(h, 30);
    EXPECT_GT(rt::text_width("please wait"), 40);
    rt::draw_text("please wait", 5, 5);
    EXPECT_FALSE(ink().empty());

    harness.copy_data("fonts/Tahoma.ttf");
    rt::FontRef big = rt::load_font("fonts/Tahoma.ttf", 40);
    rt::set_font(big);
    EXPECT_EQ(rt::get_font(), big);
    ASSERT_TRUE(rt::open_graphics(100, 100, 0, 0));
    // Opening a new mode goes back to the built-in font, with the same height as before.
    EXPECT_EQ(rt::get_font(), nullptr);
    EXPECT_EQ(rt::text_height(), h);
    // The loaded font still draws after the switch.
    rt::set_font(big);
    rt::draw_text("X", 0, 0);
    EXPECT_FALSE(ink().empty());
}

TEST(Fonts, MissingOrBrokenFontGivesNothing) {
    rt::test::Harness h;
    h.write_file("broken.ttf", "not a font");
    EXPECT_EQ(rt::load_font("fonts/none.ttf", 24), nullptr);
    EXPECT_EQ(rt::load_font("broken.ttf", 24), nullptr);
    // An empty path also gives a null reference.
    EXPECT_EQ(rt::load_font("", 24), nullptr);
}

TEST(Fonts, UnsmoothedFontDrawsOnlyFullPixels) {
    rt::test::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    rt::init();
    ASSERT_TRUE(rt::open_graphics(100, 60, 0, 0));
    // The third argument false asks for a font without smoothing.
    rt::FontRef rough = rt::load_font("fonts/Tahoma.ttf", 30, false);
    ASSERT_NE(rough, nullptr);
    rt::set_font(rough);
    // Blue makes any partly covered pixel show as a mix of white and blue, so every pixel must be
    // pure blue or pure white.
    rt::set_cls_color(0, 0, 255);
    for (rt::Blend b : {rt::Blend::Masked, rt::Blend::Alpha}) {
        rt::cls();
        rt::set_blend(b);
        rt::draw_text("Ro", 2, 2);
        // Glyph pixels white, and the blue around them left as it was.
        int white = 0;
        for (uint32_t p : rt::test::back_buffer()) {
            uint32_t rgb = p & 0xFFFFFF;
            ASSERT_TRUE(rgb == 0x0000FF || rgb == 0xFFFFFF) << std::hex << rgb << " in mode " << static_cast<int>(b);
            white += rgb == 0xFFFFFF;
        }
        EXPECT_GT(white, 50);
    }
}

}  // namespace
