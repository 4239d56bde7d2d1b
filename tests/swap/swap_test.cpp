// The tile-swap puzzle: the cut and the deal, pressing tiles, the keys, drawing, a whole session
// through the program's main and the missing pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework.h"
#include "picture_files.h"
#include "program_test.h"
#include "rt_test.h"
#include "swap.h"

using namespace swap;
namespace rtt = rt::test;

namespace {

// The fixture pictures: every pixel tells where it lies, none is pure black.
uint32_t picture_pixel(int x, int y, int shade) {
    // Opaque alpha, red from x / 4 + 1, green from y / 3 + 1 and blue from the shade. On an 800 x
    // 600 picture red and green stay within 1..200, so the low 24 bits are never zero. For
    // example, (405, 305) with shade 40 gives red 102, green 102 and blue 40, which is 0xFF666628.
    return 0xFF000000u | uint32_t(x / 4 + 1) << 16 | uint32_t(y / 3 + 1) << 8 | uint32_t(shade);
}

// Writes an 800 x 600 PNG into the folder the program scans for pictures. Different shades keep
// two pictures apart, as with a.png at 40 and b.png at 90 in the whole-program test.
void write_picture(rtt::Harness& h, const std::string& name, int shade) {
    h.write_file("images/swap/pictures/" + name,
                 fixture::png(800, 600, [shade](int x, int y) { return picture_pixel(x, y, shade); }));
}

// A frame of 10 white pixels round a pure black middle.
void write_frame(rtt::Harness& h) {
    // Pixels with x in 0..9 or 790..799, or y in 0..9 or 590..599, are white. The tests expect the
    // picture to show through wherever this middle is black.
    h.write_file("images/swap/frame.png", fixture::png(800, 600, [](int x, int y) {
                     const bool border = x < 10 || y < 10 || x >= 790 || y >= 590;
                     return border ? 0xFFFFFFFFu : 0xFF000000u;
                 }));
}

// The font, pointer, buttons and sounds that the start-up sequence and the presses load or play.
void copy_program_data(rtt::Harness& h) {
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                              "images/button_right.png", "sounds/click.wav", "sounds/beep.wav",
                              "sounds/magic.wav"});
}

// Counts every play of one file among the sounds the harness recorded, so a count of 2 means two
// plays, not one kind of sound.
int count_sounds(const std::string& file) {
    const auto& played = rtt::sounds_played();
    return int(std::count(played.begin(), played.end(), "sounds/" + file));
}

// Tile numbers of places 1..n_tiles joined by single spaces with no trailing space. Places are
// indexed from 1, so "2 1 4 3" means place 1 holds tile 2.
std::string arrangement() {
    std::string text;
    for (int k = 1; k <= n_tiles; ++k) text += std::to_string(boxes[k].n) + (k < n_tiles ? " " : "");
    return text;
}

// Only the first ns.size() places change. Nothing checks that ns is a permutation, so each caller
// passes a complete one.
void arrange(const std::vector<int>& ns) {
    for (size_t i = 0; i < ns.size(); ++i) boxes[i + 1].n = ns[i];
}

// The middle of place k.
void press_place(int k, int button = 1) {
    // Presses the centre of place k; at level 1 (400 x 300 tiles) place 1 is pressed at (200,
    // 150). Button 1 is the left press and button 2 the right one, as
    // RightPressOnlyClicksAndClearsTheMessage shows.
    rtt::set_mouse(boxes[k].x + tile_w / 2, boxes[k].y + tile_h / 2);
    swap_mouse_down(button);
}

// The program's start-up in a window, with one picture "a.png", up to the first deal.
class Swap : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with the frame and the single picture "a.png" at
    // shade 40.
    void SetUp() override {
        copy_program_data(h);
        write_frame(h);
        write_picture(h, "a.png", 40);
    }

    // Clears the game state, then runs the start-up steps in this order up to the first built
    // level, all inside the harness. body sees a dealt 2 x 2 board. The harness's result is
    // returned.
    int run(const std::function<void()>& body) {
        return h.run([&] {
            reset_swap_state();
            init_imports();
            set_graphics_or_window();
            load_message_font();
            load_buttons(false);
            start_timer();
            swap_start_up();
            swap_choose_picture();
            swap_setup();
            build_level();
            body();
        });
    }

    // Each test gets its own harness, and the fixture's files are written through it.
    rtt::Harness h;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Levels, the cut and the deal

TEST_F(Swap, EachLevelCutsItsGridAndDealsNoTileHome) {
    // The expected grid for each level: the tile size is the screen size divided by the count with
    // integer division, so 800 / 3 = 266 and 600 / 4 = 150.
    struct level_case {
        int cols, rows, tile_w, tile_h;
    };
    const level_case cases[] = {{2, 2, 400, 300}, {3, 2, 266, 300}, {3, 3, 266, 200},
                                {4, 3, 200, 200}, {5, 4, 160, 150}};
    // Steps up from level 1 to level 5 and checks each level's grid, placement, tile size and
    // deal.
    run([&] {
        EXPECT_EQ(picture_name, "a.png");
        for (int lv = 1; lv <= 5; ++lv) {
            if (lv > 1) more_pieces();
            const level_case& c = cases[lv - 1];
            EXPECT_EQ(level, lv);
            EXPECT_EQ(cols, c.cols);
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(n_tiles, c.cols * c.rows);
            EXPECT_EQ(tile_w, c.tile_w);
            EXPECT_EQ(tile_h, c.tile_h);
            // count_home() of 0 means the deal left no tile in its own place.
            EXPECT_EQ(count_home(), 0) << "level " << lv;
            std::vector<int> ns;
            for (int k = 1; k <= n_tiles; ++k) {
                ns.push_back(boxes[k].n);
                // Place k sits (k - 1) % cols tiles across and (k - 1) / cols down. At level 4 (4
                // x 3, 200 x 200), place 6 is at column 1 and row 1, so (200, 200).
                EXPECT_EQ(boxes[k].x, (k - 1) % cols * tile_w);
                EXPECT_EQ(boxes[k].y, (k - 1) / cols * tile_h);
                EXPECT_EQ(rt::image_width(tiles[k]), tile_w);
            }
            // Once sorted, the tile numbers must read 1..n_tiles, so each tile appears exactly
            // once.
            std::sort(ns.begin(), ns.end());
            for (int k = 1; k <= n_tiles; ++k) EXPECT_EQ(ns[k - 1], k);
        }
        // The level stays at 5, which makes one of the two expected beeps.
        more_pieces();  // at level 5 only a beep
        EXPECT_EQ(level, 5);
        while (level > 1) fewer_pieces();
        const std::string before = arrangement();
        // At level 1, fewer_pieces leaves the deal untouched; this is the second beep.
        fewer_pieces();
        EXPECT_EQ(arrangement(), before);
        EXPECT_EQ(count_sounds("beep.wav"), 2);
    });
}

// Random draws are scripted. The first 200 draws make 100 exchanges of 1 with 1, leaving all four
// tiles home, so a second batch runs. It exchanges 1 with 2 and 3 with 4, then makes 98 exchanges
// of 2 with itself, and ends with no tile home. The next rnd returns the leftover 3, which proves
// the shuffle stopped after exactly 400 draws.
TEST_F(Swap, ShuffleRepeatsBatchesOfOneHundredUntilNoTileIsHome) {
    run([] {
        solve_tiles();
        std::vector<int> script(200, 1);             // a first batch that changes nothing
        script.insert(script.end(), {1, 2, 3, 4});   // the second exchanges 1-2 and 3-4
        script.insert(script.end(), 196, 2);         // and then only 2 with itself
        script.push_back(3);                         // the first draw after the shuffle
        rtt::script_random(script);
        shuffle_tiles();
        EXPECT_EQ(arrangement(), "2 1 4 3");
        EXPECT_EQ(rt::rnd(1, 4), 3);
    });
}

// solve_tiles places every tile home, then the frame is drawn in and later left out while the deal
// stays put.
TEST_F(Swap, TilesHoldThePictureWithTheFrameOrWithout) {
    run([] {
        solve_tiles();
        draw_swap();
        // (5, 5) lies in the 10-pixel border, and (405, 305) in the black middle where the picture
        // shows.
        EXPECT_EQ(rt::back_pixel(5, 5), 0xFFFFFFFFu);  // the frame
        EXPECT_EQ(rt::back_pixel(405, 305), picture_pixel(405, 305, 40));
        arrange({2, 1, 4, 3});
        // Turning the frame off sets frame_on to 0 without reshuffling, as the next check shows.
        toggle_frame();
        EXPECT_EQ(frame_on, 0);
        EXPECT_EQ(arrangement(), "2 1 4 3");
        draw_swap();
        // Place 1 shows tile 2: the picture's top-right quarter, now without the frame.
        EXPECT_EQ(rt::back_pixel(5, 5), picture_pixel(405, 5, 40));
        EXPECT_EQ(rt::back_pixel(205, 150), picture_pixel(605, 150, 40));
    });
}

// Three columns of 266 pixels cover x 0..797, so x 798 and 799 belong to no place and stay black.
// The last tile covers picture x 532..797, which takes in part of the frame's right border (x >=
// 790).
TEST_F(Swap, ThreeColumnsLeaveTheRightmostPixelColumnsBlack) {
    run([] {
        more_pieces();
        solve_tiles();
        draw_swap();
        EXPECT_EQ(rt::back_pixel(798, 300), 0xFF000000u);
        EXPECT_EQ(rt::back_pixel(799, 300), 0xFF000000u);
        EXPECT_EQ(rt::back_pixel(797, 300), 0xFFFFFFFFu);  // the frame, cut into the last tile
    });
}

// ---------------------------------------------------------------------------------------------
// Pressing tiles

namespace {

// One table row: the start deal, the screen points pressed in order, and the arrangement,
// selection and beep count expected afterwards.
struct click_case {
    const char* name;
    std::vector<int> start;               // the arrangement of the four places
    std::vector<std::pair<int, int>> at;  // presses at these screen points
    const char* after;
    int selected;
    int beeps;
};

// Makes gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const click_case& c, std::ostream* os) { *os << c.name; }

// The same start-up fixture, fed one click_case per test.
class SwapClick : public Swap, public ::testing::WithParamInterface<click_case> {};

}  // namespace

// Presses go through swap_click at each point in turn, and the three results are checked after the
// last press.
TEST_P(SwapClick, SelectsExchangesAndBeeps) {
    const click_case& c = GetParam();
    run([&] {
        arrange(c.start);
        for (auto [x, y] : c.at) {
            rtt::set_mouse(x, y);
            swap_click();
        }
        EXPECT_EQ(arrangement(), c.after);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(count_sounds("beep.wav"), c.beeps);
    });
}

// At level 1 the places are 400 x 300. Pressing a place selects it. Pressing a second place
// exchanges their tiles and drops the selection, and pressing the selected place again drops it.
// Pressing a home tile beeps and keeps the selection. The lines x = 400 and y = 300 fall in place
// 1, and (401, 301) is the first point of place 4.
INSTANTIATE_TEST_SUITE_P(
    Table, SwapClick,
    ::testing::Values(
        click_case{"Select", {2, 1, 4, 3}, {{100, 100}}, "2 1 4 3", 1, 0},
        click_case{"Exchange", {2, 1, 4, 3}, {{100, 100}, {500, 100}}, "1 2 4 3", 0, 0},
        click_case{"SelectedAgainDropsIt", {2, 1, 4, 3}, {{100, 100}, {100, 100}}, "2 1 4 3", 0, 0},
        click_case{"HomeTileBeepsAndKeepsTheSelection", {2, 1, 3, 4}, {{100, 100}, {100, 400}},
                   "2 1 3 4", 1, 1},
        click_case{"SharedLineBelongsToTheLeft", {2, 1, 4, 3}, {{400, 100}}, "2 1 4 3", 1, 0},
        click_case{"SharedLineBelongsToTheTop", {2, 1, 4, 3}, {{100, 300}}, "2 1 4 3", 1, 0},
        click_case{"JustRightOfTheLine", {2, 1, 4, 3}, {{401, 301}}, "2 1 4 3", 4, 0}),
    [](const ::testing::TestParamInfo<click_case>& info) { return std::string(info.param.name); });

// At level 2, 3 x 266 = 798, so x 799 is in no place, box_under_mouse() returns 0, and the press
// only beeps.
TEST_F(Swap, APressInNoPlaceBeepsAndChangesNothing) {
    run([] {
        more_pieces();  // three columns: x 799 lies in no place
        rtt::set_mouse(799, 100);
        EXPECT_EQ(box_under_mouse(), 0);
        const std::string before = arrangement();
        swap_click();
        EXPECT_EQ(arrangement(), before);
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(count_sounds("beep.wav"), 1);
    });
}

// One exchange of places 1 and 2 solves the 2 1 3 4 deal. The solving exchange sets solved and
// chimes but does not yet show "More"; the next press shows it. Each of the four presses plays the
// click, and the chime plays only once.
TEST_F(Swap, TheLastExchangeChimesOnceThenTheNextPressOffersMore) {
    run([] {
        arrange({2, 1, 3, 4});
        message = "hello";
        press_place(1);
        // A left press clears any message before anything else happens.
        EXPECT_EQ(message, "");
        press_place(2);
        EXPECT_EQ(solved, 1);
        EXPECT_EQ(count_sounds("magic.wav"), 1);
        EXPECT_EQ(button_active("more"), 0);
        press_place(3);  // anywhere: shows "More" and does nothing else
        EXPECT_EQ(button_active("more"), 1);
        EXPECT_EQ(count_sounds("beep.wav"), 0);
        press_place(4);  // not on "More": only the click
        EXPECT_EQ(button_active("more"), 1);
        EXPECT_EQ(count_sounds("click.wav"), 4);
        EXPECT_EQ(count_sounds("magic.wav"), 1);
    });
}

// A right press on a misplaced tile neither selects nor exchanges.
TEST_F(Swap, RightPressOnlyClicksAndClearsTheMessage) {
    run([] {
        arrange({2, 1, 4, 3});
        message = "hello";
        press_place(1, 2);
        EXPECT_EQ(message, "");
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(arrangement(), "2 1 4 3");
        EXPECT_EQ(count_sounds("click.wav"), 1);
    });
}

// 'S' solves with no chime. 'F' then resets solved to 0 while every tile stays home, so the next
// press on a home tile beeps and runs the solved check again, which chimes.
TEST_F(Swap, FrameOnASolvedBoardLetsTheNextPressBeepAndChime) {
    run([] {
        swap_key('S');
        EXPECT_EQ(solved, 1);
        EXPECT_EQ(count_home(), 4);
        EXPECT_EQ(count_sounds("magic.wav"), 0);  // S is silent
        swap_key('F');
        EXPECT_EQ(solved, 0);
        EXPECT_EQ(count_home(), 4);
        press_place(1);
        EXPECT_EQ(count_sounds("beep.wav"), 1);
        EXPECT_EQ(solved, 1);
        EXPECT_EQ(count_sounds("magic.wav"), 1);
    });
}

// After 'R' the board is reshuffled but "More" stays shown, and while it shows a press on a place
// neither selects nor exchanges. Only a level rebuild, here from the Up key, hides it.
TEST_F(Swap, ReshuffleWhileMoreIsShownKeepsMoreAndTheBoardOnlyClicks) {
    run([] {
        swap_key('S');
        press_place(1);
        ASSERT_EQ(button_active("more"), 1);
        swap_key('R');
        EXPECT_EQ(solved, 0);
        EXPECT_EQ(count_home(), 0);
        EXPECT_EQ(button_active("more"), 1);
        const std::string before = arrangement();
        press_place(1);
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(arrangement(), before);
        swap_key(rt::kKeyUp);  // a rebuild hides "More"
        EXPECT_EQ(button_active("more"), 0);
    });
}

// ---------------------------------------------------------------------------------------------
// Keys

namespace {

// The key pressed and the state expected after it. message is true when some message is left
// shown.
struct key_case {
    const char* name;
    int key;
    int level, frame_on, lines_on, solved, help_on, selected;
    bool message;  // a message is shown after the key
};

// Prints the row's name for gtest, as with click_case.
void PrintTo(const key_case& c, std::ostream* os) { *os << c.name; }

class SwapKey : public Swap, public ::testing::WithParamInterface<key_case> {};

}  // namespace

// From level 2, frame and lines on, place 1 selected, the key list off and a message shown.
TEST_P(SwapKey, Dispatch) {
    // Each case starts at level 2, with place 1 selected by a press at (10, 10) and "old" shown as
    // the message.
    const key_case& c = GetParam();
    run([&] {
        more_pieces();
        rtt::set_mouse(10, 10);
        swap_click();
        ASSERT_EQ(selected, 1);
        message = "old";
        swap_key(c.key);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(frame_on, c.frame_on);
        EXPECT_EQ(lines_on, c.lines_on);
        EXPECT_EQ(solved, c.solved);
        EXPECT_EQ(help_on, c.help_on);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(!message.empty(), c.message) << message;
        // After 'S' every tile is home, and after 'R' none is.
        if (c.key == 'S') {
            EXPECT_EQ(count_home(), n_tiles);
        }
        if (c.key == 'R') {
            EXPECT_EQ(count_home(), 0);
        }
    });
}

// 'F' and a level change drop the selection; 'L', 'R', 'S' and the key-list keys keep it. F1 and
// 'H' both turn the key list on. Only 'X' and F12 leave a message; every other key here clears
// "old". With one picture, 'N' changes none of the checked state.
INSTANTIATE_TEST_SUITE_P(
    Table, SwapKey,
    ::testing::Values(key_case{"Frame", 'F', 2, 0, 1, 0, 0, 0, false},
                      key_case{"Lines", 'L', 2, 1, 0, 0, 0, 1, false},
                      key_case{"Reshuffle", 'R', 2, 1, 1, 0, 0, 1, false},
                      key_case{"Solve", 'S', 2, 1, 1, 1, 0, 1, false},
                      key_case{"Up", rt::kKeyUp, 3, 1, 1, 0, 0, 0, false},
                      key_case{"Down", rt::kKeyDown, 1, 1, 1, 0, 0, 0, false},
                      key_case{"F1", rt::kKeyF1, 2, 1, 1, 0, 1, 1, false},
                      key_case{"H", 'H', 2, 1, 1, 0, 1, 1, false},
                      key_case{"About", 'X', 2, 1, 1, 0, 0, 1, true},
                      key_case{"GraphicsInfo", rt::kKeyF12, 2, 1, 1, 0, 0, 1, true},
                      key_case{"OtherKey", 'A', 2, 1, 1, 0, 0, 1, false},
                      key_case{"NewPictureWithOnlyOne", 'N', 2, 1, 1, 0, 0, 1, false}),
    [](const ::testing::TestParamInfo<key_case>& info) { return std::string(info.param.name); });

// With a single picture, 'N' takes it at once, so the deal and the picture's name stay the same
// while the key list goes off.
TEST_F(Swap, NewPictureTurnsTheKeyListOffAndSamePictureKeepsTheBoard) {
    run([] {
        arrange({2, 1, 4, 3});
        help_on = 1;
        swap_key('N');  // one picture: taken at once, nothing reloaded
        EXPECT_EQ(help_on, 0);
        EXPECT_EQ(arrangement(), "2 1 4 3");
        EXPECT_EQ(picture_name, "a.png");
    });
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(Swap, MisplacedTilesAreOutlinedRedTheSelectedOneGreen) {
    // With the frame off, the 1 3 2 4 deal leaves places 2 and 3 misplaced. Place 2 holds tile 3,
    // the bottom-left quarter, so screen (401, 100) shows picture (1, 400) just inside a one-pixel
    // red outline. Home place 1 has no outline.
    run([] {
        toggle_frame();  // the picture alone
        arrange({1, 3, 2, 4});
        draw_swap();
        EXPECT_EQ(rt::back_pixel(400, 100), 0xFFFF0000u);  // place 2's left edge
        EXPECT_EQ(rt::back_pixel(401, 100), picture_pixel(1, 300 + 100, 40));
        EXPECT_EQ(rt::back_pixel(0, 300), 0xFFFF0000u);    // place 3's top-left corner
        EXPECT_EQ(rt::back_pixel(0, 0), picture_pixel(0, 0, 40));  // place 1 is home: no outline
        // Selecting place 2 changes its outline to green, two pixels wide, so the picture starts
        // at x 402.
        rtt::set_mouse(500, 100);
        swap_click();
        draw_swap();
        EXPECT_EQ(rt::back_pixel(400, 100), 0xFF00FF00u);
        EXPECT_EQ(rt::back_pixel(401, 100), 0xFF00FF00u);  // two pixels wide
        EXPECT_EQ(rt::back_pixel(402, 100), picture_pixel(2, 400, 40));
        // With lines off and no selection, place 2 shows no outline, and drawing leaves the
        // current colour white.
        swap_key('L');
        selected = 0;
        draw_swap();
        EXPECT_EQ(rt::back_pixel(400, 100), picture_pixel(0, 400, 40));
        EXPECT_EQ(rt::get_color(), (rt::Color{255, 255, 255}));
    });
}

// ---------------------------------------------------------------------------------------------
// The whole program

TEST(SwapProgram, ChooseSolveMoreAndChooseAgain) {
    // Two pictures, so the chooser appears both at start and after "More".
    rtt::Harness h;
    copy_program_data(h);
    write_frame(h);
    write_picture(h, "a.png", 40);
    write_picture(h, "b.png", 90);
    enum { Choosing, Playing, Solved, Offered, Rechoosing, Loading, Again } stage = Choosing;
    // Runs once per frame. It waits until earlier pushed events are handled, then makes one move
    // for the current stage.
    h.on_frame = [&](int) {
        if (rtt::pending_events() > 0) return;
        switch (stage) {
            case Choosing:
                EXPECT_EQ(picture_name, "");
                rtt::push_click(100, 100);  // the first thumbnail
                stage = Playing;
                break;
            case Playing: {
                EXPECT_EQ(picture_name, "a.png");
                // The frame middle is black, so the solved board shows picture pixel (405, 305).
                // The press at (600, 500) is the press anywhere that shows "More".
                if (solved == 1) {
                    stage = Solved;
                    EXPECT_EQ(count_sounds("magic.wav"), 1);
                    EXPECT_EQ(rt::back_pixel(405, 305), picture_pixel(405, 305, 40));
                    rtt::push_click(600, 500);
                    break;
                }
                // Select the first misplaced place, then the place that holds its tile.
                int k = 1;
                while (boxes[k].n == k) ++k;
                // selected holds a place number, and j is the place holding the tile that belongs
                // at place k. The exchange brings that tile home, so each pair of presses puts at
                // least one more tile home and the loop ends. The +50 keeps the press inside the
                // place.
                if (selected == 0) {
                    rtt::push_click(boxes[k].x + 50, boxes[k].y + 50);
                } else {
                    int j = 1;
                    while (boxes[j].n != selected) ++j;
                    rtt::push_click(boxes[j].x + 50, boxes[j].y + 50);
                }
                break;
            }
            case Solved:
                EXPECT_EQ(button_active("more"), 1);
                stage = Offered;
                // Presses the middle of the button named "more" in the button list.
                for (const button_type& b : button_list)
                    if (b.name == "more") rtt::push_click((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
                break;
            case Offered:
                // Frames that still show "More" active are the pressed look, so the test waits
                // past them.
                if (button_active("more") == 1) break;  // the pressed look
                EXPECT_EQ(picture_name, "");            // the chooser's grid
                stage = Rechoosing;
                rtt::push_click(400, 100);  // the second thumbnail
                break;
            // The name is already b.png on the chooser's "please wait" frame. The next frame
            // checks the freshly dealt level 1 board and ends with Escape.
            case Rechoosing:  // the chooser's "please wait"
                stage = Loading;
                EXPECT_EQ(picture_name, "b.png");
                break;
            case Loading:
                stage = Again;
                EXPECT_EQ(picture_name, "b.png");
                EXPECT_EQ(solved, 0);
                EXPECT_EQ(count_home(), 0);
                EXPECT_EQ(level, 1);
                rtt::push_key(rt::kKeyEscape);
                break;
            case Again: break;
        }
    };
    // Escape ends swap_main with 0. Exactly one chime over the whole session means the second
    // picture was never solved.
    EXPECT_EQ(h.run(swap_main), 0);
    EXPECT_EQ(stage, Again);
    EXPECT_EQ(rtt::window_title(), "Swap");
    EXPECT_EQ(version, "1.9");
    EXPECT_EQ(count_sounds("magic.wav"), 1);
}

// A close request on frame 3 ends swap_main with 0, during the first picture's play.
TEST(SwapProgram, WindowCloseEndsTheProgram) {
    rtt::Harness h;
    copy_program_data(h);
    write_frame(h);
    write_picture(h, "a.png", 40);
    h.on_frame = [](int frame) {
        if (frame == 3) rtt::push_close();
    };
    EXPECT_EQ(h.run(swap_main), 0);
}

// ---------------------------------------------------------------------------------------------
// Missing and broken pictures

namespace {

using suite_test::FileCase;

// Each FileCase names a path in the set-up data and, optionally, the bytes to put there and the
// notice text expected.
class SwapFiles : public suite_test::FileCaseTest {};

}  // namespace

// Writes the usual data, then runs swap_main under the file case and expects it to end through a
// fatal notice.
TEST_P(SwapFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(
        GetParam(),
        [](rtt::Harness& h) {
            copy_program_data(h);
            write_frame(h);
            write_picture(h, "a.png", 40);
        },
        swap_main);
}

// Frame and NoPicture name one file, and NoPictureFolder names the whole pictures folder.
// BrokenPicture writes a PNG signature followed by text, so the file is cut short. Only the two
// picture-missing cases give a notice text.
INSTANTIATE_TEST_SUITE_P(
    Table, SwapFiles,
    ::testing::Values(
        FileCase{.name = "Frame", .path = "images/swap/frame.png"},
        FileCase{.name = "NoPicture", .path = "images/swap/pictures/a.png", .notice = "Unable to find a picture"},
        FileCase{.name = "NoPictureFolder", .path = "images/swap/pictures", .notice = "Unable to find a picture"},
        FileCase{.name = "BrokenPicture", .path = "images/swap/pictures/a.png",
                 .bytes = "\x89PNG\r\n\x1a\n truncated"}),
    suite_test::file_case_name);

// ---------------------------------------------------------------------------------------------
// The default data set

TEST(SwapData, PicturesFillTheScreenWithoutHolesAndTheFrameOpensInTheMiddle) {
    // Checks the shipped data, not fixture files.
    rtt::Harness h;
    h.copy_data("images/swap");
    h.run([] {
        const std::vector<std::string> names = {"farm.png", "jungle.png", "party.png", "sea.png", "space.png"};
        for (const std::string& name : names) {
            const rt::ImageRef img = rt::load_image("images/swap/pictures/" + name, rt::kMasked);
            ASSERT_TRUE(img) << name;
            EXPECT_EQ(rt::image_width(img), 800) << name;
            EXPECT_EQ(rt::image_height(img), 600) << name;
            int holes = 0;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x)
                    if (rt::image_pixel(img, x, y) >> 24 == 0) ++holes;
            EXPECT_EQ(holes, 0) << name;
        }
        const rt::ImageRef frame = rt::load_image("images/swap/frame.png", rt::kMasked);
        ASSERT_TRUE(frame);
        // The frame's middle loads transparent, while points on its border at x = 10 and y = 10
        // stay opaque.
        EXPECT_EQ(rt::image_pixel(frame, 400, 300) >> 24, 0u);
        EXPECT_EQ(rt::image_pixel(frame, 100, 100) >> 24, 0u);
        EXPECT_EQ(rt::image_pixel(frame, 400, 10) >> 24, 0xFFu);
        EXPECT_EQ(rt::image_pixel(frame, 10, 300) >> 24, 0xFFu);
    });
}
