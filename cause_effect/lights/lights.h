// The crossing lights: a picture of a pair of crossing lights with the buttons "OFF" and "ON".
// While the lights are on the two lamps light in turn, left and right, every half second, and the
// warning sound plays in a loop; "OFF" darkens both lamps and pauses the sound, "ON" starts them
// again.
#pragma once

#include <string>

#include "rt.h"

// The program: start-up, then the event loop.
void lights_main();

namespace lights {

extern int lights_on;         // 1 while the lamps flash
extern std::string side;      // the lamp drawn lit: "left" or "right"
extern int flash_time;        // millisecond clock at the last lamp change (or the last start)
extern int flash_period;      // milliseconds between lamp changes
extern rt::SoundRef snd_crossing;   // "sounds/crossing.wav", looping
extern rt::Channel chan_crossing;   // not valid until the lights are first switched on
extern rt::ImageRef img_lights_off;    // both lamps dark
extern rt::ImageRef img_lights_left;   // the left lamp lit, masked, drawn over the dark picture
extern rt::ImageRef img_lights_right;  // the right lamp lit
extern int lights_x, lights_y;         // top-left of the lamp pictures on the screen
extern int lights_w;                   // width of the dark picture

// Every global above at its initial value, as lights_main starts.
void reset_lights_state();
// Start-up: the warning sound and the three lamp pictures; a missing one ends the program
// through the fatal notice.
void load_lights_data();
// Places the picture and makes the two buttons.
void lights_setup();
// One frame but the pointer image; swaps the lit lamp once its time is up.
void draw_lights();
// Starts the cycle again with the left lamp and starts or resumes the sound while on; pauses the
// sound while off.
void update_sound_and_cycle();

// Event handlers of the loop.
void lights_key(int key);
void lights_mouse_down(int button);
void lights_event(const rt::Event& event);

}  // namespace lights
