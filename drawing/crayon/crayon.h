// The colouring program: a rainbow palette, a column of up to fifteen remembered colours and an
// outline picture. A click on the palette or a remembered colour picks the current colour, a click
// in the picture floods the area under the pointer with it (not on the black outline). Two sets
// of ten pictures, changed with the button, the digits and T; S saves the coloured picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pix.h"
#include "rt.h"

// The program: start-up, then the event loop.
void crayon_main();

namespace crayon {

constexpr int kSwatches = 15;
constexpr uint32_t kStartColour = 0xFFFF00FF;   // opaque magenta
constexpr uint32_t kOutlineColour = 0xFF000000;  // opaque black

extern pix_type palette;       // "images/crayon/rainbow.bmp" at (0, 8)
extern pix_type picture;       // the outline picture being coloured
extern pix_type current_box;   // 125 by 50 at (0, 480), in current_colour
// Slots 1 to 15: box i is 38 by 38 at (131, 8 + 38 (i - 1)).
extern std::array<pix_type, kSwatches + 1> swatches;
extern int swatch_count;       // boxes 1 to swatch_count are in use
extern uint32_t current_colour;
extern uint32_t outline_colour;  // a click on a picture pixel of exactly this colour does nothing
extern int pattern_no;           // 0 to 9
extern std::string turtle_prefix;  // "t" (the turtle set) or ""

// Every global above, and the fill queue, at its initial value, as crayon_main starts.
void reset_crayon_state();
// Colours, the palette, the first picture, the boxes and the button.
void crayon_setup();
// Picture k (0 to 9) of the current set, centred right of the boxes, uncoloured.
void load_pattern(int k);
// The whole frame but the pointer image.
void draw_colouring();
// Adds current_colour to the history unless a box in use has it already.
void remember_colour();
// "crayon_07_Jun_2024_14_07_09.png" for a save on 7 June 2024 at 14:07:09.
std::string save_file_name(const std::string& date, const std::string& time);
// Writes the picture with its fills as a PNG beside the program; a file already there is left
// alone (the name gets "_2", "_3", ... instead). True when the picture was written.
bool save_picture();

// Event handlers of the loop.
void crayon_key(int key);
void crayon_mouse_down(int button);
void crayon_event(const rt::Event& event);

}  // namespace crayon
