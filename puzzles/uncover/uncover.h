// The uncover puzzle "Uncover": a template over a coloured background; each left click on a part
// of the picture uncovers the piece lying there, which then shows through the template. When every
// piece is uncovered the final picture replaces the template. No buttons, no sounds.
#pragma once

#include <array>
#include <string>

#include "rt.h"

// The program: start-up, then the event loop.
void uncover_main();

namespace uncover {

// One piece of the picture.
struct piece_type {
    rt::ImageRef img;  // masked, handle at its centre
    int x = 0;         // the piece's centre on the screen
    int y = 0;
    int visible = 0;   // 1 once uncovered
};

constexpr int max_pieces = 48;

extern std::array<piece_type, max_pieces + 1> pieces;  // piece k in piece-list order, from 1
extern int n_pieces;
extern std::string picture_name;  // the folder in "images/uncover", set by the chooser
extern std::string picture_path;  // "images/uncover/" followed by picture_name
extern rt::ImageRef img_template;  // "template.png" of the folder, masked
extern rt::ImageRef img_final;     // "final.png" of the folder
extern rt::Color bg_colour;
extern rt::ImageRef img_white;     // "images/uncover/white.bmp", the one-pixel probe

// The chooser; the N key runs it again through pick_new_picture.
void uncover_choose_picture();

// Every global above at its initial value, as uncover_main starts.
void reset_uncover_state();
// Start-up of the program's own data: the probe.
void uncover_start_up();
// Loads the picture named by picture_name, every piece covered.
void load_uncover();
// One whole frame but the pointer image.
void draw_uncover();
// The first piece in piece-list order under the pointer; 0 for none.
int uncover_piece_under_mouse();
// 1 when the pointer lies on an opaque pixel of piece i.
int mouse_on_piece(int i);
// 1 when pieces 1 to n_pieces are all uncovered (also when there are none).
int all_uncovered();
// Covers every piece again and hides the key list.
void reset_pieces();

// Event handlers of the loop.
void uncover_key(int key);
void uncover_mouse_down(int button);
void uncover_event(const rt::Event& event);

}  // namespace uncover
