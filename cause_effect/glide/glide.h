// The pointer-movement pictures: one scene with four regions; while the pointer is over a region,
// that region's picture is drawn over the scene, and it goes when the pointer leaves. Mouse
// buttons do nothing.
#pragma once

#include <array>

#include "rt.h"

// The program: start-up, then the event loop.
void glide_main();

namespace glide {

constexpr int kRegions = 4;

extern rt::ImageRef img_bgd;  // "images/glide/bgd.png"
// Slots 1 to 4: overlay i is "images/glide/" + i + ".png", drawn with its top-left at
// (overlay_x[i], overlay_y[i]). Slot 0 is not used.
extern std::array<rt::ImageRef, kRegions + 1> overlay_imgs;
extern std::array<int, kRegions + 1> overlay_x;
extern std::array<int, kRegions + 1> overlay_y;
extern int hover;  // the region under the pointer, 0 for none

// Every global above at its initial value, as glide_main starts.
void reset_glide_state();
// The scene, the four overlays (a missing one ends the program through the fatal notice) and
// their places.
void glide_setup();
// The frame but the pointer image.
void draw_glide();
// The region holding the point, 0 for none.
int region_at(int x, int y);

// Event handlers of the loop.
void glide_key(int key);
void glide_mouse_move();
void glide_event(const rt::Event& event);

}  // namespace glide
