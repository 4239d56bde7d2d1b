// The sums keypad: one sum of two whole numbers in large type, an on-screen keypad of the ten
// digits, Backspace and Next, and the answer typed so far below the sum. An answer of as many
// digits as the result is judged at once: a tick and the magic sound, or a cross and the beep.
// Subtraction, multiplication and division are switched on with keys; the arrow keys raise and
// lower the largest number drawn.
#pragma once

#include <string>

#include "rt.h"

// The program: start-up, then the event loop.
void sums_main();

namespace sums {

// The largest top number: every product and quotient of numbers up to it fits a 32-bit int.
constexpr int kTopLimit = 46340;

extern rt::FontRef font144;   // "fonts/Tahoma.ttf" at 144: the sum and the answer
extern rt::ImageRef img_tick;   // "images/sums/tick.png": a right answer
extern rt::ImageRef img_cross;  // "images/sums/cross.png": a wrong answer
extern int keys_x;    // centre x of the first digit key
extern int keys_y;    // top y of the digit row
extern int key_step;  // digit keys stand key_step - 10 apart
extern int row_step;  // from the digit row to the row of Backspace and Next
extern int top;       // the largest number drawn; never below 2
extern int minus_on;
extern int times_on;
extern int divide_on;
extern int num_a;  // the first number as shown (a division's dividend)
extern int num_b;  // the second number as shown (a division's divisor)
extern std::string op;  // "+", "-", "x" or "/"
extern int result;      // the right answer, never negative
extern int result_len;  // its number of decimal digits
extern std::string answer;  // the digits typed so far
extern int mark;            // 0 none, 1 tick, 2 cross
extern int answer_right;    // x just right of the drawn answer

// Every global above at its initial value, as sums_main starts.
void reset_sums_state();
// Start-up: font144 and the key list.
void load_sums_font();
void set_sums_help_lines();
// The tick and the cross, the wait message and the twelve keys.
void sums_setup();
// A new sum of the switched-on operations; clears the answer and the mark.
void new_sum();

// The whole frame but the pointer image.
void draw_sums();

// Judges the answer: the magic sound and the tick, or the beep and the cross.
void check_answer();
std::string on_off(int flag);
// The status line of the S key.
std::string status_text();

// Event handlers of the loop.
void sums_key(int key);
// What a left press on the named key does ("" when no key was hit).
void sums_button(const std::string& name);
void sums_mouse_down(int button);
void sums_event(const rt::Event& event);

}  // namespace sums
