// The quiz engine shared by the category quiz and the set quiz: a round of twelve pictures and
// their twelve answers, matched by clicking, with the bouncing-picture finale for a perfect round.
// Each program supplies its column of the settings record, its menu and its own presses
// (quiz_program_type); the start-up and the quiz screen's loop are the engine's.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework.h"
#include "rt.h"

// ---------------------------------------------------------------------------------------------
// Settings: what differs between the two programs

struct quiz_settings_type {
    std::string set_folder;                 // holds the set folders, "bgd.jpg" and "head.png"
    std::vector<std::string> small_font_sets;  // sets whose answers are drawn in font18
    int title_case_title = 0;               // 1: the title is the set name in title case
    int categories_button = 0;              // 1: "categories" shown when a round is over,
                                            //    hidden by reshuffle
};

extern const quiz_settings_type category_quiz_settings;  // the category quiz ("quiz")
extern const quiz_settings_type set_quiz_settings;       // the set quiz ("duet")

// The settings in force; the category quiz's until use_settings is called.
const quiz_settings_type& quiz_settings();
void use_settings(const quiz_settings_type& s);

// ---------------------------------------------------------------------------------------------
// Round state (arrays of 13 slots counted from 1; slot 0 is unused)

constexpr int n_pics = 12;

extern std::string category;          // the set chosen in the menu; "" while the menu runs
extern std::string loaded_category;   // the set whose pictures and answers are loaded
extern std::array<rt::ImageRef, 13> pics;
extern std::array<std::string, 13> answers;
extern std::array<int, 13> pic_order;  // picture shown at step s
extern std::array<int, 13> ans_order;  // answer shown in list slot i
extern std::array<int, 13> pic_done;   // 1 once picture k is answered this round
extern int current;                    // step on show, 1..12; 0 once the round is over
extern int wrong_pick;                 // list slot with the red frame; 0 for none
extern int answered;
extern int clicks;
extern int finale_shown;
extern rt::ImageRef img_bgd;           // set_folder + "bgd.jpg"
extern rt::ImageRef img_head;          // set_folder + "head.png", centred handle
extern rt::FontRef font18, font22, font44;

// The settings and every global above at their initial values, as the program's main starts.
void reset_quiz_state();

// Layout
constexpr int pic_x = 300, pic_y = 233;
constexpr int list_x = 602, list_y = 2;
constexpr int list_step = 50;
constexpr int box_w = 190, box_h = 45;

// ---------------------------------------------------------------------------------------------
// Loading and fonts

// Loads a picture (or ends through the fatal notice "Can't find " + path).
rt::ImageRef load_needed_image(const std::string& path, int flags);
// font18 (with want18), font22 and font44 from "fonts/Tahoma.ttf".
void load_quiz_fonts(bool want18);
// img_bgd and img_head (centred handle) from the set folder.
void load_backdrop();

// ---------------------------------------------------------------------------------------------
// The round

void load_set();
void reshuffle();
void shuffle_orders();
void quiz_click();
void next_picture();
// The quiz screen (the programs' draw_quiz and draw_duet).
void draw_quiz_screen();

// The hit rectangle of list slot i (1..12): left, top, right, bottom, all included.
struct slot_rect_type {
    int x1, y1, x2, y2;
};
slot_rect_type slot_rect(int i);
// The font that answers are drawn in for the set in category.
rt::FontRef answer_font();
// The title at the bottom of the screen.
std::string quiz_title();

// ---------------------------------------------------------------------------------------------
// The menu of both programs

// Runs the menu over the buttons that the caller has shown: the background, the heading picture
// centred on (400, head_y) in alpha blend, the active buttons and the pointer, until a pressed
// button other than "exit" names the set, which becomes category. Escape, "exit" and a
// window-close request end the program; nothing else does anything.
void run_menu(int head_y);
// One event of the menu.
void menu_event(const rt::Event& ev);

// ---------------------------------------------------------------------------------------------
// The main and the quiz screen's loop of both programs

// What a program puts round the engine.
struct quiz_program_type {
    const char* title;
    const char* version;
    const quiz_settings_type* settings;
    bool font18;             // also loads font18
    void (*setup)();         // loads the menu's pictures and makes the buttons
    void (*choose)();        // the menu: returns with the chosen set in category
    void (*draw)();          // the quiz screen
    void (*left_press)();    // a left press on the quiz screen
    void (*right_press)();   // a right press on the quiz screen; nullptr: nothing more
};

// The standard start-up with the program's title, version, settings and fonts, the key list of
// both programs and the "please wait" screen; then the program's set-up, its menu, the chosen set
// and the loop of the quiz screen. Does not return.
[[noreturn]] void run_quiz_program(const quiz_program_type& program);
// One event of the quiz screen: a window-close request ends the program; a key press or a mouse
// press clears message and goes to quiz_key or to the program's press handling.
void quiz_event(const rt::Event& ev);
// The keys of both programs: the shared keys with the key list, Enter (next picture while a round
// is in play), F (the finale), N (the menu) and R (a new round).
void quiz_key(int key);
// The program's menu, then the chosen set (load_set).
void choose_and_load();

// ---------------------------------------------------------------------------------------------
// The bouncing-picture finale

void replay_finale();
void show_finale(const std::string& prefix, int n);
int bounce_image(const rt::ImageRef& img);

// One flight of a picture: its top-left corner, horizontal step, vertical speed and the lowest y
// before a bounce.
struct flight_type {
    int x = 0, y = 0;
    int dx = 0;
    float vy = 0.0f;
    int floor = 0;
};
// Draws the start of a flight (side, then height) for a picture of w x h on the current screen.
flight_type start_flight(int w, int h);
// One frame of a flight without its wait: draws the picture into both buffers while on screen,
// moves it and bounces it (playing the bounce sound). Returns 1 once the picture has left the
// screen.
int flight_step(flight_type& f, const rt::ImageRef& img);
