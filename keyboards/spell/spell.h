// The spelling keyboard: an on-screen keyboard of the digits, the letters A to Z and the word keys
// Yes, No, Clear, Space and Backspace, with the text typed so far below it in large type. The key
// C shows a rainbow under the text from which the text's colour is picked; F switches between
// full screen and a window; M centres the text. The first command-line argument is the starting
// text, shown centred.
#pragma once

#include <string>

#include "rt.h"

// The program: start-up, then the event loop.
void spell_main();

namespace spell {

extern rt::FontRef font72;            // "fonts/Tahoma.ttf" at 72: the text
extern rt::PixmapRef rainbow_pixmap;  // "images/spell/rainbow.png": the colours that are picked
extern rt::ImageRef img_rainbow;      // the same picture, drawn
extern int colour_mode;  // 1 while the rainbow is shown
extern int keys_x;       // centre x of the first key of the upper rows; the text's left x at start
extern int keys_y;       // top y of the digit row
extern int key_step;     // distance between letter keys; digit keys stand key_step - 10 apart
extern int row_step;     // distance from one row of keys to the next
extern std::string text;
extern int text_x;  // left x of the text; -1 centres it at the next draw
extern int text_r, text_g, text_b;

// The area in which a colour is picked, and where the rainbow is drawn (one row lower).
constexpr int kPickX1 = 50, kPickY1 = 520, kPickX2 = 749, kPickY2 = 589;
constexpr int kRainbowX = 50, kRainbowY = 521;

// Every global above at its initial value, as spell_main starts.
void reset_spell_state();
// Start-up: font72, the rainbow, and the starting text from the command line.
void load_spell_font();
void load_rainbow();
void take_starting_text();
// The wait message and the 41 keys.
void spell_setup();

// The whole frame but the pointer image.
void draw_spell();

// Takes the text colour from the rainbow under the pointer (only where the picture has a pixel).
void pick_colour();

// Event handlers of the loop.
void spell_key(int key);
// What a left press on the named key does ("" when no key was hit).
void spell_button(const std::string& name);
void spell_mouse_down(int button);
void spell_event(const rt::Event& event);

}  // namespace spell
