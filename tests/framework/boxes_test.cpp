// The message, key-list and caption boxes on pixels, the drawing state they leave, the fatal
// notice, text placement, hit tests, outlines and frames.
#include <string>
#include <vector>

#include "shell_program.h"

namespace t = rt::test;

namespace {

// Value type for pixel extents; the defaulted equality lets EXPECT_EQ compare whole rectangles,
// and the printer below makes failures show all four numbers.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
}

// The bounding box of every pixel that is not black.
Rect drawn_extent() {
    const std::vector<uint32_t> px = t::back_buffer();
    const int gw = rt::graphics_width();
    const int gh = rt::graphics_height();
    // The bounds start inverted so that the first drawn pixel sets all four; if no pixel is drawn,
    // x2 stays -1 and the empty Rect {0, 0, 0, 0} is returned.
    int x1 = gw, y1 = gh, x2 = -1, y2 = -1;
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
            // The top (alpha) byte is masked off, so only the colour decides whether a pixel
            // counts as drawn.
            if ((px[size_t(y) * gw + x] & 0xFFFFFF) == 0) continue;
            x1 = std::min(x1, x);
            y1 = std::min(y1, y);
            x2 = std::max(x2, x);
            y2 = std::max(y2, y);
        }
    }
    if (x2 < 0) return {};
    return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// Counts the pixels whose colour is not black, ignoring alpha, the same test drawn_extent uses.
int drawn_count() {
    int n = 0;
    for (uint32_t p : t::back_buffer()) n += (p & 0xFFFFFF) != 0;
    return n;
}

// Whether some pixel of the rectangle is near the colour.
bool has_colour_in(const Rect& r, int red_, int green_, int blue_, int tol) {
    // Returns at the first pixel within tol of the colour, so a single matching pixel is enough.
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (near_colour(rt::back_pixel(x, y), red_, green_, blue_, tol)) return true;
        }
    }
    return false;
}

// Every test that draws starts from this: the imports, the message font and the graphics mode,
// then a cleared screen.
void start_window() {
    init_imports();
    load_message_font();
    set_graphics_or_window();
    rt::cls();
}

// The outer ring of a box: blue at half alpha over black; the inner box: cyan over that.
void expect_box_colours(const Rect& box) {
    // Opposite corners of the outer ring are checked first, then points two pixels in from each
    // corner, which must already lie in the inner box.
    EXPECT_TRUE(near_colour(rt::back_pixel(box.x, box.y), 32, 32, 128));
    EXPECT_TRUE(near_colour(rt::back_pixel(box.x + box.w - 1, box.y + box.h - 1), 32, 32, 128));
    EXPECT_TRUE(near_colour(rt::back_pixel(box.x + 2, box.y + 2), 16, 144, 192));
    EXPECT_TRUE(near_colour(rt::back_pixel(box.x + box.w - 3, box.y + box.h - 3), 16, 144, 192));
}

}  // namespace

TEST_F(FrameworkTest, MessageBoxGeometryAndColours) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
        int y;
        bool centred;
    };
    // An empty text falls back to the message global; a y of zero or below centres the box
    // vertically, while a positive y is taken as the box's top row.
    const std::vector<Case> cases = {
        {"empty text shows message", "", "Hello there", 0, true},
        {"empty box around nothing", "", "", 0, true},
        {"y 0 centres", "Wait", "", 0, true},
        {"negative y centres", "Wait", "", -7, true},
        {"y 1 is the top row", "Wait", "", 1, false},
        {"y 100", "please wait", "", 100, false},
    };
    h.run([&] {
        start_window();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            rt::cls();
            // show_message reads the message global when its text is empty, so it is set for each
            // case and cleared at the end so later tests do not see it.
            message = c.message;
            show_message(c.text, c.y);
            const std::string shown = c.text.empty() ? c.message : c.text;
            const int w = rt::text_width(shown);
            const int hh = rt::text_height();
            // The box keeps a 12-pixel margin round the text and centres horizontally on x 400;
            // for example, a 100-pixel text 20 pixels high, centred, gives {338, 278, 124, 44}.
            const Rect box{400 - w / 2 - 12, c.centred ? 300 - hh / 2 - 12 : c.y, w + 24, hh + 24};
            EXPECT_EQ(drawn_extent(), box);
            expect_box_colours(box);
            if (!shown.empty()) {
                // The text area starts inside the margin and is one pixel wider and taller than
                // the text's measured size.
                const Rect inner{box.x + 12, box.y + 12, w + 1, hh + 1};
                EXPECT_TRUE(has_colour_in(inner, 255, 255, 192, 3)) << "text colour";
                EXPECT_TRUE(has_colour_in(inner, 0, 0, 0, 3)) << "text shadow";
            }
        }
        message = "";
    });
}

TEST_F(FrameworkTest, WaitTextIsShownCentredOnTheProgramsColour) {
    int frames = 0;
    Rect box;
    // Runs once for each frame the program shows; 0xFF007F7F is the colour 0, 127, 127 passed to
    // show_wait, so the screen must have been cleared to it.
    h.on_frame = [&](int) {
        ++frames;
        EXPECT_EQ(rt::back_pixel(0, 0), 0xFF007F7Fu);
        // The box is the only thing that is not the clear colour.
        const std::vector<uint32_t> px = t::back_buffer();
        int x1 = 800, y1 = 600, x2 = -1, y2 = -1;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                // Any pixel that is not exactly the clear colour is taken as part of the box; the
                // scan assumes an 800 x 600 screen.
                if (px[size_t(y) * 800 + x] == 0xFF007F7Fu) continue;
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
            }
        }
        box = {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
    };
    h.run([&] {
        start_window();
        show_wait("please wait", 0, 127, 127);
        // show_wait shows exactly one frame and returns without waiting for input.
        EXPECT_EQ(frames, 1);
        const int w = rt::text_width("please wait");
        const int hh = rt::text_height();
        EXPECT_EQ(box, (Rect{400 - w / 2 - 12, 300 - hh / 2 - 12, w + 24, hh + 24}));
    });
}

TEST_F(FrameworkTest, KeyListBoxGeometry) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    // With no lines, both maxw and total are zero, and the box shrinks to its margins: {383, 288,
    // 34, 24}.
    const std::vector<Case> cases = {
        {"three lines", {"F1 - this list", "X - about", "Escape - exit the program"}},
        {"an empty line counts", {"Enter", ""}},
        {"no lines", {}},
    };
    h.run([&] {
        start_window();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            rt::cls();
            show_lines(c.lines);
            int maxw = 0;
            for (const std::string& line : c.lines) maxw = std::max(maxw, rt::text_width(line));
            const int lh = rt::text_height();
            // Each line takes the text height plus 10; three lines of height 20 make 90, giving a
            // box 114 high.
            const int total = static_cast<int>(c.lines.size()) * (lh + 10);
            // The horizontal margin is 17 and the vertical one 12; for example, the widest line at
            // 200 pixels puts the box at x 283 with width 234.
            const Rect box{400 - maxw / 2 - 17, 300 - total / 2 - 12, maxw + 34, total + 24};
            EXPECT_EQ(drawn_extent(), box);
            expect_box_colours(box);
            if (c.lines.size() == 3) { EXPECT_EQ(box.h, 3 * (lh + 10) + 24); }
        }
    });
}

TEST_F(FrameworkTest, CaptionShowsBarsAsQuotesNearTheBottom) {
    h.run([] {
        start_window();
        // An empty caption draws nothing at all.
        caption = "";
        show_caption();
        EXPECT_EQ(drawn_count(), 0);

        caption = "say |hi|";
        show_caption();
        // Bars are drawn as double quotes, so the expected width is measured on the replaced text.
        const int w = rt::text_width("say \"hi\"");
        ASSERT_NE(w, rt::text_width(caption));  // the fixture font tells the two apart
        // The caption's top sits at a fixed 80 pixels above the bottom of the 600-row screen,
        // whatever the text height.
        EXPECT_EQ(drawn_extent(), (Rect{400 - w / 2 - 12, 600 - 80, w + 24, rt::text_height() + 24}));
        // The replacement is made only for drawing; the caption global keeps its bars.
        EXPECT_EQ(caption, "say |hi|");
    });
}

TEST_F(FrameworkTest, BoxesLeaveTheDrawingStateTheyPromise) {
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool selects_message_font;
        bool leaves_white;
    };
    const std::vector<Case> cases = {
        {"message box", [] { show_message("Hello", 0); }, true, true},
        {"key list", [] { show_lines({"a", "b"}); }, true, true},
        {"caption", [] { caption = "c"; show_caption(); }, true, true},
        {"shadow text", [] { draw_shadow_text("Hello", 50, 50, 1, 1, 1); }, false, false},
        {"centred text", [] { draw_centred_text("Hello", 50, 50, 1, 0); }, false, false},
    };
    h.run([&] {
        start_window();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Each case starts from a state no helper would leave behind (no font, quarter alpha,
            // an odd colour), so every change a helper makes shows up.
            rt::set_font(nullptr);
            rt::set_blend(rt::Blend::Solid);
            rt::set_alpha(0.25);
            rt::set_color(1, 2, 3);
            c.draw();
            EXPECT_EQ(rt::get_blend(), rt::Blend::Solid);
            // The three boxes select the message font; the two text helpers keep whatever font was
            // current, here none.
            EXPECT_EQ(rt::get_font() == message_font, c.selects_message_font);
            // The boxes leave white selected, while the text helpers put back the caller's colour.
            EXPECT_EQ(rt::get_color(), c.leaves_white ? (rt::Color{255, 255, 255}) : (rt::Color{1, 2, 3}));
            // Alpha must end at 1.0 for every case except centred text, which is not checked.
            if (c.what != std::string("centred text")) { EXPECT_DOUBLE_EQ(rt::get_alpha(), 1.0); }
        }
    });
}

TEST_F(FrameworkTest, CentredTextMovesByHalfItsSize) {
    h.run([] {
        start_window();
        rt::set_font(message_font);
        const std::string text = "Centred";
        const int w = rt::text_width(text);
        const int hh = rt::text_height(text);
        // Covers all four combinations; each flag shifts its own axis back by the integer half of
        // the text's size.
        for (int cx = 0; cx <= 1; ++cx) {
            for (int cy = 0; cy <= 1; ++cy) {
                // The trace value 0, 1, 10 or 11 names the combination of cx and cy.
                SCOPED_TRACE(cx * 10 + cy);
                rt::cls();
                rt::draw_text(text, 200 - (cx ? w / 2 : 0), 200 - (cy ? hh / 2 : 0));
                const std::vector<uint32_t> expected = t::back_buffer();
                rt::cls();
                draw_centred_text(text, 200, 200, cx, cy);
                // Compared pixel for pixel against plain text drawn at the hand-computed position.
                EXPECT_EQ(t::back_buffer(), expected);
            }
        }
    });
}

TEST_F(FrameworkTest, ShadowTextAddsAShadowFivePixelsRightAndDown) {
    h.run([] {
        start_window();
        rt::set_font(message_font);
        // Capitals with straight outer edges: the shadow is dark at half alpha, so where a glyph's
        // edge pixels are only faintly covered (a round letter's) it leaves them black.
        draw_shadow_text("SHELL", 200, 200, 1, 1, 0);
        // With the last argument 0 no shadow is drawn, giving the extent of the text alone.
        const Rect plain = drawn_extent();
        rt::cls();
        draw_shadow_text("SHELL", 200, 200, 1, 1, 1);
        // The shadow sits 5 pixels right and 5 down, so the extent grows by exactly 5 in width and
        // height.
        EXPECT_EQ(drawn_extent(), (Rect{plain.x, plain.y, plain.w + 5, plain.h + 5}));
        // Below the text the shadow alone: dark grey at half alpha.
        bool dark = false;
        // This row lies below the text but within the shadow's reach; at least one drawn pixel
        // there must be dark grey, with a low red equal to its blue.
        for (int x = plain.x + 5; x < plain.x + plain.w + 5; ++x) {
            const uint32_t p = rt::back_pixel(x, plain.y + plain.h + 4);
            if ((p & 0xFFFFFF) != 0) dark = dark || (red(p) <= 5 && red(p) == blue(p));
        }
        EXPECT_TRUE(dark);
    });
}

TEST_F(FrameworkTest, HitTestsIncludeTheirEdges) {
    struct Case {
        int x, y, inside;
    };
    h.run([] {
        start_window();
        // The rectangle runs from 10 to 20 on both axes with both ends included: 20 is inside, 21
        // is not, 10 is inside, 9 is not.
        for (const Case& c : {Case{20, 20, 1}, Case{21, 20, 0}, Case{10, 10, 1}, Case{9, 15, 0},
                              Case{15, 21, 0}, Case{15, 9, 0}, Case{15, 15, 1}}) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
            // mouse_in tests the current mouse position, point_in an explicit point; both must
            // give the same answer for each case.
            t::set_mouse(c.x, c.y);
            EXPECT_EQ(mouse_in(10, 10, 20, 20), c.inside);
            EXPECT_EQ(point_in(c.x, c.y, 10, 10, 20, 20), c.inside);
        }
    });
}

TEST_F(FrameworkTest, OutlinesAndFramesCoverTheirPixels) {
    struct Case {
        const char* what;
        std::function<void()> draw;
        Rect extent;
        int pixels;
        std::vector<std::pair<int, int>> set, unset;
    };
    const std::vector<Case> cases = {
        {"box 9 x 9 covers 10 x 10", [] { draw_box(30, 40, 9, 9); }, {30, 40, 10, 10}, 36,
         {{30, 40}, {39, 49}, {39, 40}, {30, 49}}, {{31, 41}, {40, 40}}},
        {"frame inside", [] { draw_frame(10, 10, 20, 15, 3); }, {10, 10, 20, 15}, 20 * 15 - 14 * 9,
         {{12, 12}, {27, 22}, {29, 24}}, {{13, 13}, {26, 21}}},
        {"frame outside", [] { draw_outer_frame(10, 10, 20, 15, 3); }, {7, 7, 26, 21},
         26 * 21 - 20 * 15, {{7, 7}, {9, 9}, {30, 25}, {32, 27}}, {{10, 10}, {29, 24}}},
    };
    h.run([&] {
        start_window();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            rt::cls();
            rt::set_color(200, 100, 50);
            c.draw();
            EXPECT_EQ(drawn_extent(), c.extent);
            EXPECT_EQ(drawn_count(), c.pixels);
            // 0xFFC86432 is the opaque colour 200, 100, 50 set above, drawn unblended.
            for (auto [x, y] : c.set) EXPECT_EQ(rt::back_pixel(x, y), 0xFFC86432u) << x << "," << y;
            for (auto [x, y] : c.unset) EXPECT_EQ(rt::back_pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Fatal notice

TEST_F(FrameworkTest, FatalNoticeShowsTheTextOnBlackAndEndsWithCodeOne) {
    Rect box, expected;
    int frames = 0;
    h.on_frame = [&](int) {
        ++frames;
        // The font is selected here, during the shown frame, to measure the notice's text, which
        // is the message with " - press any key" appended.
        rt::set_font(message_font);
        const int w = rt::text_width("Can't find images/x.png - press any key");
        expected = {400 - w / 2 - 12, 300 - rt::text_height() / 2 - 12, w + 24, rt::text_height() + 24};
        box = drawn_extent();
        // The red clear colour and the odd draw colour set before the call do not show: the notice
        // is drawn on black.
        EXPECT_EQ(rt::back_pixel(0, 0), 0xFF000000u);
        EXPECT_EQ(rt::back_pixel(799, 599), 0xFF000000u);
        // A key pressed after the notice has been shown ends it.
        t::push_key('A');
    };
    // stderr is captured because the notice's text must also reach it.
    testing::internal::CaptureStderr();
    const int code = h.run([] {
        start_window();
        start_timer();
        rt::set_cls_color(200, 0, 0);
        rt::cls();
        rt::set_color(10, 20, 30);
        fatal_message("Can't find images/x.png");
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(box, expected);
    EXPECT_NE(err.find("Can't find images/x.png"), std::string::npos);
}

TEST_F(FrameworkTest, FatalNoticeIgnoresMousePresses) {
    // Each shown frame gets a click at the screen centre, inside the notice box, and no key.
    h.on_frame = [](int) { t::push_click(400, 300); };
    EXPECT_THROW(h.run([] {
        start_window();
        fatal_message("Unable to find a picture");
    }),
                 t::HarnessError);  // still waiting for a key once the click is taken
}

TEST_F(FrameworkTest, FatalNoticeWaitsForAKeyPressedAfterItIsShown) {
    int frames = 0;
    h.on_frame = [&](int) { ++frames; };
    // The key is already queued when the notice appears, yet it does not end the notice, so only
    // keys pressed afterwards count.
    EXPECT_THROW(h.run([] {
        start_window();
        t::push_key('A');  // typed before the notice came up
        fatal_message("Can't find sounds/beep.wav");
    }),
                 t::HarnessError);  // still waiting for a key
    EXPECT_EQ(frames, 1);
}

TEST_F(FrameworkTest, FatalNoticeEndsOnAWindowCloseRequest) {
    // A window close request ends the notice with the same exit code 1 as a key.
    h.on_frame = [](int) { t::push_close(); };
    EXPECT_EQ(h.run([] {
        start_window();
        fatal_message("Unable to find a jigsaw");
    }),
              1);
}

// The framework's files that a program loads at start-up; the sounds, loaded at their first play,
// have a test of their own.
TEST_F(FrameworkTest, MissingStartUpFileEndsThroughTheNoticeNamingIt) {
    // Each file is removed in turn and restored by copy_data at the end of the iteration, so every
    // run misses exactly one file.
    for (const char* file : {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                             "images/button_right.png", "images/button50.png", "images/button50_right.png",
                             "images/button30.png", "images/button30_right.png"}) {
        SCOPED_TRACE(file);
        std::remove((h.dir() + file).c_str());
        int frames = 0;
        bool drawn = false;
        h.on_frame = [&](int) {
            ++frames;
            // Records whether the frame being shown has anything drawn on it.
            drawn = drawn_count() > 0;
            // Space dismisses the notice that shell_main should have reached.
            t::push_key(rt::kKeySpace);
        };
        testing::internal::CaptureStderr();
        EXPECT_EQ(h.run(shell::shell_main), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("Can't find ") + file), std::string::npos) << err;
        EXPECT_EQ(frames, 1);
        EXPECT_TRUE(drawn);
        h.copy_data(file);
    }
}

namespace {

// Filled in by own_notice and cleared before the run, so a stale value cannot satisfy the check.
std::string handled_text;
[[noreturn]] void own_notice(const std::string& text) {
    handled_text = text;
    // Ends with 7 rather than the notice's 1, so the exit code shows the handler replaced the
    // default notice.
    rt::end_program(7);
}

}  // namespace

TEST_F(FrameworkTest, FatalHandlerTakesTheText) {
    // With the sound file gone, its load at first play fails and must go through the fatal path.
    std::remove((h.dir() + "sounds/magic.wav").c_str());
    handled_text = "";
    EXPECT_EQ(h.run([] {
        start_window();
        set_fatal_handler(own_notice);
        play_magic();
    }),
              7);
    EXPECT_EQ(handled_text, "Can't find sounds/magic.wav");
}
