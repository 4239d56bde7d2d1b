// The kaleidoscope: a chosen picture, and after a left click a pattern of eightfold symmetry round
// the pointer, cut from the picture as it turns slowly about the centre of the screen out of
// sight. Another left click shows the plain picture again; N opens the picture chooser.
#pragma once

#include <string>

#include "rt.h"

// The program: start-up, then the event loop.
void kaleidoscope_main();

namespace kaleido {

inline constexpr const char* kFolder = "images/kaleidoscope/";
inline constexpr const char* kMaskFile = "images/kaleidoscope/mask2.png";
inline constexpr const char* kRingFile = "images/kaleidoscope/ring.png";
// The angle steps one degree once more than this many milliseconds have passed.
inline constexpr int kStepMs = 50;

extern std::string picture_name;  // the chosen picture in kFolder
extern rt::ImageRef img_picture;  // the chosen picture, centre handle
extern rt::ImageRef img_mask;     // the cut, handle at its top-left corner
extern rt::ImageRef img_ring;     // the frame round the pattern, centre handle
extern int tile_size;             // S: the width of img_mask, the side of the cut square
extern int tile_half;             // S / 2
extern int kaleido_on;            // 1 while the pattern is shown, 0 for the plain picture
extern int angle;                 // the picture's turn in degrees, 0 to 359
extern int last_tick;             // the clock at the last step of angle

// Start-up and set-up
// Every global above at its initial value, as the start-up begins.
void reset_kaleidoscope_state();
void kaleidoscope_start_up();
void kaleidoscope_choose_picture();
// The mask and the ring; ends through the fatal notice when one is missing or the mask is too
// wide for the pointer to have room on the screen.
void load_mask_and_ring();
// The chosen picture, back to the plain view with the key list hidden.
void load_picture();

// The loop
// The frame but the pointer image: keeps the pointer in range and steps angle.
void draw_kaleidoscope();
// Moves the pointer back to at least tile_size pixels from every edge of the screen.
void keep_pointer_in_range();
void step_angle();
void kaleidoscope_pass();

// Handlers
void kaleidoscope_key(int key);
void kaleidoscope_mouse_down(int button);
void kaleidoscope_event(const rt::Event& event);

}  // namespace kaleido
