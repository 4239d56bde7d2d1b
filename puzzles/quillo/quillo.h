// The letters jigsaw "Tavi AL": a twelve-piece jigsaw solved by naming letters. The pieces are
// labelled A to L; each missing piece shows as a faint ghost at its home, a tray of letters runs
// down one side, and one piece, the target, waits beside the board. Clicking the target's letter
// (or its ghost) flies it home; a wrong letter turns red until the target is placed. When all
// twelve are home a praise phrase flashes letter by letter and "another go" is offered. A
// left-handed layout mirrors the board, the tray and the target spot.
//
// Files: quillo_program.cpp (start-up, the chooser, the loop and its keys), quillo_board.cpp
// (layout, rounds, drawing, clicks, the flight and the finale), quillo_praise.cpp (the praise
// flash).
#pragma once

#include <string>

#include "rt.h"

// ---------------------------------------------------------------------------------------------
// Records and state

struct piece_type {
    rt::ImageRef img;  // masked, handle at its centre
    int x = 0;         // home centre on the screen; the current centre while it flies
    int y = 0;
    int done = 0;      // 1 once placed
    int lx = 0;        // centre of its tray letter
    int ly = 0;
};

inline constexpr int kPieceCount = 12;
inline constexpr int kBoardW = 512;
inline constexpr int kBoardH = 384;
inline constexpr const char* kPictureFolder = "images/tavi_AL";

extern piece_type pieces[kPieceCount + 1];  // counted from 1; piece k has letter 64 + k
extern int target;          // the piece to place now; 0 when all are placed
extern int placed;
extern std::string wrong_letters;
extern int letters_on;
extern int left_handed;
extern int board_x, board_y;
extern int target_x, target_y;
extern int tray_x;
extern int hit_dx, hit_dy;
extern rt::Color clear_colour;
extern std::string picture_name;
extern std::string picture_path;
extern rt::ImageRef img_template;
extern rt::ImageRef img_white;
extern rt::FontRef font48;

// The letter of piece k ("A" for 1 to "L" for 12).
std::string piece_letter(int k);

// ---------------------------------------------------------------------------------------------
// Start-up, the chooser and the loop (quillo_program.cpp)

void quillo_main();
// Everything before the loop: start-up, the first choice, the layout, the button, the first round.
void letters_start_up();
// One pass of the loop: draw, show, one event and the close check.
void letters_pass();
void letters_key(int key);
void letters_mouse_down(int button);

void letters_choose_picture();
void letters_pick_new_picture();

// ---------------------------------------------------------------------------------------------
// The board (quillo_board.cpp)

// Every global above at its initial value, as the start-up begins.
void reset_letters_state();
void layout_board();
void new_round();
void letters_load_piece_images();
void next_target();
void draw_letters_jigsaw();
void letters_click();
void fly_home(int i);
void draw_piece_shadowed(int i, int x, int y);
int mouse_on_piece(int i);
void finale();

// Waits until more than ms milliseconds have passed since t0 (or the clock reads less than t0),
// a millisecond at a time.
void wait_past(int t0, int ms);

// ---------------------------------------------------------------------------------------------
// The praise flash (quillo_praise.cpp)

inline constexpr const char* kPraiseFont = "fonts/courbi.ttf";
inline constexpr int kFlashFrames = 7;
// Flash frame k (1 to 7).
std::string flash_frame_path(int k);
// The phrase of number n (0 to 3).
std::string praise_phrase(int n);

void praise(int x, int y, int size);
void flash_text(const std::string& text, int x, int y, int size, int r, int g, int b);
int flash_letter(const std::string& letter, int x, int y);
