// On-screen buttons: sizes and rectangles, composing without leaving a trace, hit tests, showing
// and hiding by name lists, and the pressed look with its half second.
#include <string>
#include <vector>

#include "shell_program.h"

namespace t = rt::test;

namespace {

using maker = int (*)(const std::string&, const std::string&, int, int, int, int);

// Everything a button size is tested against: its maker, picture height, label inset, font, body
// and right-end pictures, and the row where its label starts.
struct Size {
    const char* what;
    maker make;
    int height;
    int pad;
    const rt::FontRef* font;
    const rt::ImageRef* body;
    const rt::ImageRef* right_end;
    int label_y;
};

const std::vector<Size> kSizes = {
    {"70", make_button, 70, 20, &button_font, &img_button, &img_button_right, 12},
    {"50", make_button50, 50, 15, &button50_font, &img_button50, &img_button50_right, 7},
    {"30", make_button30, 30, 10, &button30_font, &img_button30, &img_button30_right, 1},
};

// Like start_window, with the button pictures and fonts loaded and the pointer picture loaded
// after the graphics mode is set.
void start_buttons() {
    init_imports();
    load_message_font();
    load_buttons(true);
    set_graphics_or_window();
    load_pointer();
    rt::cls();
}

// Pixels are ARGB, so the alpha is the top byte.
int alpha_of(uint32_t p) { return static_cast<int>(p >> 24); }

}  // namespace

// Ten capital I's are 100 pixels wide in the 70-pixel button font of the data set (every I
// advances 10), 70 in the 50-pixel font and 50 in the 30-pixel font.
const std::string kTenI = "IIIIIIIIII";

// One worked example; fw and fh are the expected scale factors stored in the button.
struct Example {
    const char* what;
    const Size* size;
    std::string label;
    int label_width;  // in the size's font
    int width;        // of the button
    int right_end;    // where the right-end picture starts in the button picture
    float fw, fh;
};

TEST_F(FrameworkTest, ButtonSizesOfTheWorkedExamples) {
    // Width is the label width plus twice the pad (100 + 40 = 140, 70 + 30 = 100, 50 + 20 = 70, no
    // label 40 or 20); the right end starts 10 before the end, and each factor is (size - 2) /
    // size, such as 68 / 70 = 0.9333333.
    const std::vector<Example> examples = {
        {"70, a 100-pixel label", &kSizes[0], kTenI, 100, 140, 130, 138.0f / 140, 0.9714286f},
        {"50, a 70-pixel label", &kSizes[1], kTenI, 70, 100, 90, 98.0f / 100, 0.96f},
        {"30, a 50-pixel label", &kSizes[2], kTenI, 50, 70, 60, 68.0f / 70, 0.9333333f},
        {"70, no label", &kSizes[0], "", 0, 40, 30, 38.0f / 40, 0.9714286f},
        {"30, no label", &kSizes[2], "", 0, 20, 10, 18.0f / 20, 0.9333333f},
    };
    h.run([&] {
        start_buttons();
        for (const Example& e : examples) {
            SCOPED_TRACE(e.what);
            const Size& size = *e.size;
            rt::set_font(*size.font);
            ASSERT_EQ(rt::text_width(e.label), e.label_width);  // the fixture font
            rt::set_font(message_font);
            // The maker returns the button's width; the arguments are name, label, x, y, active
            // flag and centring flag.
            EXPECT_EQ(size.make("n", e.label, 30, 40, 1, 0), e.width);
            // Each new button is appended to button_list.
            const button_type& b = button_list.back();
            EXPECT_EQ(b.name, "n");
            EXPECT_EQ(b.label, e.label);
            EXPECT_EQ(b.active, 1);
            EXPECT_EQ(rt::image_width(b.img_up), e.width);
            EXPECT_EQ(rt::image_height(b.img_up), size.height);
            EXPECT_EQ((std::vector<int>{b.x1, b.y1, b.x2, b.y2}),
                      (std::vector<int>{30, 40, 30 + e.width, 40 + size.height}));
            EXPECT_FLOAT_EQ(b.fw, e.fw);
            EXPECT_FLOAT_EQ(b.fh, e.fh);
            EXPECT_EQ(rt::get_font(), *size.font);  // the button font stays selected
            // The right end's opaque pixels stand from e.right_end on.
            int compared = 0;
            for (int y = 0; y < size.height; ++y) {
                for (int k = 0; k < 10; ++k) {
                    const uint32_t p = rt::image_pixel(*size.right_end, k, y);
                    if (alpha_of(p) != 255) continue;
                    EXPECT_EQ(rt::image_pixel(b.img_up, e.right_end + k, y) & 0xFFFFFF, p & 0xFFFFFF);
                    ++compared;
                }
            }
            EXPECT_GT(compared, size.height);
        }
    });
}

TEST_F(FrameworkTest, ButtonPictureHasTheGreenLabel) {
    h.run([] {
        start_buttons();
        for (const Size& size : kSizes) {
            SCOPED_TRACE(size.what);
            const int w = size.make("n", "Hello", 0, 0, 1, 0);
            const rt::ImageRef& up = button_list.back().img_up;
            rt::set_font(*size.font);
            bool green = false;
            // Searches the label band, one text height from label_y and between the pads, for pure
            // green 0x008000.
            for (int y = size.label_y; y < size.label_y + rt::text_height(); ++y) {
                for (int x = size.pad; x < w - size.pad; ++x) {
                    green = green || rt::image_pixel(up, x, y) == 0xFF008000u;
                }
            }
            EXPECT_TRUE(green);
        }
    });
}

TEST_F(FrameworkTest, CentredButtonTakesTheIntegerHalfOfItsWidthOff) {
    h.run([] {
        start_buttons();
        rt::set_font(button_font);
        ASSERT_EQ(rt::text_width("0"), 21);  // the fixture font: a button 61 wide
        // The width is 21 + 2 * 20 = 61; centring subtracts the integer half, 30, so x1 is 370 and
        // x2 431, while y stays at 300, 70 rows down to 370.
        EXPECT_EQ(make_button("c", "0", 400, 300, 1, 1), 61);
        const button_type& centred = button_list.back();
        EXPECT_EQ((std::vector<int>{centred.x1, centred.y1, centred.x2, centred.y2}),
                  (std::vector<int>{370, 300, 431, 370}));
        make_button("l", "0", 400, 300, 1, 0);
        const button_type& left = button_list.back();
        // Without centring, the button starts at x itself.
        EXPECT_EQ((std::vector<int>{left.x1, left.x2}), (std::vector<int>{400, 461}));
    });
}

TEST_F(FrameworkTest, MakingAButtonLeavesTheScreenExactlyAsItWas) {
    h.run([] {
        start_buttons();
        // Black and coloured areas across the corner where buttons are composed.
        rt::set_color(200, 30, 30);
        // Red and green rectangles cover the corner where the maker works, so any leftover
        // composing would show.
        rt::draw_rect(0, 0, 60, 20);
        rt::set_color(30, 200, 30);
        rt::draw_rect(100, 10, 300, 40);
        rt::set_color(255, 255, 255);
        const std::vector<uint32_t> before = t::back_buffer();
        for (const Size& size : kSizes) {
            SCOPED_TRACE(size.what);
            size.make("k", "Keep the screen", 10, 10, 1, 0);
            // Compared as a bool so a failure does not print the whole buffer.
            EXPECT_EQ(t::back_buffer() == before, true);
            // Making a button leaves the masked blend selected.
            EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);
        }
    });
}

TEST_F(FrameworkTest, ButtonIsComposedOnBlackNotOnTheScreen) {
    h.run([] {
        start_buttons();
        // A nearly white screen: if the picture were composed on the screen, its see-through
        // corner would pick up that colour instead of staying at alpha 0.
        rt::set_cls_color(250, 250, 250);
        rt::cls();
        for (const Size& size : kSizes) {
            SCOPED_TRACE(size.what);
            size.make("k", "Corner", 0, 0, 1, 0);
            // The body's rounded corner is see-through, and so is the button there.
            ASSERT_EQ(alpha_of(rt::image_pixel(*size.body, 0, 0)), 0);
            EXPECT_EQ(alpha_of(rt::image_pixel(button_list.back().img_up, 0, 0)), 0);
        }
    });
}

TEST_F(FrameworkTest, DefaultButtonPicturesHaveARoundedLeftEndAndANarrowRightEnd) {
    h.run([] {
        start_buttons();
        for (const Size& size : kSizes) {
            SCOPED_TRACE(size.what);
            const rt::ImageRef& body = *size.body;
            const rt::ImageRef& right = *size.right_end;
            EXPECT_EQ(rt::image_height(body), size.height);
            EXPECT_EQ(rt::image_height(right), size.height);
            EXPECT_EQ(rt::image_width(right), 10);
            // The body is cut to the label's width, so it must be at least as wide as the longest
            // label plus its ends.
            EXPECT_GE(rt::image_width(body), 700);  // wide enough for the longest labels
            const int mid = size.height / 2;
            // The left end is rounded: the top and bottom corners are transparent while the middle
            // of the left edge and the top row at mid are opaque.
            EXPECT_EQ(alpha_of(rt::image_pixel(body, 0, 0)), 0);
            EXPECT_EQ(alpha_of(rt::image_pixel(body, 0, size.height - 1)), 0);
            EXPECT_EQ(alpha_of(rt::image_pixel(body, 0, mid)), 255);
            EXPECT_EQ(alpha_of(rt::image_pixel(body, mid, 0)), 255);
            // The right end is transparent only in its outer corner column, opaque at the middle
            // and along its inner side.
            EXPECT_EQ(alpha_of(rt::image_pixel(right, 9, 0)), 0);
            EXPECT_EQ(alpha_of(rt::image_pixel(right, 9, mid)), 255);
            EXPECT_EQ(alpha_of(rt::image_pixel(right, 0, 0)), 255);
        }
    });
}

TEST_F(FrameworkTest, HitAreaIncludesAllFourEdges) {
    struct Case {
        int dx, dy;  // from (x1, y1); w and h stand for the width and height
        bool w_from_right, h_from_bottom;
        bool hit;
    };
    h.run([] {
        start_buttons();
        const int w = make_button("a", "edge", 100, 100, 1, 0);
        const button_type b = button_list.back();
        // Edges are inclusive on all four sides: (x1, y1), (x2, y2) and (x2, y1) hit, while one
        // pixel past any edge misses; the last case is a point well inside.
        const std::vector<Case> cases = {
            {0, 0, false, false, true},  {0, 0, true, true, true},   {0, 0, true, false, true},
            {1, 0, true, false, false},  {-1, 0, false, false, false}, {0, 1, false, true, false},
            {0, -1, false, false, false}, {w / 2, 35, false, false, true},
        };
        for (const Case& c : cases) {
            const int x = (c.w_from_right ? b.x2 : b.x1) + c.dx;
            const int y = (c.h_from_bottom ? b.y2 : b.y1) + c.dy;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            t::set_mouse(x, y);
            // An empty name means no button was hit.
            EXPECT_EQ(get_clicked_button(), c.hit ? "a" : "");
        }
    });
}

TEST_F(FrameworkTest, FirstActiveButtonInCreationOrderTakesTheClick) {
    h.run([] {
        start_buttons();
        make_button("a", "first", 100, 100, 1, 0);
        make_button("b", "second", 120, 110, 1, 0);
        make_button("c", "hidden", 500, 400, 0, 0);
        make_button("d", "hidden", 100, 100, 0, 0);

        // The point lies inside a, b and d; a wins as the first in creation order.
        t::set_mouse(125, 115);  // a, b and d overlap here
        EXPECT_EQ(get_clicked_button(), "a");
        set_buttons("a", 0);
        // With a inactive, the click passes to the next active button in order.
        EXPECT_EQ(get_clicked_button(), "b");
        set_buttons("a", 1);

        // A miss must show no frame and play no sound, unlike a hit, which shows the pressed look
        // and plays the click.
        const int frames = t::frames_shown();
        const size_t sounds = t::sounds_played().size();
        t::set_mouse(510, 410);  // c alone, hidden
        EXPECT_EQ(get_clicked_button(), "");
        EXPECT_EQ(t::frames_shown(), frames);
        EXPECT_EQ(t::sounds_played().size(), sounds);

        // An inactive button neither takes a click nor blocks one.
        t::set_mouse(101, 101);  // hidden d under active a
        EXPECT_EQ(get_clicked_button(), "a");
    });
}

TEST_F(FrameworkTest, NameListsMatchWholeNames) {
    struct Case {
        const char* names;
        int flag;
        std::vector<int> active;  // of a, b, ab, a (a second of that name)
    };
    // Names are split on bars and matched whole: empty segments and unknown names are ignored, ab
    // does not match a or b, and every button of a matching name is set.
    const std::vector<Case> cases = {
        {"a|b", 1, {1, 1, 0, 1}},   {"|a|b|", 1, {1, 1, 0, 1}}, {"|a|b", 1, {1, 1, 0, 1}},
        {"ab", 1, {0, 0, 1, 0}},    {"b|zz", 1, {0, 1, 0, 0}},  {"", 1, {0, 0, 0, 0}},
        {"nobody", 1, {0, 0, 0, 0}}, {"a", 1, {1, 0, 0, 1}},
    };
    h.run([&] {
        start_buttons();
        // Four buttons, the last sharing the first's name, all created inactive.
        for (const char* name : {"a", "b", "ab", "a"}) make_button30(name, name, 0, 0, 0, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.names);
            // Each case starts with every button off, so the result shows only what set_buttons
            // turned on.
            set_all_buttons(0);
            set_buttons(c.names, c.flag);
            std::vector<int> active;
            for (const button_type& b : button_list) active.push_back(b.active);
            EXPECT_EQ(active, c.active);
        }
        set_all_buttons(1);
        set_buttons("|b|", 0);
        EXPECT_EQ(button_active("a"), 1);
        EXPECT_EQ(button_active("b"), 0);
        EXPECT_EQ(button_active("nobody"), 0);
        // button_active answers from the first button of that name, even though the second is
        // still active.
        button_list[0].active = 0;  // the first of two of a name answers
        EXPECT_EQ(button_active("a"), 0);
    });
}

namespace {

// The pressed look of button "p" at (200, 200) with the mouse at (230, 220), as shown.
struct Pressed {
    std::vector<uint32_t> normal;  // the back buffer just before the click
    std::vector<uint32_t> frame;
    int shown_at = -1;
    int returned_at = -1;
    std::string name;
    int w = 0;
};

// Runs a whole program that draws button "p", then clicks it, keeping the back buffer before the
// click, the last frame shown and the harness times.
Pressed press(rt::test::Harness& h, bool with_pointer) {
    Pressed p;
    // Records the picture of each frame shown and its time; the press is expected to show the
    // pressed look in one frame.
    h.on_frame = [&](int) {
        p.frame = t::back_buffer();
        p.shown_at = t::now();
    };
    h.run([&] {
        start_buttons();
        p.w = make_button("p", "press", 200, 200, 1, 0);
        rt::cls();
        draw_buttons();
        p.normal = t::back_buffer();
        t::set_mouse(230, 220);
        p.name = with_pointer ? get_clicked_button() : get_clicked_button_without_pointer();
        p.returned_at = t::now();
    });
    return p;
}

}  // namespace

TEST_F(FrameworkTest, PressedLookHasTwoGreyRingsAndLastsHalfASecond) {
    const Pressed p = press(h, true);
    EXPECT_EQ(p.name, "p");
    // The pressed look stays on screen for 500 milliseconds of harness time before the name is
    // returned.
    EXPECT_EQ(p.returned_at - p.shown_at, 500);
    EXPECT_EQ(t::sounds_played(), (std::vector<std::string>{"sounds/click.wav"}));
    auto at = [&](int x, int y) { return p.frame[size_t(y) * 800 + x]; };
    // y2 is 200 + 70 - 1, the button's last row; both rings are drawn on the inclusive edges.
    const int x1 = 200, y1 = 200, x2 = 200 + p.w - 1, y2 = 269;
    for (int x = x1; x <= x2; ++x) {
        // The outer ring is 0x606060 on all four edges; the inner ring of 0x404040 lies just
        // inside it and is checked along the top and left.
        EXPECT_EQ(at(x, y1), 0xFF606060u) << x;
        EXPECT_EQ(at(x, y2), 0xFF606060u) << x;
    }
    for (int y = y1; y <= y2; ++y) {
        EXPECT_EQ(at(x1, y), 0xFF606060u) << y;
        if (y > y1 && y < y2) { EXPECT_EQ(at(x1 + 1, y), 0xFF404040u) << y; }
    }
    for (int x = x1 + 1; x < x2; ++x) EXPECT_EQ(at(x, y1 + 1), 0xFF404040u) << x;
    // The pixel just past the ring's right end stays black.
    EXPECT_EQ(at(x2 + 1, y1), 0xFF000000u);
    // Inside the rings the picture is drawn again, shrunk and one pixel down and right; outside
    // the button only the pointer changes.
    int changed_inside = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const size_t i = size_t(y) * 800 + x;
            if (p.frame[i] == p.normal[i]) continue;
            const bool in_button = x >= x1 && x <= x2 && y >= y1 && y <= y2;
            const bool in_pointer = x >= 230 && x < 230 + rt::image_width(img_pointer) &&
                                    y >= 220 && y < 220 + rt::image_height(img_pointer);
            EXPECT_TRUE(in_button || in_pointer) << x << "," << y;
            // Counts changes strictly inside both rings, where the shrunken picture is redrawn.
            changed_inside += in_button && !in_pointer && x > x1 + 1 && x < x2 - 1 && y > y1 + 1 &&
                              y < y2 - 1;
        }
    }
    EXPECT_GT(changed_inside, 100);
}

TEST_F(FrameworkTest, PressedLookShowsThePointerExceptInTheLightsVariant) {
    const Pressed with = press(h, true);
    const Pressed without = press(h, false);
    EXPECT_EQ(without.name, "p");
    EXPECT_EQ(without.returned_at - without.shown_at, 500);
    ASSERT_EQ(with.frame.size(), without.frame.size());
    int differ = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (with.frame[size_t(y) * 800 + x] == without.frame[size_t(y) * 800 + x]) continue;
            ++differ;
            // Only pixels inside the pointer picture at the mouse position may differ, so these
            // offsets stay in range.
            const uint32_t pointer = rt::image_pixel(img_pointer, x - 230, y - 220);
            EXPECT_EQ(alpha_of(pointer), 255) << x << "," << y;
            // Where the two frames differ, the pointer variant shows the pointer's own colour.
            EXPECT_EQ(with.frame[size_t(y) * 800 + x] & 0xFFFFFF, pointer & 0xFFFFFF);
        }
    }
    EXPECT_GT(differ, 0);
}

TEST_F(FrameworkTest, PressedScaleLosesNoPixel) {
    h.run([] {
        start_buttons();
        for (const Size& size : kSizes) {
            // Widths from 20 up to 419 in steps of 7 for each button height.
            for (int w = 20; w <= 420; w += 7) {
                SCOPED_TRACE(std::string(size.what) + " w " + std::to_string(w));
                rt::PixmapRef pm = rt::create_pixmap(w, size.height);
                rt::clear_pixels(pm, 0xFFC08040u);
                rt::ImageRef img = rt::image_from_pixmap(pm, rt::kFiltered);
                rt::cls();
                // Scaling by (w - 2) / w, as the pressed look does, must leave the drawn picture
                // exactly w - 2 pixels wide and height - 2 tall.
                rt::set_scale(static_cast<float>(w - 2) / static_cast<float>(w),
                              static_cast<float>(size.height - 2) / static_cast<float>(size.height));
                rt::draw_image(img, 11, 11);
                rt::set_scale(1, 1);
                // The last column and row expected inside the shrunken picture are drawn; the next
                // column and row stay black.
                EXPECT_NE(rt::back_pixel(11 + w - 3, 11 + size.height - 3) & 0xFFFFFF, 0u);
                EXPECT_EQ(rt::back_pixel(11 + w - 2, 11) & 0xFFFFFF, 0u);
                EXPECT_EQ(rt::back_pixel(11, 11 + size.height - 2) & 0xFFFFFF, 0u);
            }
        }
    });
}

TEST_F(FrameworkTest, LoopDispatchesTheClickedName) {
    // The button is centred on x 300 and spans rows 300 to 370, so the first click at (300, 330)
    // hits it and the second at (10, 10) hits nothing.
    shell::setup = [] { make_button("go", "go", 300, 300, 1, 1); };
    shell::Script s{{
        [] { t::push_click(300, 330); },
        [] { t::push_click(10, 10); },
        [] {},
    }};
    s.attach(h);
    EXPECT_EQ(h.run(shell::shell_main), 0);
    // The loop passes each click's result on, an empty name for the miss; only the hit plays the
    // click sound.
    EXPECT_EQ(shell::clicks, (std::vector<std::string>{"go", ""}));
    EXPECT_EQ(t::sounds_played().size(), 1u);
    // The setup hook is cleared so later tests run shell_main without this button.
    shell::setup = nullptr;
}
