// The activity framework compiled into every program: start-up and graphics mode, the shared keys
// and the message rule of the loop, the message, key-list and caption boxes, the fatal notice,
// small drawing routines, on-screen buttons, the shared sounds and string utilities.
#pragma once

#include <string>
#include <vector>

#include "rt.h"

// ---------------------------------------------------------------------------------------------
// Shell: globals

extern int desktop_hertz;                     // read once by init_imports; 0 when unknown
extern std::string version;                   // "1.0" until the main sets it
extern std::string message;                   // text of the message box; "" = none
extern std::string caption;                   // text of the caption box
extern int help_on;                           // 1 while the key list is shown
extern std::vector<std::string> help_lines;   // the program's key list
extern rt::ImageRef img_pointer;              // "images/pointer.bmp"
extern rt::FontRef message_font;              // "fonts/Tahoma.ttf" at 24 pixels
extern rt::TimerRef timer;                    // the 50 Hz timer
extern int full_screen;                       // spelling program: 1 in full screen, 0 in the window

// ---------------------------------------------------------------------------------------------
// Shell: routines

// The start routine: starts the layer, sets every framework global to its initial value and
// reads desktop_hertz; returns at once when it has run before in this run of the program.
void init_imports();
// What init_imports sets back, one routine for the globals of each part of the framework.
void reset_shell();
void reset_buttons();
void reset_sounds();  // the eight sounds: each is loaded again at its first use
int set_graphics(int width, int height);
void toggle_full_screen();
void graphics_info();
int interrupted();

// The window title, a space, version, " from " and the maker's web address.
std::string about_text();

// Standard start-up steps, for each main to call in its own order.
void set_title_and_version(const std::string& title, const std::string& ver);
void load_message_font();               // ends through the fatal notice when the font is missing
void set_graphics_or_window(int width = 800, int height = 600);  // set_graphics, else the window
void load_pointer();                    // img_pointer, then hides the system pointer
void seed_random();                     // from the millisecond clock
void start_timer();                     // the 50 Hz timer
// Sets the clear colour, clears, shows text in the message box (centred) and shows the frame.
void show_wait(const std::string& text, int r = 0, int g = 0, int b = 0);

// The loop's message rule: the message box when message is not "" (which turns help_on off),
// else the key list when help_on is set.
void draw_boxes();
// img_pointer with its top-left at the mouse position.
void draw_pointer();
// The shared keys, after the caller has cleared message: Escape ends the program, X shows the
// about text, F12 the graphics information, and (with has_key_list) F1 and H toggle help_on.
// Returns true when the key was one of these.
bool shared_key(int key, bool has_key_list);
// Ends the program (exit code 0) when a window-close request is pending; asking clears it.
void end_if_close_requested();

// ---------------------------------------------------------------------------------------------
// Boxes and small drawing routines

void show_message(const std::string& text, int y);
void show_lines(const std::vector<std::string>& lines);
void show_caption();
// Black screen, text + " - press any key", waits for a key, ends the program with exit code 1.
// The text also goes to standard error. A program with a notice of its own (the picture jigsaw)
// installs it with set_fatal_handler; fatal_message then hands the text to it.
[[noreturn]] void fatal_message(const std::string& text);
using fatal_handler_type = void (*)(const std::string& text);  // must not return
void set_fatal_handler(fatal_handler_type handler);
void draw_centred_text(const std::string& text, int x, int y, int centre_x, int centre_y);
void draw_shadow_text(const std::string& text, int x, int y, int centre_x, int centre_y,
                      int shadow);
int mouse_in(int x1, int y1, int x2, int y2);
// The same inclusive test for a given point.
int point_in(int px, int py, int x1, int y1, int x2, int y2);
void draw_box(int x, int y, int w, int h);
void draw_frame(int x, int y, int w, int h, int t);
void draw_outer_frame(int x, int y, int w, int h, int t);

// ---------------------------------------------------------------------------------------------
// Buttons

struct button_type {
    std::string name;
    std::string label;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    rt::ImageRef img_up;
    float fw = 0.0f;
    float fh = 0.0f;
    int active = 0;
};

// Every button in creation order. Buttons are never removed; do not keep pointers into it.
extern std::vector<button_type> button_list;
extern rt::FontRef button_font, button50_font, button30_font;
extern rt::ImageRef img_button, img_button_right;
extern rt::ImageRef img_button50, img_button50_right;
extern rt::ImageRef img_button30, img_button30_right;
extern rt::ImageRef screen_copy;

// Loads the 70-pixel font and pictures, and with all_sizes the 50- and 30-pixel ones too, and
// creates screen_copy. Ends through the fatal notice when a file is missing.
void load_buttons(bool all_sizes);

int make_button(const std::string& name, const std::string& label, int x, int y, int active,
                int centred);
int make_button50(const std::string& name, const std::string& label, int x, int y, int active,
                  int centred);
int make_button30(const std::string& name, const std::string& label, int x, int y, int active,
                  int centred);
void draw_buttons();
void set_buttons(const std::string& names, int flag);
void set_all_buttons(int flag);
int button_active(const std::string& name);
std::string get_clicked_button();
// As get_clicked_button, without the pointer on the pressed look (the crossing lights).
std::string get_clicked_button_without_pointer();

// ---------------------------------------------------------------------------------------------
// Sounds and utilities

void play_click();
void play_chimes();
void play_beep();
void play_magic();
void play_bounce();
void play_ping();
void play_fail();
void play_glass();

int parse_number(const std::string& text);
std::string capitalise(const std::string& text, int keep);
std::string title_case(const std::string& text, int keep);
