// The picture jigsaw "Tavi 12": a jigsaw of up to twelve pieces for a 1024 by 768 screen. The
// pieces start on twelve places around a translucent board; one click picks a piece up, the next
// drops it, and a piece dropped close to its place beside a neighbour joins it. When all pieces
// are one group, music plays, the pieces glide home and the end buttons appear.
//
// Files: pendra_program.cpp (start-up, the loop and its keys), pendra_board.cpp (loading, the slots,
// drawing, the sparkles, the message box and the fatal notice), pendra_play.cpp (clicks, carrying
// and joining), pendra_celebrate.cpp (the celebration, the glide and the end buttons).
#pragma once

#include <list>
#include <string>
#include <vector>

#include "rt.h"

// ---------------------------------------------------------------------------------------------
// Records

struct piece_type {
    rt::ImageRef img;  // masked, handle at its centre
    int x0 = 0;        // home centre on the screen
    int y0 = 0;
    int x = 0;         // current centre
    int y = 0;
    int n = 0;         // neighbours: north, east, west, south; 0 when none
    int e = 0;
    int w = 0;
    int s = 0;
    int gp = 0;        // group id, 0 while loose
};

// A picture placed on the screen: the preview picture (by its centre) and the end buttons (by
// their top-left corner).
struct img_type {
    rt::ImageRef img;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int visible = 0;
    int carrying = 0;
    int dx = 0;
    int dy = 0;
};

struct sparkle_type {
    piece_type* p1 = nullptr;
    piece_type* p2 = nullptr;
    int i = 0;  // frames drawn so far
};

struct piece_anim_type {
    float x1 = 0, y1 = 0;  // current centre during the glide
    float x2 = 0, y2 = 0;  // home centre
    float dx = 0, dy = 0;  // step per frame
    int anim = 0;          // 1 while the piece still moves
};

// ---------------------------------------------------------------------------------------------
// Program state

inline constexpr int max_pieces = 12;
inline constexpr int kBoardLeft = 256;
inline constexpr int kBoardTop = 192;
inline constexpr int kBoardWidth = 512;
inline constexpr int kBoardHeight = 384;

struct slot_place {
    int x;
    int y;
};
// The centres on which the pieces start, slot 1 to slot 12 around the board (entry 0 unused).
inline constexpr slot_place slot_table[max_pieces + 1] = {
    {0, 0},     {364, 96},  {552, 96},  {740, 96},  {928, 126}, {126, 297}, {126, 489},
    {126, 682}, {330, 672}, {557, 672}, {776, 672}, {928, 334}, {928, 538},
};

// The exit picture's exit area, both corners included.
inline constexpr int kExitX1 = 525, kExitY1 = 334, kExitX2 = 603, kExitY2 = 384;

extern piece_type pieces[max_pieces + 1];  // counted from 1
extern int order[max_pieces + 1];          // draw order, the last drawn on top
extern int n_pieces, rows, cols;
extern int join_tolerance;
extern int drag_piece, grab_dx, grab_dy;
extern int group_count;
extern int won;
extern int exit_asked;
extern int sevens;
extern int big_screen;
extern rt::Color bg_colour;
extern std::string jigsaw_name;
extern std::string jigsaw_path;
extern int several_jigsaws;
extern img_type picture;
extern img_type btn_gold, btn_green, btn_blue;
extern rt::ImageRef img_white, img_exit, img_frame, img_sparkle;
extern std::list<sparkle_type> sparkles;
extern rt::FontRef font18;

extern piece_anim_type anims[max_pieces + 1];
extern int anim_steps;
extern rt::SoundRef music;
extern rt::Channel music_channel;
extern double music_volume;

// ---------------------------------------------------------------------------------------------
// Main routine, keys (pendra_program.cpp)

void pendra_main();
// The program's start-up up to the first puzzle (steps before the loop).
void jigsaw_start_up();
// One pass of the loop: draw, show, maybe celebrate, one event and what follows it.
void jigsaw_pass();
void jigsaw_key(int key);
void jigsaw_mouse_down(int button);
// After an event: the carried piece, group or preview picture follows the pointer; three 7s solve.
void jigsaw_after_event();

// The chooser and its reload routine.
void jigsaw_choose_picture();
void jigsaw_pick_new_picture();

// ---------------------------------------------------------------------------------------------
// Loading and drawing (pendra_board.cpp)

// Every global of the program at its initial value (the celebration's too), as the start-up
// begins.
void reset_jigsaw_state();
// Loads the puzzle of jigsaw_path, puts its pieces on the slots and resets the play state.
void load_jigsaw();
void jigsaw_load_piece_images();
void shuffle_order();
void place_on_slots();
int piece_index(int r, int c);
// (370 - n_pieces) / 7.
int tolerance_for(int pieces_in_puzzle);
void draw_jigsaw();
void draw_board();
void jigsaw_show_message(const std::string& text);
[[noreturn]] void jigsaw_fatal_message(const std::string& text);
// Makes the framework's fatal_message show its texts through this program's notice.
void install_jigsaw_notice();
int puzzle_solved();
void add_sparkle(piece_type& p1, piece_type& p2);
void draw_sparkles();
// The scale at which a sparkle is drawn in its frame i (1 to 40).
double sparkle_scale(int i);

// ---------------------------------------------------------------------------------------------
// Carrying and joining (pendra_play.cpp)

void jigsaw_click();
int jigsaw_mouse_on_piece(int i);
int jigsaw_piece_under_mouse();
void bring_piece_to_front(int p);
void bring_group_to_front(int p);
void join_on_drop();
int pieces_fit(int a, int b);
void move_group(int g, int ref);

// ---------------------------------------------------------------------------------------------
// Completion (pendra_celebrate.cpp)

// The celebration's globals at their initial values.
void reset_celebration_state();
// Whether the loop celebrates now: solved, the last sparkle run out, not yet celebrated.
bool celebration_due();
// The loop's celebration step: celebrate, then the end buttons.
void run_celebration();
void celebrate();
void solve_puzzle();
void tween_pieces_home();
// One frame of the glide; returns whether any piece still moved at its start.
bool glide_step();
void place_all_home();
void stop_music();
void setup_end_buttons();
