// The colouring program: the flood fill and the pixel-map boxes, the colour history, the keys and
// presses of the loop, a whole session through the program's main, saving and the missing pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "crayon.h"
#include "framework.h"
#include "png_level.h"
#include "program_test.h"
#include "rt_test.h"

using namespace crayon;
namespace rtt = rt::test;

namespace {

// Colours as 0xAARRGGBB with full alpha. kNearBlack is a different colour from black, so the fill
// treats it as its own area and not as outline.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kNearBlack = 0xFF010101;

// A 24-bit BMP of a picture given as rows of 0xAARRGGBB (alpha dropped).
std::string bmp_bytes(int w, int h, const std::vector<uint32_t>& px) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 10 needs 30 bytes and takes 32, a
    // width of 40 takes 120. The 54-byte header is the 14-byte file header plus the 40-byte info
    // header.
    const int row = (w * 3 + 3) / 4 * 4;
    const int size = 54 + row * h;
    std::string b(size_t(size), '\0');
    // Writes v little-endian at byte offset at.
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[size_t(at + i)] = char(v >> (8 * i) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, uint32_t(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    // A positive height marks the rows as stored bottom-up. That is why the loop below writes row
    // y at h - 1 - y.
    put32(22, uint32_t(h));
    b[26] = 1;
    b[28] = 24;
    put32(34, uint32_t(row * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = px[size_t(y * w + x)];
            const size_t at = size_t(54 + (h - 1 - y) * row + x * 3);
            // Each pixel is stored as blue, green, red, and alpha is dropped.
            b[at] = char(c & 0xFF);
            b[at + 1] = char(c >> 8 & 0xFF);
            b[at + 2] = char(c >> 16 & 0xFF);
        }
    }
    return b;
}

// The test palette, 10 by 20: red above, blue below, one pure black pixel at (9, 19).
std::vector<uint32_t> palette_pixels() {
    // Indices 0 to 99 are rows 0 to 9 (red) and 100 to 199 are rows 10 to 19 (blue). Index 199 is
    // (9, 19).
    std::vector<uint32_t> px(200, kRed);
    for (int i = 100; i < 200; ++i) px[size_t(i)] = kBlue;
    px[199] = kBlack;
    return px;
}

// A test picture of 40 by 30 for set prefix and number k: white, a black column at x 20 that
// splits it into a left and a right area, a near-black 3 by 3 block in the right area at (30, 10),
// and k black pixels in row 0 from column 21 on, so that each picture can be told apart.
std::vector<uint32_t> picture_pixels(int k) {
    std::vector<uint32_t> px(40 * 30, kWhite);
    for (int y = 0; y < 30; ++y) px[size_t(y * 40 + 20)] = kBlack;
    for (int y = 10; y < 13; ++y)
        for (int x = 30; x < 33; ++x) px[size_t(y * 40 + x)] = kNearBlack;
    // The marks take x 21 to 20 + k in row 0. With k at most 9 they stop at x 29, well short of
    // the turtle pixel at 39.
    for (int i = 0; i < k; ++i) px[size_t(21 + i)] = kBlack;
    return px;
}
// The picture centred in the area 625 wide starting at x 175 and 600 high. Every press on the
// picture below uses these as its screen origin.
constexpr int kPicX = 175 + (625 - 40) / 2;  // 467
constexpr int kPicY = (600 - 30) / 2;        // 285

// Everything the program reads, with the test pictures in images/crayon/.
void copy_program_data(rtt::Harness& h) {
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                              "images/button_right.png", "images/button50.png",
                              "images/button50_right.png", "images/button30.png",
                              "images/button30_right.png", "sounds/click.wav"});
    h.write_file("images/crayon/rainbow.bmp", bmp_bytes(10, 20, palette_pixels()));
    for (int k = 0; k <= 9; ++k) {
        h.write_file("images/crayon/" + std::to_string(k) + ".bmp", bmp_bytes(40, 30, picture_pixels(k)));
        std::vector<uint32_t> t = picture_pixels(k);
        // Index 39 is the pixel (39, 0). shown_picture reads it to tell the two sets apart.
        t[39] = kBlack;  // the turtle set: also the top right pixel
        h.write_file("images/crayon/t" + std::to_string(k) + ".bmp", bmp_bytes(40, 30, t));
    }
}

// The program as its main leaves it before the loop, without the loop.
void start_program() {
    // Runs the setup without crayon_main's loop, so single calls can be checked against the state
    // the loop would see.
    reset_crayon_state();
    init_imports();
    load_message_font();
    load_buttons(true);
    set_graphics_or_window();
    crayon_setup();
}

// Which picture is shown: prefix and number, from the marks in row 0.
std::string shown_picture() {
    // Reads the program's picture pixmap, not the screen. It counts black marks from x 21 in row 0
    // and stops at the first pixel that is not black. The k == 19 case removes the turtle pixel
    // when the marks run all the way to column 39.
    int k = 0;
    while (k < 19 && rt::read_pixel(picture.pixmap, 21 + k, 0) == kBlack) ++k;
    const bool turtle = rt::read_pixel(picture.pixmap, 39, 0) == kBlack;
    return (turtle ? "t" : "") + std::to_string(k - (turtle && k == 19 ? 1 : 0));
}

// A pixel map from rows of characters: '.' white, '#' black, 'o' blue.
rt::PixmapRef grid(const std::vector<std::string>& rows) {
    // The width comes from the first row. Any character other than '#' and 'o' gives white.
    rt::PixmapRef pm = rt::create_pixmap(int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            rt::write_pixel(pm, int(x), int(y), rows[y][x] == '#' ? kBlack : rows[y][x] == 'o' ? kBlue : kWhite);
    return pm;
}

// Maps pixels back to grid characters, adding 'R' for red and '?' for any other colour. A stray
// colour therefore shows up in the comparison.
std::vector<std::string> rows_of(const rt::PixmapRef& pm) {
    std::vector<std::string> rows;
    for (int y = 0; y < rt::pixmap_height(pm); ++y) {
        std::string r;
        for (int x = 0; x < rt::pixmap_width(pm); ++x) {
            const uint32_t c = rt::read_pixel(pm, x, y);
            r += c == kBlack ? '#' : c == kBlue ? 'o' : c == kRed ? 'R' : c == kWhite ? '.' : '?';
        }
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Flood fill

namespace {

struct FillCase {
    const char* name;
    std::vector<std::string> before;
    int x, y;
    std::vector<std::string> after;  // red where painted
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FloodFill : public ::testing::TestWithParam<FillCase> {};

}  // namespace

// Besides the painted pixels, fill_queue must be empty afterwards, so no leftover work is carried
// into the next fill.
TEST_P(FloodFill, PaintsExactlyTheFourConnectedArea) {
    const FillCase& c = GetParam();
    rtt::Harness h;
    h.run([&] {
        rt::PixmapRef pm = grid(c.before);
        flood_fill(kRed, c.x, c.y, pm);
        EXPECT_EQ(rows_of(pm), c.after);
        EXPECT_TRUE(fill_queue.empty());
    });
}

// Cells that only touch at a corner stay apart, and a U shape is filled around its bottom from
// either tip. Starting on black fills the black pixels joined to it, like any other colour. A
// start outside the map, at x 2 of a width of 2, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, FloodFill,
    ::testing::Values(
        FillCase{"SingleEnclosedPixel", {".#.", "#.#", ".#."}, 1, 1, {".#.", "#R#", ".#."}},
        FillCase{"CornerTouchingAreasStayApart", {"..#", "..#", "##."}, 0, 0, {"RR#", "RR#", "##."}},
        FillCase{"AreaToEveryEdge", {"....", "....", "...."}, 2, 1, {"RRRR", "RRRR", "RRRR"}},
        FillCase{"UFromLeftTip", {".#.", ".#.", "..."}, 0, 0, {"R#R", "R#R", "RRR"}},
        FillCase{"UFromRightTip", {".#.", ".#.", "..."}, 2, 0, {"R#R", "R#R", "RRR"}},
        FillCase{"OutlineFilledAsAnyColour", {"#.#", "###"}, 0, 0, {"R.R", "RRR"}},
        FillCase{"StartOutsideIsANoOp", {"..", ".."}, 2, 0, {"..", ".."}},
        FillCase{"Spiral",
                 {".......", "######.", ".....#.", ".###.#.", ".#...#.", ".#####.", "......."},
                 3, 4,
                 {"RRRRRRR", "######R", "RRRRR#R", "R###R#R", "R#RRR#R", "R#####R", "RRRRRRR"}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// When the fill colour equals the start pixel's colour, nothing changes and the queue ends empty.
TEST(FloodFillStart, FillingWithTheStartColourChangesNothing) {
    rtt::Harness h;
    h.run([] {
        rt::PixmapRef pm = grid({"oo#", "o.#"});
        flood_fill(kBlue, 0, 0, pm);
        EXPECT_EQ(rows_of(pm), (std::vector<std::string>{"oo#", "o.#"}));
        EXPECT_TRUE(fill_queue.empty());
    });
}

// Fills the maze afresh from every white cell. Results that leave (0,0) white come from starts in
// other areas and are skipped. All the rest must equal the first.
TEST(FloodFillStart, EveryStartInAnAreaPaintsTheSameSet) {
    rtt::Harness h;
    h.run([] {
        const std::vector<std::string> maze = {"..#....", ".##.##.", "...#...", "#.#..#.", "..#.###", "#...#.."};
        std::vector<std::string> first;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 7; ++x) {
                if (maze[size_t(y)][size_t(x)] != '.') continue;
                rt::PixmapRef pm = grid(maze);
                flood_fill(kRed, x, y, pm);
                const std::vector<std::string> got = rows_of(pm);
                if (got[0][0] != 'R') continue;  // a start outside the big area
                if (first.empty()) first = got;
                EXPECT_EQ(got, first) << "from " << x << "," << y;
            }
        }
        EXPECT_FALSE(first.empty());
        // Cells (5,5) and (6,5) are walled off by the '#' at (4,5) and by row 4, so the big area
        // never reaches them.
        EXPECT_EQ(first[5][5], '.');  // the closed corner area stays
    });
}

// An Escape already queued makes the fill stop with some, but not all, of the 300 by 200 map
// painted. The fill still leaves the queue empty.
TEST(FloodFillEscape, StopsPartWayAndEmptiesTheQueue) {
    rtt::Harness h;
    h.run([] {
        rt::PixmapRef pm = rt::create_pixmap(300, 200);
        rt::clear_pixels(pm, kWhite);
        rtt::push_key(rt::kKeyEscape);
        flood_fill(kRed, 150, 100, pm);
        EXPECT_TRUE(fill_queue.empty());
        int painted = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) painted += rt::read_pixel(pm, x, y) == kRed;
        EXPECT_GT(painted, 0);
        EXPECT_LT(painted, 300 * 200);
        // The press is still an ordinary key press for the loop.
        EXPECT_EQ(rt::poll_event().data, rt::kKeyEscape);
        // The next fill starts afresh and finishes.
        flood_fill(kBlue, 0, 0, pm);
        // The white left over is still joined to (0,0), so the blue fill reaches the far corner.
        // The red part is a different colour and stays red.
        EXPECT_EQ(rt::read_pixel(pm, 299, 199), kBlue);
        EXPECT_EQ(rt::read_pixel(pm, 150, 100), kRed);
    });
}

// ---------------------------------------------------------------------------------------------
// Boxes

TEST(PixBoxes, HitTestReachesOneColumnAndRowFurtherAndStackedBoxesShareARow) {
    // Two 38 by 38 swatches, one above the other. a covers x 131 to 168 and y 8 to 45, and b
    // starts at y 46. The green rectangle shows that a swatch's pixels come from its colour and
    // not from the screen.
    rtt::Harness h;
    h.run([] {
        init_imports();
        set_graphics_or_window();
        rt::set_color(0, 255, 0);
        rt::draw_rect(0, 0, 100, 100);  // something on the screen that a box must not take
        pix_type a = make_swatch(131, 8, 38, 38, kBlue);
        pix_type b = make_swatch(131, 46, 38, 38, kRed);
        EXPECT_EQ(rt::read_pixel(a.pixmap, 0, 0), kBlue);
        EXPECT_EQ(rt::read_pixel(a.pixmap, 37, 37), kBlue);
        EXPECT_EQ(a.rgb, kBlue);
        const struct {
            int x, y, on_a, on_b;
        } cases[] = {{131, 8, 1, 0}, {169, 46, 1, 1}, {170, 20, 0, 0}, {130, 20, 0, 0}, {150, 84, 0, 1}, {150, 85, 0, 0}};
        for (const auto& c : cases) {
            rtt::set_mouse(c.x, c.y);
            EXPECT_EQ(mouse_on_pix(a), c.on_a) << c.x << "," << c.y;
            EXPECT_EQ(mouse_on_pix(b), c.on_b) << c.x << "," << c.y;
        }
        // The extra column and row hold no pixel: nothing is read or painted there.
        EXPECT_EQ(read_pix_at_screen(a, 169, 20), 0u);
        // Screen (150, 46) maps to a's pixel (19, 38), one row past its last. Nothing is painted,
        // yet a.rgb still takes the new colour.
        fill_pix_at_screen(a, 150, 46, kRed);
        EXPECT_EQ(rt::read_pixel(a.pixmap, 19, 37), kBlue);
        EXPECT_EQ(a.rgb, kRed);
        set_swatch_colour(b, kWhite);
        EXPECT_EQ(rt::read_pixel(b.pixmap, 5, 5), kWhite);
        EXPECT_EQ(b.rgb, kWhite);
    });
}

// ---------------------------------------------------------------------------------------------
// History

TEST(CrayonHistory, KeepsTheLastFifteenColoursInTheOrderOfFirstUse) {
    // The history fills slots from 1. A colour already held keeps its slot: repeating colour 2 at
    // step 5 leaves the count at 5. The sixteenth new colour drops colour 1, and slots 1 to 15 end
    // up holding colours 2 to 16.
    rtt::Harness h;
    copy_program_data(h);
    h.run([] {
        start_program();
        for (uint32_t c = 1; c <= 16; ++c) {
            current_colour = 0xFF000000 | c;
            remember_colour();
            if (c == 5) {
                current_colour = 0xFF000002;  // an old colour again: it keeps its box
                remember_colour();
                EXPECT_EQ(swatch_count, 5);
            }
        }
        ASSERT_EQ(swatch_count, 15);
        for (int i = 1; i <= 15; ++i) {
            EXPECT_EQ(swatches[i].rgb, 0xFF000000u | uint32_t(i + 1)) << "box " << i;
            EXPECT_EQ(rt::read_pixel(swatches[i].pixmap, 0, 0), swatches[i].rgb) << "box " << i;
        }
        // 'C' empties the history, and the next colour goes back into slot 1.
        crayon_key('C');
        EXPECT_EQ(swatch_count, 0);
        current_colour = 0xFF000003;
        remember_colour();
        EXPECT_EQ(swatch_count, 1);
        EXPECT_EQ(swatches[1].rgb, 0xFF000003u);
    });
}

// ---------------------------------------------------------------------------------------------
// Keys

namespace {

struct KeyCase {
    const char* name;
    int key;
    const char* picture;  // shown afterwards, from t3 with help_on 1 and message "hi"
    int help_on;
    const char* message;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class CrayonKeys : public ::testing::TestWithParam<KeyCase> {};

}  // namespace

// Each key starts from picture t3 with help_on 1, message "hi" and one colour in the history.
// pattern_no must match the last character of the picture shown, and no key changes the current
// colour.
TEST_P(CrayonKeys, Table) {
    const KeyCase& c = GetParam();
    rtt::Harness h;
    copy_program_data(h);
    h.run([&] {
        start_program();
        load_pattern(3);
        current_colour = kBlue;
        remember_colour();
        help_on = 1;
        message = "hi";
        crayon_key(c.key);
        EXPECT_EQ(shown_picture(), c.picture);
        EXPECT_EQ(pattern_no, std::string(c.picture).back() - '0');
        EXPECT_EQ(help_on, c.help_on);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(swatch_count, c.key == 'C' ? 0 : 1);
        EXPECT_EQ(current_colour, kBlue);
    });
}

// Every key clears the message. Digits, T and C keep help_on at 1, and the rest leave it 0, H and
// F1 included. A keypad digit does not choose a picture, and T switches to picture 1 of the other
// set.
INSTANTIATE_TEST_SUITE_P(
    Table, CrayonKeys,
    ::testing::Values(KeyCase{"Digit7", '7', "t7", 1, ""}, KeyCase{"Digit0", '0', "t0", 1, ""},
                      KeyCase{"SameDigitReloads", '3', "t3", 1, ""},
                      KeyCase{"KeypadDigit", rt::kKeyNum0 + 5, "t3", 0, ""},
                      KeyCase{"T", 'T', "1", 1, ""}, KeyCase{"C", 'C', "t3", 1, ""},
                      KeyCase{"H", 'H', "t3", 0, ""}, KeyCase{"F1", rt::kKeyF1, "t3", 0, ""},
                      KeyCase{"Other", 'Q', "t3", 0, ""}, KeyCase{"Space", rt::kKeySpace, "t3", 0, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Switching sets always shows picture 1 of the new set, whatever picture was shown before.
TEST(CrayonKeysSet, TTwiceComesBackToTheTurtleSetAndXShowsTheAbout) {
    rtt::Harness h;
    copy_program_data(h);
    h.run([] {
        start_program();
        crayon_key('T');
        crayon_key('4');
        EXPECT_EQ(shown_picture(), "4");
        crayon_key('T');
        EXPECT_EQ(shown_picture(), "t1");
        crayon_key('X');
        EXPECT_EQ(message, about_text());
    });
}

// ---------------------------------------------------------------------------------------------
// Presses

namespace {

struct PressCase {
    const char* name;
    int x, y, button;
    // The history holds red in slot 1 and blue in slot 2, and the current colour box is painted
    // blue.
    uint32_t colour;      // current_colour afterwards (blue before; history: red, then blue)
    uint32_t left_area;   // the picture's pixel (5, 5) afterwards
    uint32_t right_area;  // the picture's pixel (35, 25) afterwards
    int swatch_count;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class CrayonPresses : public ::testing::TestWithParam<PressCase> {};

}  // namespace

// Each press must clear the message and help_on, leave picture t1 shown and play no sound. The
// current box's pixel (3, 3) always shows the current colour.
TEST_P(CrayonPresses, Table) {
    const PressCase& c = GetParam();
    rtt::Harness h;
    copy_program_data(h);
    h.run([&] {
        start_program();
        for (uint32_t col : {kRed, kBlue}) {
            current_colour = col;
            remember_colour();
        }
        set_swatch_colour(current_box, kBlue);
        message = "hi";
        help_on = 1;
        rtt::set_mouse(c.x, c.y);
        crayon_mouse_down(c.button);
        EXPECT_EQ(message, "");
        EXPECT_EQ(help_on, 0);
        EXPECT_EQ(current_colour, c.colour);
        EXPECT_EQ(rt::read_pixel(current_box.pixmap, 3, 3), c.colour);
        EXPECT_EQ(rt::read_pixel(picture.pixmap, 5, 5), c.left_area);
        EXPECT_EQ(rt::read_pixel(picture.pixmap, 35, 25), c.right_area);
        EXPECT_EQ(swatch_count, c.swatch_count);
        EXPECT_EQ(shown_picture(), "t1");
        EXPECT_TRUE(rtt::sounds_played().empty());
    });
}

// The palette is drawn from (0, 8), so its black pixel (9, 19) is at screen (9, 27). Column 10 and
// the row below the picture fall outside the targets, unlike the boxes' extra row and column. An
// outline pixel, the right button, an empty history slot and empty space change nothing. A press
// on the near-black block paints only the block. No press adds a colour to the history.
INSTANTIATE_TEST_SUITE_P(
    Table, CrayonPresses,
    ::testing::Values(
        PressCase{"PaletteRed", 3, 8, 1, kRed, kWhite, kWhite, 2},
        PressCase{"PaletteBlackPixel", 9, 27, 1, kBlack, kWhite, kWhite, 2},
        PressCase{"ColumnRightOfPalette", 10, 12, 1, kBlue, kWhite, kWhite, 2},
        PressCase{"FillLeftArea", kPicX + 2, kPicY + 20, 1, kBlue, kBlue, kWhite, 2},
        PressCase{"OutlinePixel", kPicX + 20, kPicY + 15, 1, kBlue, kWhite, kWhite, 2},
        PressCase{"NearBlackPixelFills", kPicX + 31, kPicY + 11, 1, kBlue, kWhite, kWhite, 2},
        PressCase{"RowBelowPicture", kPicX + 5, kPicY + 30, 1, kBlue, kWhite, kWhite, 2},
        PressCase{"HistoryBox1", 150, 20, 1, kRed, kWhite, kWhite, 2},
        PressCase{"RowWhereBoxesMeetPicksTheUpper", 150, 46, 1, kRed, kWhite, kWhite, 2},
        PressCase{"HistoryBox2", 150, 60, 1, kBlue, kWhite, kWhite, 2},
        PressCase{"UnusedHistoryBox", 150, 100, 1, kBlue, kWhite, kWhite, 2},
        PressCase{"RightButtonOnPicture", kPicX + 2, kPicY + 20, 2, kBlue, kWhite, kWhite, 2},
        PressCase{"Nowhere", 400, 100, 1, kBlue, kWhite, kWhite, 2}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// Picking from the palette adds nothing to the history. The first fill of the right area adds red,
// and the second finds red already there. The near-black block stays a separate area.
TEST(CrayonPressesFill, NewColourEntersTheHistoryAndARepeatedFillChangesNothing) {
    rtt::Harness h;
    copy_program_data(h);
    h.run([] {
        start_program();
        rtt::set_mouse(3, 8);
        crayon_mouse_down(1);  // red from the palette
        EXPECT_EQ(swatch_count, 0);
        rtt::set_mouse(kPicX + 35, kPicY + 25);
        crayon_mouse_down(1);
        crayon_mouse_down(1);
        EXPECT_EQ(rt::read_pixel(picture.pixmap, 35, 25), kRed);
        EXPECT_EQ(rt::read_pixel(picture.pixmap, 31, 11), kNearBlack);
        EXPECT_EQ(rt::read_pixel(picture.pixmap, 5, 5), kWhite);
        EXPECT_EQ(picture.rgb, kRed);
        EXPECT_EQ(swatch_count, 1);
        EXPECT_EQ(swatches[1].rgb, kRed);
        // Black from the palette acts as outline once painted.
        rtt::set_mouse(9, 27);
        crayon_mouse_down(1);
        rtt::set_mouse(kPicX + 5, kPicY + 5);
        crayon_mouse_down(1);
        EXPECT_EQ(rt::read_pixel(picture.pixmap, 5, 5), kBlack);
        rtt::set_mouse(3, 8);
        crayon_mouse_down(1);
        rtt::set_mouse(kPicX + 5, kPicY + 5);
        crayon_mouse_down(1);
        EXPECT_EQ(rt::read_pixel(picture.pixmap, 5, 5), kBlack);
        EXPECT_EQ(swatch_count, 2);
    });
}

// The first button is "new" at (32, 560). Twenty presses starting from t1 step through t2 to t9,
// then 0 to 9 of the plain set, then back to t0 and t1. Every press plays one sound.
TEST(CrayonButton, StepsThroughBothSetsAndClicks) {
    rtt::Harness h;
    copy_program_data(h);
    h.run([] {
        start_program();
        const button_type& b = button_list.at(0);
        EXPECT_EQ(b.name, "new");
        EXPECT_EQ(b.x1, 32);
        EXPECT_EQ(b.y1, 560);
        std::vector<std::string> shown;
        for (int i = 0; i < 20; ++i) {
            rtt::set_mouse(b.x1 + 5, b.y1 + 5);
            crayon_mouse_down(1);
            shown.push_back(shown_picture());
        }
        const std::vector<std::string> expected = {"t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "0", "1",
                                                   "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "t0", "t1"};
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(rtt::sounds_played().size(), 20u);
    });
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST(CrayonSave, FileNameFromTheDateAndTime) {
    // Spaces and colons become underscores, with "crayon_" in front and ".png" after.
    EXPECT_EQ(save_file_name("07 Jun 2024", "14:07:09"), "crayon_07_Jun_2024_14_07_09.png");
}

// With a file already holding the plain name, the saves go to "_2" and then "_3", and the earlier
// file keeps its text. Each saved file holds only the 40 by 30 picture: the left area in the start
// colour 0xFF00FF, the right area white and the outline black.
TEST(CrayonSave, WritesThePictureAloneAndNeverReplacesAFile) {
    rtt::Harness h;
    copy_program_data(h);
    h.run([&] {
        rtt::set_date_time(2024, 6, 7, 14, 7, 9);
        start_program();
        rtt::set_mouse(kPicX + 2, kPicY + 2);
        crayon_mouse_down(1);
        const std::string name = save_file_name(rt::current_date(), rt::current_time());
        h.write_file(name, "an earlier picture");
        crayon_key('S');
        EXPECT_EQ(message, "SAVED");
        crayon_key('S');
        EXPECT_EQ(message, "SAVED");
        std::ifstream kept(h.dir() + name);
        std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "an earlier picture");
        const std::string stem = name.substr(0, name.size() - 4);
        for (const std::string& path : {stem + "_2.png", stem + "_3.png"}) {
            rt::PixmapRef saved = rt::load_pixmap(path);
            ASSERT_TRUE(saved) << path;
            EXPECT_EQ(rt::pixmap_width(saved), 40);
            EXPECT_EQ(rt::pixmap_height(saved), 30);
            EXPECT_EQ(rt::read_pixel(saved, 5, 5) & 0xFFFFFF, 0xFF00FFu);
            EXPECT_EQ(rt::read_pixel(saved, 35, 5) & 0xFFFFFF, 0xFFFFFFu);
            EXPECT_EQ(rt::read_pixel(saved, 20, 5) & 0xFFFFFF, 0u);
            // Compressed at level 5, which the zlib header tells as the class of levels 2 to 5.
            std::ifstream file(h.dir() + path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_EQ(suite_test::png_level_class(bytes), 1) << path;
        }
    });
}

// Once the harness's directory is gone the save cannot be written, and the message starts with
// "NOT SAVED".
TEST(CrayonSave, AFailedSaveIsReported) {
    rtt::Harness h;
    copy_program_data(h);
    h.run([&] {
        start_program();
        std::filesystem::remove_all(h.dir());  // nowhere to write to
        crayon_key('S');
        EXPECT_EQ(message.rfind("NOT SAVED", 0), 0u) << message;
    });
}

// ---------------------------------------------------------------------------------------------
// A whole session through the loop

TEST(CrayonSession, ColourSaveAndEscapeClickByClick) {
    // Frame n is the redraw after the event pushed on frame n-1. Each case checks what that event
    // did, then pushes the next one.
    rtt::Harness h;
    copy_program_data(h);
    std::string saved;
    h.on_frame = [&](int n) {
        switch (n) {
            case 1:
                EXPECT_EQ(rtt::window_title(), "Crayon");
                EXPECT_EQ(version.substr(version.size() - 3), "2.4");
                EXPECT_EQ(shown_picture(), "t1");
                EXPECT_EQ(rt::back_pixel(kPicX + 5, kPicY + 5), kWhite);
                EXPECT_EQ(rt::back_pixel(kPicX + 20, kPicY + 5), kBlack);
                EXPECT_EQ(rt::back_pixel(60, 500), kStartColour);
                EXPECT_EQ(rt::back_pixel(150, 20), kBlack);  // no history shown
                // Frame 2 shows the fill in the start colour, the palette at (3, 10) and (3, 25),
                // and history slot 1 at (150, 20) holding the start colour.
                rtt::push_click(kPicX + 5, kPicY + 5);       // magenta into the left area
                break;
            case 2:
                EXPECT_EQ(rt::back_pixel(kPicX + 1, kPicY + 1), kStartColour);
                EXPECT_EQ(rt::back_pixel(kPicX + 35, kPicY + 5), kWhite);
                EXPECT_EQ(rt::back_pixel(3, 10), kRed);
                EXPECT_EQ(rt::back_pixel(3, 25), kBlue);
                EXPECT_EQ(rt::back_pixel(150, 20), kStartColour);
                rtt::push_click(3, 25);  // blue from the palette
                break;
            case 3:
                EXPECT_EQ(rt::back_pixel(60, 500), kBlue);
                rtt::push_click(kPicX + 35, kPicY + 5);
                break;
            case 4:
                EXPECT_EQ(rt::back_pixel(kPicX + 33, kPicY + 2), kBlue);
                EXPECT_EQ(rt::back_pixel(150, 60), kBlue);
                // By frame 4 the right area and history slot 2 at (150, 60) are blue, after the
                // blue pick.
                rtt::push_key(rt::kKeyF1);
                break;
            case 5:
                EXPECT_EQ(help_on, 1);
                saved = save_file_name(rt::current_date(), rt::current_time());
                // The save name is taken just before 'S', so it matches the file the save writes.
                // The save also turns help_on off.
                rtt::push_key('S');
                break;
            case 6:
                EXPECT_EQ(message, "SAVED");
                EXPECT_EQ(help_on, 0);
                EXPECT_EQ(rt::file_type(saved), rt::FileType::File);
                rtt::push_key('2');
                break;
            case 7:
                EXPECT_EQ(message, "");
                EXPECT_EQ(shown_picture(), "t2");
                EXPECT_EQ(rt::back_pixel(kPicX + 5, kPicY + 5), kWhite);
                EXPECT_EQ(rt::back_pixel(150, 60), kBlue);
                // A keypad 5 leaves the picture at t2, as in the key table.
                rtt::push_window_key("Keypad 5");
                break;
            case 8:
                EXPECT_EQ(shown_picture(), "t2");
                // (40, 565) lies inside the first button, which starts at (32, 560). The next
                // picture, t3, shows on frame 10.
                rtt::push_click(40, 565);  // the "new pic" button
                break;
            case 9:  // the button's pressed look, shown by the button itself
                EXPECT_EQ(rtt::sounds_played().size(), 1u);
                break;
            case 10:
                EXPECT_EQ(shown_picture(), "t3");
                rtt::push_key(rt::kKeyEscape);
                break;
            default:
                // A timer tick that came during the button's pressed look may come first.
                if (n > 11) {
                    ADD_FAILURE() << "frame " << n;
                    rtt::push_key(rt::kKeyEscape);
                }
        }
    };
    // The file saved mid-session keeps the state it was saved in: the start colour on the left and
    // blue on the right.
    EXPECT_EQ(h.run(crayon_main), 0);
    rt::PixmapRef pm = rt::load_pixmap(h.dir() + saved);
    ASSERT_TRUE(pm);
    EXPECT_EQ(rt::read_pixel(pm, 5, 5), kStartColour);
    EXPECT_EQ(rt::read_pixel(pm, 35, 5), kBlue);
}

TEST(CrayonSession, EscapeDuringAFillStopsItAndEndsTheProgram) {
    rtt::Harness h;
    copy_program_data(h);
    // A 600 by 560 t1 is big enough for the Escape queued behind the click to stop the fill
    // part-way. Centred, it sits at 175 + (625 − 600) / 2 = 187 and (600 − 560) / 2 = 20.
    std::vector<uint32_t> big(600 * 560, kWhite);
    h.write_file("images/crayon/t1.bmp", bmp_bytes(600, 560, big));
    h.on_frame = [&](int n) {
        if (n == 1) {
            rtt::push_click(300, 300);
            rtt::push_key(rt::kKeyEscape);
        }
    };
    EXPECT_EQ(h.run(crayon_main), 0);
    EXPECT_TRUE(fill_queue.empty());
    // Only two frames appear, and pixel (0,0) is unpainted, because the fill was stopped. The
    // pixel under the click, at picture (113, 280), is painted.
    EXPECT_EQ(rtt::frames_shown(), 2);  // the frame after the fill, then the Escape
    EXPECT_NE(rt::read_pixel(picture.pixmap, 0, 0), kStartColour);
    EXPECT_EQ(rt::read_pixel(picture.pixmap, 300 - 187, 300 - 20), kStartColour);
}

TEST(CrayonSession, WindowCloseEndsTheProgram) {
    rtt::Harness h;
    copy_program_data(h);
    // The close request is taken on the first frame, so no second frame is shown.
    h.on_frame = [](int) { rtt::push_close(); };
    EXPECT_EQ(h.run(crayon_main), 0);
    EXPECT_EQ(rtt::frames_shown(), 1);
}

// ---------------------------------------------------------------------------------------------
// Missing and broken pictures

namespace {

using suite_test::FileCase;

// The key pressed on the first frame.
std::function<bool(int)> press(int key) {
    // Pushes the key on the first call and returns false.
    return [key](int) {
        rtt::push_key(key);
        return false;
    };
}

class CrayonFiles : public suite_test::FileCaseTest {};

}  // namespace

TEST_P(CrayonFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(GetParam(), copy_program_data, crayon_main);
}

// A missing palette or first picture ends the program at start-up. t5 is needed only after '5',
// and plain picture 1 only after T.
INSTANTIATE_TEST_SUITE_P(
    Table, CrayonFiles,
    ::testing::Values(FileCase{.name = "Palette", .path = "images/crayon/rainbow.bmp"},
                      FileCase{.name = "FirstPicture", .path = "images/crayon/t1.bmp"},
                      FileCase{.name = "BrokenFirstPicture", .path = "images/crayon/t1.bmp", .bytes = "BM broken"},
                      FileCase{.name = "PictureChosenLater", .path = "images/crayon/t5.bmp", .lead = press('5')},
                      FileCase{.name = "OtherSet", .path = "images/crayon/1.bmp", .lead = press('T')}),
    suite_test::file_case_name);

// ---------------------------------------------------------------------------------------------
// The default data set

TEST(CrayonData, PicturesAreBlackOutlinesOnWhiteAndThePaletteHasNoOutlineColour) {
    // The palette must not contain pure black. Each picture may hold only white, black, and the
    // red the counting fills leave behind. Filling every white pixel found turns its whole area
    // red, so each area is counted once.
    rtt::Harness h;
    h.copy_data("images/crayon");
    h.run([] {
        rt::PixmapRef pal = rt::load_pixmap("images/crayon/rainbow.bmp");
        ASSERT_TRUE(pal);
        // The palette must stay within 125 pixels in width and end by row 479 when drawn from y 8,
        // as the existing comments say.
        EXPECT_LE(rt::pixmap_width(pal), 125);        // clear of the history boxes
        EXPECT_LE(8 + rt::pixmap_height(pal), 479);   // clear of the current colour box
        for (int y = 0; y < rt::pixmap_height(pal); ++y)
            for (int x = 0; x < rt::pixmap_width(pal); ++x) ASSERT_NE(rt::read_pixel(pal, x, y), kBlack) << x << "," << y;
        for (const std::string prefix : {"t", ""}) {
            for (int k = 0; k <= 9; ++k) {
                const std::string path = "images/crayon/" + prefix + std::to_string(k) + ".bmp";
                rt::PixmapRef pm = rt::load_pixmap(path);
                ASSERT_TRUE(pm) << path;
                const int w = rt::pixmap_width(pm), hgt = rt::pixmap_height(pm);
                EXPECT_LE(w, 625) << path;
                EXPECT_LE(hgt, 600) << path;
                // Count the areas: each white area filled once.
                int areas = 0, ink = 0;
                for (int y = 0; y < hgt; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const uint32_t c = rt::read_pixel(pm, x, y);
                        ASSERT_TRUE(c == kWhite || c == kBlack || c == kRed) << path << " " << x << "," << y;
                        ink += c == kBlack;
                        if (c == kWhite) {
                            flood_fill(kRed, x, y, pm);
                            ++areas;
                        }
                    }
                }
                EXPECT_GE(areas, 4) << path;
                // Black must cover more than one fiftieth of the picture's pixels.
                EXPECT_GT(ink, w * hgt / 50) << path;
            }
        }
    });
}

// Runs on the shipped pictures: a palette pick, then a fill of the sky at (300, 60). The painted
// pixel is found through picture.x and picture.y, since the picture's size decides where it is
// placed.
TEST(CrayonData, TheProgramRunsOnTheDefaultData) {
    rtt::Harness h;
    copy_program_data(h);
    h.copy_data("images/crayon");
    h.on_frame = [](int n) {
        if (n == 1) {
            rtt::push_click(60, 100);   // a colour of the palette
            rtt::push_click(300, 60);   // the sky of the first picture
        } else if (n == 3) {
            EXPECT_EQ(swatch_count, 1);
            EXPECT_EQ(rt::read_pixel(picture.pixmap, 300 - picture.x, 60 - picture.y), current_colour);
            rtt::push_key(rt::kKeyEscape);
        }
    };
    EXPECT_EQ(h.run(crayon_main), 0);
    EXPECT_EQ(pattern_no, 1);
}
