// The picture chooser of the five picture programs and the reload on change.
#include <gtest/gtest.h>

#include "chooser.h"
#include "framework.h"
#include "picture_files.h"
#include "rt_test.h"

namespace {

using rt::test::Harness;

std::string tiny_png() { return fixture::png(4, 4, fixture::solid(0xFF00FF00u)); }

// ---------------------------------------------------------------------------------------------
// Which entries each program offers

struct accept_case {
    const char* program;
    const chooser_settings* settings;
    std::vector<std::string> offered;
};

// The same folder listed for all five programs: the three puzzle programs offer "." and "a"
// (folders holding tn.png), while the tile-swap puzzle and kaleidoscope offer single .png files.
// None offers "b", "f" or "Picture.PNG".
TEST(ChooserEntries, EachProgramOffersItsOwnKindOfEntry) {
    Harness h;
    h.write_file("pics/a/tn.png", tiny_png());     // a puzzle folder
    h.write_file("pics/b/other.png", tiny_png());  // a folder without a thumbnail
    // A plain file with no extension, so it must not pass as a folder entry for the puzzle
    // programs.
    h.write_file("pics/f", "a file named like a folder");
    h.write_file("pics/c.png", tiny_png());
    h.write_file("pics/Picture.PNG", tiny_png());
    h.write_file("pics/mask2.png", tiny_png());
    h.write_file("pics/ring.png", tiny_png());
    h.write_file("pics/masks.png", tiny_png());
    h.write_file("pics/Mask.png", tiny_png());
    h.write_file("pics/tn.png", tiny_png());  // makes "." a puzzle folder of its own
    // The expected lists put "Mask.png" before "c.png", as byte order ranks capitals first, so
    // each list gives the order in which entries come back and not just a set.
    const accept_case cases[] = {
        {"picture jigsaw", &jigsaw_chooser, {".", "a"}},
        {"letters jigsaw", &letters_chooser, {".", "a"}},
        {"uncover puzzle", &uncover_chooser, {".", "a"}},
        {"tile-swap puzzle", &swap_chooser,
         {"Mask.png", "c.png", "mask2.png", "masks.png", "ring.png", "tn.png"}},
        {"kaleidoscope", &kaleidoscope_chooser, {"Mask.png", "c.png", "tn.png"}},
    };
    h.run([&] {
        for (const accept_case& c : cases) {
            // An empty optional means the folder could not be listed; an empty vector would mean
            // it was listed and offered nothing.
            std::optional<std::vector<std::string>> names = chooser_entries(*c.settings, "pics");
            // ASSERT_TRUE inside the lambda returns only from the lambda, so a failure here skips
            // the remaining cases and the missing-folder check.
            ASSERT_TRUE(names) << c.program;
            EXPECT_EQ(*names, c.offered) << c.program;
        }
        EXPECT_FALSE(chooser_entries(jigsaw_chooser, "no_such_folder"));
    });
}

TEST(ChooserEntries, KeepsTheLast36InListingOrder) {
    Harness h;
    for (int i = 1; i <= 40; ++i) {
        char name[16];
        // Zero-padding keeps the name order equal to the number order, so "last 36" can be checked
        // by name.
        std::snprintf(name, sizeof name, "p%02d.png", i);
        h.write_file(std::string("pics/") + name, tiny_png());
    }
    h.run([] {
        const std::vector<std::string> names = *chooser_entries(swap_chooser, "pics");
        // 40 files with 36 kept drops the first 4, p01 to p04, so the list runs from p05 to p40.
        ASSERT_EQ(names.size(), 36u);
        EXPECT_EQ(names.front(), "p05.png");
        EXPECT_EQ(names.back(), "p40.png");
    });
}

// ---------------------------------------------------------------------------------------------
// The grid

TEST(ChooserGrid, FullSizeCellsUpToNineHalfSizeFromTen) {
    // Up to nine entries give 3 rows of three 266 x 200 cells. At ten, the cells halve to 133 x
    // 100 with 6 per row, and the tile-swap scale halves from 0.33 to 0.165.
    const chooser_grid nine = chooser_grid_for(swap_chooser, 9);
    EXPECT_EQ(nine.cell_w, 266);
    EXPECT_EQ(nine.cell_h, 200);
    EXPECT_EQ(nine.per_row, 3);
    EXPECT_DOUBLE_EQ(nine.scale, 0.33);
    const chooser_grid ten = chooser_grid_for(swap_chooser, 10);
    EXPECT_EQ(ten.cell_w, 133);
    EXPECT_EQ(ten.cell_h, 100);
    EXPECT_EQ(ten.per_row, 6);
    EXPECT_DOUBLE_EQ(ten.scale, 0.165);
    EXPECT_DOUBLE_EQ(chooser_grid_for(jigsaw_chooser, 2).scale, 1.0);
    EXPECT_DOUBLE_EQ(chooser_grid_for(jigsaw_chooser, 36).scale, 0.5);
    // In the six-per-row grid at (2, 2), cell 7 starts the second row: x = 2, y = 2 + 100 = 102.
    const cell_corner seventh = chooser_cell_corner(ten, 2, 2, 7);
    EXPECT_EQ(seventh.x, 2);
    EXPECT_EQ(seventh.y, 102);
    // In the three-per-row grid at (114, 86), cell 6 is the third cell of the second row: x = 114
    // + 2 * 266, y = 86 + 200.
    const cell_corner sixth = chooser_cell_corner(nine, 114, 86, 6);
    EXPECT_EQ(sixth.x, 114 + 2 * 266);
    EXPECT_EQ(sixth.y, 86 + 200);
}

// count is the number of entries and cell the expected 1-based cell at (x, y), with 0 meaning no
// cell.
struct hit_case {
    const char* what;
    const chooser_settings* settings;
    int count, x, y, cell;
};

// The uncover grid starts at (2, 2), so cell 1 spans x 2 to 268 and its right border, 268, still
// belongs to it. The same holds downwards: y 202 is cell 1, y 203 cell 4. With 4 entries, (300,
// 300) would be cell 5, which does not exist, so 0. For the jigsaw, (381, 286) lies just past the
// column border 114 + 266 = 380 and on the row border 86 + 200, so it is cell 2. At half size,
// (600, 103) falls in column 5 of row 2, which is cell 11 of 10, so 0.
TEST(ChooserGrid, HitRectanglesShareTheirBorderWithTheEarlierCell) {
    const hit_case cases[] = {
        {"left of the first cell", &uncover_chooser, 4, 1, 50, 0},
        {"above the first cell", &uncover_chooser, 4, 50, 1, 0},
        {"first cell's corner", &uncover_chooser, 4, 2, 2, 1},
        {"border of 1 and 2", &uncover_chooser, 4, 268, 50, 1},
        {"just right of the border", &uncover_chooser, 4, 269, 50, 2},
        {"border of 1 and 4", &uncover_chooser, 4, 50, 202, 1},
        {"second row", &uncover_chooser, 4, 50, 203, 4},
        {"right of the last cell of the row", &uncover_chooser, 4, 300, 300, 0},
        {"below the last row", &uncover_chooser, 4, 50, 403, 0},
        {"last corner of cell 4", &uncover_chooser, 4, 268, 402, 4},
        {"letters: on thumbnail 1, left of its hit area", &letters_chooser, 2, 3, 100, 0},
        {"letters: on thumbnail 2, still cell 1", &letters_chooser, 2, 269, 100, 1},
        {"letters: cell 2", &letters_chooser, 2, 271, 100, 2},
        {"jigsaw: centred grid", &jigsaw_chooser, 2, 114, 86, 1},
        {"jigsaw: left of it", &jigsaw_chooser, 2, 113, 86, 0},
        {"jigsaw: cell 2", &jigsaw_chooser, 2, 381, 286, 2},
        {"half size: border of 1 and 2", &swap_chooser, 10, 135, 50, 1},
        {"half size: cell 7", &swap_chooser, 10, 2, 103, 7},
        {"half size: cell 11 is empty", &swap_chooser, 10, 600, 103, 0},
    };
    for (const hit_case& c : cases)
        EXPECT_EQ(chooser_cell_at(*c.settings, c.count, c.x, c.y), c.cell) << c.what;
}

// ---------------------------------------------------------------------------------------------
// Running the chooser

// A picture folder "images/uncover" of n puzzle folders "p1" ... with thumbnails 100 x 80 in
// colours of their own (red rising with the number).
void write_puzzles(Harness& h, int n) {
    // Every colour has full alpha, blue 0x40 and red i * 20. p1 gives 0xFF140040 and p9 gives red
    // 180, 0xFF B4 00 40.
    for (int i = 1; i <= n; ++i) {
        const uint32_t colour = 0xFF000000u | (uint32_t(i * 20) << 16) | 0x40;
        h.write_file("images/uncover/p" + std::to_string(i) + "/tn.png",
                     fixture::png(100, 80, fixture::solid(colour)));
    }
}

void open_screen() { rt::open_graphics(800, 600, 0, 60); }

TEST(Chooser, OneEntryIsTakenWithoutAGrid) {
    Harness h;
    write_puzzles(h, 1);
    std::string name = "old";
    int count = 0;
    h.run([&] {
        open_screen();
        count = choose_picture(uncover_chooser, name);
    });
    EXPECT_EQ(count, 1);
    EXPECT_EQ(name, "p1");
    EXPECT_EQ(rt::test::frames_shown(), 2);  // "please wait" first and after the choice
}

// With nine single-digit names, listing order matches the numbers. The click at (278, 212) is in
// row 2, column 2, which is cell 5.
TEST(Chooser, DrawsEveryThumbnailAndTakesTheClickedOne) {
    Harness h;
    write_puzzles(h, 9);
    std::string name;
    uint32_t first = 0, ninth = 0, outside = 0;
    h.on_frame = [&](int frame) {
        if (frame != 2) return;  // frame 1 is "please wait", frame 2 the grid
        first = rt::back_pixel(50, 50);
        // The corner of cell 9 is (2 + 2 * 266, 2 + 2 * 200), and 50 pixels in from there lies
        // inside its 100 x 80 thumbnail.
        ninth = rt::back_pixel(2 + 2 * 266 + 50, 2 + 2 * 200 + 50);
        // x = 152 is 150 past the cell's left edge, beyond the 100-pixel thumbnail.
        outside = rt::back_pixel(2 + 150, 2 + 50);
        rt::test::push_click(2 + 266 + 10, 2 + 200 + 10);  // cell 5
    };
    h.run([&] {
        open_screen();
        choose_picture(uncover_chooser, name);
    });
    EXPECT_EQ(first, 0xFF140040u);
    EXPECT_EQ(ninth, 0xFFB40040u);
    EXPECT_EQ(outside, 0xFF000000u);  // the clearing black around a thumbnail
    EXPECT_EQ(name, "p5");
}

// At half size, the 100 x 80 thumbnail covers 50 x 40 from the cell's corner, so (51, 41) is
// inside and (53, 43) is not.
TEST(Chooser, TenEntriesAreDrawnAtHalfSize) {
    Harness h;
    write_puzzles(h, 10);
    std::string name;
    uint32_t inside = 0, beyond = 0, seventh = 0;
    h.on_frame = [&](int frame) {
        if (frame != 2) return;
        inside = rt::back_pixel(2 + 49, 2 + 39);
        beyond = rt::back_pixel(2 + 51, 2 + 41);
        seventh = rt::back_pixel(2 + 10, 102 + 10);
        // Column 4 of row 2 in the six-per-row grid is cell 6 + 4 = 10.
        rt::test::push_click(2 + 3 * 133 + 5, 2 + 100 + 5);  // cell 10
    };
    h.run([&] {
        open_screen();
        choose_picture(uncover_chooser, name);
    });
    EXPECT_EQ(inside, 0xFF140040u);
    EXPECT_EQ(beyond, 0xFF000000u);
    // Listing order is by name: p1, p10, p2, ... p9, so cell 7 holds p6 and cell 10 p9.
    EXPECT_EQ(seventh, 0xFF780040u);
    EXPECT_EQ(name, "p9");
}

TEST(Chooser, PressesOutsideTheCellsAndOtherEventsKeepTheGrid) {
    Harness h;
    write_puzzles(h, 2);
    std::string name;
    int grid_frames = 0;
    // Every frame after the "please wait" is counted. Each non-choosing event from frames 2 to 5
    // is expected to bring another grid frame, and the click at (300, 100), cell 2, ends it.
    h.on_frame = [&](int frame) {
        if (frame == 1) return;
        ++grid_frames;
        if (frame == 2) rt::test::push_click(1, 1);
        if (frame == 3) rt::test::push_click(600, 100, 2);  // right button
        if (frame == 4) rt::test::push_key('A');
        if (frame == 5) rt::test::push_mouse_move(700, 500);
        if (frame == 6) rt::test::push_click(300, 100);
    };
    h.run([&] {
        open_screen();
        choose_picture(uncover_chooser, name);
    });
    EXPECT_EQ(grid_frames, 5 + 1);  // five grid passes, then "please wait"
    EXPECT_EQ(name, "p2");
}

TEST(Chooser, EscapeBeforeAnyChoiceEndsTheProgram) {
    Harness h;
    write_puzzles(h, 3);
    bool returned = false;
    // Escape is pushed on every frame, the "please wait" one included. The program ends with exit
    // code 0 and does not come back from choose_picture.
    h.on_frame = [](int) { rt::test::push_key(rt::kKeyEscape); };
    const int code = h.run([&] {
        open_screen();
        std::string name;
        choose_picture(uncover_chooser, name);
        returned = true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(returned);
}

TEST(Chooser, EscapeAfterAChoiceGivesItBackWithoutPleaseWait) {
    Harness h;
    write_puzzles(h, 3);
    // A name already set counts as an earlier choice, so Escape returns and keeps it instead of
    // ending the program.
    std::string name = "p2";
    h.on_frame = [](int frame) {
        if (frame == 2) rt::test::push_key(rt::kKeyEscape);
    };
    h.run([&] {
        open_screen();
        choose_picture(uncover_chooser, name);
        // On return, the drawing scale is back at 1 even though the grid was drawn scaled.
        EXPECT_DOUBLE_EQ(rt::get_scale_x(), 1.0);
    });
    EXPECT_EQ(name, "p2");
    EXPECT_EQ(rt::test::frames_shown(), 2);  // "please wait" before the listing, one grid
}

TEST(Chooser, WindowCloseEndsIt) {
    Harness h;
    write_puzzles(h, 3);
    h.on_frame = [](int frame) {
        if (frame == 2) rt::test::push_close();
    };
    const int code = h.run([] {
        open_screen();
        std::string name;
        choose_picture(uncover_chooser, name);
        // Reached only if choose_picture returns after the close request.
        ADD_FAILURE() << "returned after a close request";
    });
    EXPECT_EQ(code, 0);
}

TEST(Chooser, NothingToOfferEndsWithTheProgramsNotice) {
    struct notice_case {
        const chooser_settings* settings;
        const char* folder;
    };
    const notice_case cases[] = {{&uncover_chooser, "images/uncover"},
                                 {&kaleidoscope_chooser, "images/kaleidoscope"},
                                 {&letters_chooser, "images/tavi_AL"}};
    for (const notice_case& c : cases) {
        // Each program is tried both with no folder and with a folder holding no pictures; a fresh
        // Harness per run keeps the files apart.
        for (const bool folder_exists : {false, true}) {
            Harness h;
            if (folder_exists) h.write_file(std::string(c.folder) + "/readme.txt", "no pictures");
            // Space is pushed on every frame of the run.
            h.on_frame = [](int) { rt::test::push_key(rt::kKeySpace); };
            // Capturing must begin before the run, because the notice is written to stderr during
            // it and read back by GetCapturedStderr.
            testing::internal::CaptureStderr();
            const int code = h.run([&] {
                open_screen();
                std::string name;
                choose_picture(*c.settings, name);
            });
            const std::string said = testing::internal::GetCapturedStderr();
            // Having nothing to offer ends the program with exit code 1, unlike Escape or a window
            // close, which give 0.
            EXPECT_EQ(code, 1) << c.folder;
            EXPECT_NE(said.find(c.settings->fatal_text), std::string::npos) << said;
        }
    }
    // The jigsaw is not run in the loop; only its text is checked, and it matches the letters
    // jigsaw.
    EXPECT_EQ(uncover_chooser.fatal_text, "Unable to find a picture");
    EXPECT_EQ(letters_chooser.fatal_text, "Unable to find a jigsaw");
    EXPECT_EQ(jigsaw_chooser.fatal_text, "Unable to find a jigsaw");
}

TEST(Chooser, ThumbnailThatWillNotLoadIsDrawnAsNothing) {
    Harness h;
    write_puzzles(h, 2);
    // Overwriting p1's thumbnail with non-PNG bytes leaves p1 listed but not loadable.
    h.write_file("images/uncover/p1/tn.png", "broken");
    std::string name;
    uint32_t broken = 1, good = 0;
    h.on_frame = [&](int frame) {
        if (frame != 2) return;
        broken = rt::back_pixel(50, 50);
        good = rt::back_pixel(2 + 266 + 50, 50);
        // The broken cell still takes the click and gives p1.
        rt::test::push_click(50, 50);
    };
    h.run([&] {
        open_screen();
        choose_picture(uncover_chooser, name);
    });
    EXPECT_EQ(broken, 0xFF000000u);
    // p2's red is 2 * 20 = 40, which is 0x28.
    EXPECT_EQ(good, 0xFF280040u);
    EXPECT_EQ(name, "p1");
}

TEST(Chooser, LettersJigsawClearsToPaleYellowAndDrawsAtItsOrigin) {
    Harness h;
    for (int i = 1; i <= 2; ++i)
        h.write_file("images/tavi_AL/t" + std::to_string(i) + "/tn.png",
                     fixture::png(100, 80, fixture::solid(0xFF102030u)));
    std::string name;
    uint32_t background = 0, corner = 0;
    h.on_frame = [&](int frame) {
        // Here frame 1 is already the grid, since no "please wait" frame comes before it.
        if (frame != 1) return;
        background = rt::back_pixel(1, 0);
        corner = rt::back_pixel(2, 1);
        // x = 271 is the first point of cell 2 in the letters hit layout, so t2 is chosen.
        rt::test::push_click(271, 100);
    };
    h.run([&] {
        open_screen();
        choose_picture(letters_chooser, name);
    });
    EXPECT_EQ(background, 0xFFFFFFC6u);
    EXPECT_EQ(corner, 0xFF102030u);
    EXPECT_EQ(name, "t2");
}

// ---------------------------------------------------------------------------------------------
// Reload on change

TEST(ReloadOnChange, ReloadsOnlyWhenTheChoiceChanged) {
    Harness h;
    write_puzzles(h, 3);
    std::string picture_name;
    int loads = 0;
    std::vector<std::function<void()>> script = {
        [] { rt::test::push_click(50, 50); },            // first choice: p1
        [] { rt::test::push_click(50, 50); },            // p1 again
        [] { rt::test::push_key(rt::kKeyEscape); },      // Escape keeps p1
        [] { rt::test::push_click(2 + 266 + 5, 50); },   // p2
    };
    size_t step = 0;
    h.on_frame = [&](int) {
        // A grid frame is the first frame with thumbnails drawn; push one step per grid.
        const bool grid = rt::back_pixel(50, 50) == 0xFF140040u &&
                          rt::back_pixel(400, 300) == 0xFF000000u;  // no "please wait" box
        if (grid && step < script.size()) script[step++]();
    };
    h.run([&] {
        open_screen();
        auto choose = [&] { choose_picture(uncover_chooser, picture_name); };
        auto load = [&] { ++loads; };
        choose();
        EXPECT_EQ(picture_name, "p1");
        // This choice picks p1 again, and an unchanged name calls no load.
        pick_new_picture(picture_name, choose, load);
        EXPECT_EQ(loads, 0);
        // Here Escape keeps p1, so again nothing loads.
        pick_new_picture(picture_name, choose, load);
        EXPECT_EQ(loads, 0);
        EXPECT_EQ(picture_name, "p1");
        int prepared = 0;
        // This choice moves to p2, so reload_on_change returns true after calling its first
        // callback once and the load once.
        EXPECT_TRUE(reload_on_change(picture_name, [&] { ++prepared; }, choose, load));
        EXPECT_EQ(prepared, 1);
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(picture_name, "p2");
    });
}

TEST(ReloadOnChange, OneEntryReloadsNothing) {
    Harness h;
    write_puzzles(h, 1);
    std::string picture_name;
    int loads = 0;
    h.run([&] {
        open_screen();
        auto choose = [&] { choose_picture(uncover_chooser, picture_name); };
        choose();
        // With a single entry, the choice is taken without a grid and stays p1, so nothing is
        // loaded.
        pick_new_picture(picture_name, choose, [&] { ++loads; });
    });
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(picture_name, "p1");
}

}  // namespace
