/*
 * Cuts the chosen picture, with the frame picture over it when frame_on is 1, into a grid of tiles
 * by drawing it on the back buffer and grabbing rectangles. boxes records which tile each place
 * shows. Tiles are dealt so that none is home. A first press selects a place that is not home and
 * a second press exchanges the tile numbers of the two places. Level changes, the frame key and a
 * new picture all rebuild through build_level; the frame key saves and restores the arrangement
 * around it. swap_main runs start-up in a fixed order and then loops on draw, flip and one event.
 */
#include "swap.h"

#include <utility>

#include "chooser.h"
#include "framework.h"

namespace swap {

// Only slots 1 to n_tiles are used for the current level.
std::array<box_type, kMaxTiles + 1> boxes;
std::array<rt::ImageRef, kMaxTiles + 1> tiles;
std::string picture_name;
int level;
int cols, rows, n_tiles, tile_w, tile_h;
int selected;
int solved;
int frame_on;
int lines_on;
const int outline_width = 1;
rt::ImageRef img_frame;

// Level 1 is a 2 by 2 grid, and the frame and lines start on.
void reset_swap_state() {
    boxes.fill(box_type{});
    tiles.fill(nullptr);
    picture_name = "";
    level = 1;
    cols = rows = n_tiles = tile_w = tile_h = 0;
    selected = 0;
    solved = 0;
    frame_on = 1;
    lines_on = 1;
    img_frame = nullptr;
}

namespace {

constexpr const char* kPictureFolder = "images/swap/pictures/";
constexpr const char* kFramePicture = "images/swap/frame.png";

// A picture the puzzle cannot do without: the notice names it when it is missing or broken.
rt::ImageRef load_needed(const std::string& path) {
    rt::ImageRef img = rt::load_image(path);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

}  // namespace

}  // namespace swap

using namespace swap;

// ---------------------------------------------------------------------------------------------
// Start-up

void swap_main() {
    reset_swap_state();
    init_imports();
    set_title_and_version("Swap", "1.9");
    set_graphics_or_window();
    load_pointer();
    seed_random();
    load_message_font();
    load_buttons(false);
    start_timer();
    // The frame picture is loaded and the picture chosen before build_level, which draws both.
    swap_start_up();
    swap_choose_picture();
    swap_setup();
    build_level();
    for (;;) {
        draw_swap();
        draw_pointer();
        rt::flip();
        swap_event(rt::wait_event());
        end_if_close_requested();
    }
}

namespace swap {

void swap_start_up() {
    img_frame = load_needed(kFramePicture);
    help_lines = {"F - Frame on/off",       "L - Lines on/off", "N - New picture",
                  "R - Reshuffle",          "S - Solve",        "Up Arrow - more pieces",
                  "Down Arrow - fewer pieces"};
}

// ---------------------------------------------------------------------------------------------
// The chooser

void swap_choose_picture() { choose_picture(swap_chooser, picture_name); }

void swap_pick_new_picture() {
    reload_on_change(picture_name, [] { set_buttons("more", 0); }, swap_choose_picture, build_level);
}

// ---------------------------------------------------------------------------------------------
// Set-up and the levels

void swap_setup() {
    // This also clears places above n_tiles that the later level build never reaches.
    for (int k = 1; k <= kMaxTiles; ++k) boxes[k] = box_type{};
    make_button("more", "More", 400, 300, 0, 1);
}

void build_level() {
    // The folder name ends in a slash, so the file name can be appended directly.
    const rt::ImageRef picture = load_needed(kPictureFolder + picture_name);
    // Levels 1 to 5 use rows 0 to 4 of level_table.
    cols = level_table[level - 1].cols;
    rows = level_table[level - 1].rows;

    // The back buffer is only the canvas the tiles are cut from: nothing is shown.
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    // The scale is set to 1 so the grabbed rectangles match the picture's pixels.
    rt::set_scale(1, 1);
    rt::draw_image(picture, 0, 0);
    if (frame_on == 1) rt::draw_image(img_frame, 0, 0);

    n_tiles = cols * rows;
    // The sizes use integer division. With 3 columns, 800 / 3 gives 266, leaving two pixel columns
    // at the right with no place. At level 5 the tiles are 160 by 150.
    tile_w = 800 / cols;
    tile_h = 600 / rows;
    int k = 1;
    for (int r = 0; r < rows; ++r) {
        // Places are numbered row by row. With 3 columns, place 5 is at column 1, row 1, which is
        // (266, 200).
        for (int c = 0; c < cols; ++c, ++k) {
            tiles[k] = rt::create_image(tile_w, tile_h, 1);
            rt::grab_image(tiles[k], c * tile_w, r * tile_h);
            boxes[k] = box_type{k, c * tile_w, r * tile_h};
        }
    }
    // The board is dealt and the selection, the solved flag and the "more" button are cleared each
    // time the level is rebuilt.
    shuffle_tiles();
    selected = 0;
    solved = 0;
    set_buttons("more", 0);
}

void more_pieces() {
    if (level < kLevels) {
        ++level;
        build_level();
    } else {
        play_beep();
    }
}

void fewer_pieces() {
    if (level > 1) {
        --level;
        build_level();
    } else {
        play_beep();
    }
}

void toggle_frame() {
    // build_level deals the tiles afresh, so the arrangement is saved here and written back. The
    // level does not change, so n_tiles stays the same.
    std::array<int, kMaxTiles + 1> kept{};
    for (int k = 1; k <= n_tiles; ++k) kept[k] = boxes[k].n;
    frame_on = frame_on == 0 ? 1 : 0;
    build_level();
    for (int k = 1; k <= n_tiles; ++k) boxes[k].n = kept[k];
}

// ---------------------------------------------------------------------------------------------
// The tiles

void shuffle_tiles() {
    // Each round makes 100 random exchanges, and a equal to b changes nothing. Rounds repeat until
    // no tile is home. The R key starts them from the current arrangement rather than from the
    // solved one.
    do {
        for (int i = 0; i < 100; ++i) {
            const int a = rt::rnd(1, n_tiles);
            const int b = rt::rnd(1, n_tiles);
            swap_boxes(a, b);
        }
    } while (count_home() != 0);
}

int count_home() {
    int home = 0;
    for (int k = 1; k <= n_tiles; ++k)
        if (boxes[k].n == k) ++home;
    return home;
}

void solve_tiles() {
    for (int k = 1; k <= n_tiles; ++k) boxes[k].n = k;
}

// Only the tile numbers move, while each place keeps its position.
void swap_boxes(int a, int b) { std::swap(boxes[a].n, boxes[b].n); }

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_swap() {
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    for (int k = 1; k <= n_tiles; ++k) {
        const int n = boxes[k].n;
        // A place whose tile number is out of range, or whose tile is missing, is left black.
        if (n >= 1 && n <= n_tiles && tiles[n]) rt::draw_image(tiles[n], boxes[k].x, boxes[k].y);
    }
    if (lines_on == 1) {
        for (int k = 1; k <= n_tiles; ++k) {
            // Places that are home get no red outline.
            if (boxes[k].n == k) continue;
            rt::set_color(255, 0, 0);
            draw_frame(boxes[k].x, boxes[k].y, tile_w, tile_h, outline_width);
            rt::set_color(255, 255, 255);
        }
    }
    if (selected != 0) {
        rt::set_color(0, 255, 0);
        // The selected place is outlined in green, one pixel thicker than the red outlines.
        draw_frame(boxes[selected].x, boxes[selected].y, tile_w, tile_h, outline_width + 1);
        rt::set_color(255, 255, 255);
    }
    draw_buttons();
    draw_boxes();
}

// ---------------------------------------------------------------------------------------------
// Pressing tiles

int box_under_mouse() {
    for (int k = 1; k <= n_tiles; ++k) {
        // The places cover only cols * tile_w by rows * tile_h pixels, so a press outside that
        // area finds no place.
        if (mouse_in(boxes[k].x, boxes[k].y, boxes[k].x + tile_w, boxes[k].y + tile_h)) return k;
    }
    return 0;
}

void swap_click() {
    const int k = box_under_mouse();
    // A press in no place (the pixel columns right of three columns of tiles) beeps like a home
    // tile: nothing there can be moved.
    if (k == 0 || boxes[k].n == k) {
        play_beep();
        return;
    }
    // Pressing the selected place again exchanges it with itself and clears the selection.
    if (selected != 0) {
        swap_boxes(selected, k);
        selected = 0;
    } else {
        selected = k;
    }
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void swap_key(int key) {
    message = "";
    switch (key) {
        case 'F': toggle_frame(); break;
        case 'L': lines_on = lines_on == 0 ? 1 : 0; break;
        case 'N':
            help_on = 0;
            swap_pick_new_picture();
            break;
        case 'R':
            // The arrangement is reshuffled and solved is cleared, but the selection is left as it
            // was.
            shuffle_tiles();
            solved = 0;
            break;
        case 'S':
            // S marks the puzzle solved without the magic sound. The next left press then shows
            // "more".
            solve_tiles();
            solved = 1;
            break;
        case rt::kKeyUp: more_pieces(); break;
        case rt::kKeyDown: fewer_pieces(); break;
        default: shared_key(key, true); break;
    }
}

void swap_mouse_down(int button) {
    // Every press clicks, including presses with other buttons.
    play_click();
    message = "";
    if (button != 1) return;
    // While "more" is active, presses on the board are ignored. Only a press on "more" opens the
    // chooser.
    if (button_active("more") != 0) {
        if (get_clicked_button() == "more") swap_pick_new_picture();
        return;
    }
    if (solved == 1) {
        set_buttons("more", 1);
        return;
    }
    swap_click();
    // The solved flag makes the magic sound play only once per solve.
    if (count_home() == n_tiles && solved == 0) {
        solved = 1;
        play_magic();
    }
}

void swap_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: swap_key(event.data); break;
        case rt::EventType::MouseDown: swap_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace swap
