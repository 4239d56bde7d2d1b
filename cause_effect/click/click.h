// The click-through pictures: fifteen full-screen pictures, one at a time; every left click fades
// the next one in over the current one, and after the fifteenth the first comes back. From then
// on each picture is shown with its caption from "text/click.txt". No pointer image, no sounds,
// no timer: the program draws only in answer to events.
#pragma once

#include <array>
#include <string>

#include "rt.h"

// The program: start-up, then the event loop.
void click_main();

namespace click {

inline const std::string pic_prefix = "images/click/";
inline const std::string pic_ext = ".png";
constexpr int n_pics = 15;

// Line n of "text/click.txt" in slot n (1 to n_pics); slot 0 is not used.
extern std::array<std::string, n_pics + 1> captions;
extern int pic_index;     // the picture on screen, 1 to n_pics
extern int caption_mode;  // 1: pictures only; 2 once the pictures have wrapped round: with captions
extern rt::ImageRef cur_img;   // the picture on screen
extern rt::ImageRef next_img;  // the picture being faded in

// Every global above at its initial value, as click_main starts.
void reset_click_state();
// Picture n, unmasked; a missing or broken one ends the program through the fatal notice.
rt::ImageRef load_click_picture(int n);
// Reads the first n_pics lines of "text/click.txt" into captions; lines past the end are "".
// A missing file ends the program through the fatal notice.
void load_captions();
// One step of a cross-fade from a to b: a solid, then b over it at alpha pct / 100, with pct
// limited to 1 to 100. The blend mode and alpha stay as set.
void cross_fade(const rt::ImageRef& a, const rt::ImageRef& b, float pct);
// The redraw that answers every event: the picture, the message box, the caption.
void draw_click();
// The next picture, faded in over 101 shown frames.
void next_picture();

// Event handlers of the loop.
void click_key(int key);
void click_mouse_down(int button);
void click_event(const rt::Event& event);

}  // namespace click
