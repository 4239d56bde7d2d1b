// The piece lists of the puzzle folders: the number rule, the background colour, the picture
// extension of a folder.
#include <gtest/gtest.h>

#include <climits>

#include "picture_files.h"
#include "piece_list.h"
#include "rt_test.h"

namespace {

// One row of the number table: a line of text and the value piece_list_number must return for it.
struct number_case {
    const char* line;
    int value;
};

// The table pins the parsing rule: leading spaces or a tab are skipped, and a sign counts only
// when a digit follows it at once ("- 3" gives 0). Digits stop at the first other character
// ("12ab3" gives 12, "3 4" gives 3). A line with no digits, or an empty one, gives 0. Values past
// int's range clamp to INT_MAX or INT_MIN.
TEST(PieceListNumber, ReadsSignAndDigitsUpToTheFirstOtherCharacter) {
    const number_case cases[] = {
        {"  42 word", 42}, {"-7", -7}, {"+5", 5},    {"x", 0},       {"", 0},
        {"\t12", 12},      {"12ab3", 12}, {"- 3", 0}, {"-0", 0},      {"3 4", 3},
        {"007", 7},        {"  -12x", -12}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const number_case& c : cases) {
        // The line is printed in quotes on failure, so the empty-line case can still be told
        // apart.
        EXPECT_EQ(piece_list_number(c.line), c.value) << '"' << c.line << '"';
    }
}

// Four header lines and one pair, then what follows the pair.
struct background_case {
    const char* name;
    const char* after_pair;
    rt::Color colour;
};

// The head is four lines (1, 1, 0, 0) and one pair (15, -25). Only what follows the pair decides
// the colour. Nothing at all gives {0, 0, 77}, and a single empty line gives black. Missing green
// or blue lines read as 0, so "200\n" gives {200, 0, 0}.
TEST(PieceList, BackgroundFollowsTheLastPairOrIsDarkBlue) {
    const background_case cases[] = {
        {"ends after the pair", "", {0, 0, 77}},
        {"one empty line", "\n", {0, 0, 0}},
        {"red only", "200\n", {200, 0, 0}},
        {"all three", "10\n20\n30\n", {10, 20, 30}},
        {"all three, no final LF", "10\n20\n30", {10, 20, 30}},
        {"CR LF", "10\r\n20\r\n30\r\n", {10, 20, 30}},
    };
    for (const background_case& c : cases) {
        rt::test::Harness h;
        // Each case runs with an LF head and a CR LF head, so the colour must not depend on how
        // the head's lines end.
        for (const bool crlf : {false, true}) {
            std::string head = crlf ? "1\r\n1\r\n0\r\n0\r\n15\r\n-25\r\n" : "1\n1\n0\n0\n15\n-25\n";
            h.write_file("p.txt", head + c.after_pair);
            std::optional<piece_list> list = piece_list::open("p.txt");
            ASSERT_TRUE(list) << c.name;
            EXPECT_EQ(list->next(), 1);
            EXPECT_EQ(list->next(), 1);
            // skip(2) passes the two zero lines, so the next two reads are the pair.
            list->skip(2);
            EXPECT_EQ(list->next(), 15);
            EXPECT_EQ(list->next(), -25);
            EXPECT_EQ(list->background(), c.colour) << c.name << (crlf ? " (CR LF head)" : "");
        }
    }
}

// Here the pair's last number has no line end. The list then reports ended(), and the background
// is kDefaultBackground rather than anything read.
TEST(PieceList, LastPairWithoutLineEndGivesTheDefault) {
    rt::test::Harness h;
    h.write_file("p.txt", "1\n1\n0\n0\n15\n25");
    std::optional<piece_list> list = piece_list::open("p.txt");
    ASSERT_TRUE(list);
    list->skip(4);
    EXPECT_EQ(list->next(), 15);
    EXPECT_EQ(list->next(), 25);
    EXPECT_TRUE(list->ended());
    EXPECT_EQ(list->background(), kDefaultBackground);
}

TEST(PieceList, LinesAfterTheEndReadAsZeroAndMissingFileIsNone) {
    rt::test::Harness h;
    h.write_file("p.txt", "3\n");
    std::optional<piece_list> list = piece_list::open("p.txt");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->next(), 3);
    // Reads past the end of the list keep returning 0 instead of failing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->next(), 0);
    EXPECT_FALSE(piece_list::open("missing.txt"));
}

// A 20 x 10 piece: a black frame two pixels wide around a red middle.
uint32_t framed_red(int x, int y) {
    // Columns 0–1 and 18–19 and rows 0–1 and 8–9 are black. The rest, 2 ≤ x < 18 and 2 ≤ y < 8, is
    // red.
    return x < 2 || y < 2 || x >= 18 || y >= 8 ? 0xFF000000u : 0xFFFF0000u;
}

// The kind is chosen by whether piece 1 loads as a BMP. "broken" has a 1.bmp that does not decode,
// so ".png" is chosen even though that file exists.
TEST(PieceExtension, BmpWhenPieceOneLoadsAsBmpElsePng) {
    rt::test::Harness h;
    h.write_file("all_png/1.png", fixture::png(20, 10, framed_red));
    h.write_file("all_png/2.png", fixture::png(20, 10, framed_red));
    h.write_file("mixed/1.bmp", fixture::bmp(20, 10, framed_red));
    h.write_file("mixed/2.png", fixture::png(20, 10, framed_red));
    h.write_file("broken/1.bmp", "not a picture");
    h.write_file("broken/1.png", fixture::png(20, 10, framed_red));
    h.run([] {
        EXPECT_EQ(piece_extension("all_png"), ".png");
        EXPECT_TRUE(load_piece_picture("all_png", 2, ".png"));
        EXPECT_EQ(piece_extension("mixed"), ".bmp");
        EXPECT_TRUE(load_piece_picture("mixed", 1, ".bmp"));
        // mixed/2 exists only as a PNG, so asking for it with piece 1's ".bmp" fails.
        EXPECT_FALSE(load_piece_picture("mixed", 2, ".bmp"));  // every piece takes piece 1's kind
        EXPECT_EQ(piece_extension("broken"), ".png");           // a ".bmp" that does not load
    });
}

TEST(PiecePicture, MaskedWithItsHandleAtTheCentre) {
    rt::test::Harness h;
    h.write_file("j/1.bmp", fixture::bmp(20, 10, framed_red));
    h.run([] {
        rt::ImageRef img = load_piece_picture("j", 1, ".bmp");
        ASSERT_TRUE(img);
        // The handle is half the size: 20 / 2 = 10 and 10 / 2 = 5.
        EXPECT_EQ(rt::image_handle_x(img), 10);
        EXPECT_EQ(rt::image_handle_y(img), 5);
        EXPECT_EQ(rt::image_pixel(img, 0, 0) >> 24, 0u);     // black is transparent
        // (5, 5) lies inside the red middle, so it keeps its colour and full alpha.
        EXPECT_EQ(rt::image_pixel(img, 5, 5), 0xFFFF0000u);  // the piece itself
    });
}

}  // namespace
