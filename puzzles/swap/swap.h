// The tile-swap puzzle "Swap": the chosen picture is cut into a grid of equal tiles (2 by 2 up to
// 5 by 4 at five levels) and dealt so that no tile is in its own place. A press selects a tile and
// a second press exchanges the two; a tile already home cannot be selected and beeps. When every
// tile is home the magic sound plays, and the next press offers "More", which opens the chooser.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rt.h"

// The program: start-up, then the event loop.
void swap_main();

namespace swap {

// One place of the grid. The place's own number is its index in boxes; it is home when n equals it.
struct box_type {
    int n = 0;  // the tile shown in the place, 1 to n_tiles
    int x = 0;  // the place's top-left corner on the screen
    int y = 0;
};

constexpr int kMaxTiles = 20;
constexpr int kLevels = 5;
struct level_size {
    int cols;
    int rows;
};
// Columns and rows of levels 1 to 5.
constexpr level_size level_table[kLevels] = {{2, 2}, {3, 2}, {3, 3}, {4, 3}, {5, 4}};

extern std::array<box_type, kMaxTiles + 1> boxes;     // slots 1 to 20; slot 0 stays empty
extern std::array<rt::ImageRef, kMaxTiles + 1> tiles;  // tile k belongs in place k
extern std::string picture_name;  // the file in "images/swap/pictures", set by the chooser
extern int level;
extern int cols, rows, n_tiles, tile_w, tile_h;
extern int selected;  // the selected place, 0 = none
extern int solved;    // 1 once the puzzle counts as solved
extern int frame_on;  // the frame picture is cut into the tiles
extern int lines_on;  // misplaced tiles get a red outline
extern const int outline_width;
extern rt::ImageRef img_frame;  // "images/swap/frame.png"

// The chooser and its reload routine (the N key and the "more" button).
void swap_choose_picture();
void swap_pick_new_picture();

// Every global above at its initial value, as swap_main starts.
void reset_swap_state();
// Start-up of the program's own data: the frame picture and the key list.
void swap_start_up();
// Makes the places and the hidden "more" button.
void swap_setup();
// Loads the picture, cuts the tiles for the level and frame_on, and deals them.
void build_level();
void more_pieces();
void fewer_pieces();
// Frame on or off; the arrangement is kept.
void toggle_frame();
// One frame of the puzzle, without the pointer.
void draw_swap();
// The place under the mouse, 0 when none.
int box_under_mouse();
// A left press on the board.
void swap_click();
void swap_boxes(int a, int b);
// Deals the tiles so that none is home.
void shuffle_tiles();
void solve_tiles();
int count_home();

// Event handlers of the loop.
void swap_key(int key);
void swap_mouse_down(int button);
void swap_event(const rt::Event& event);

}  // namespace swap
