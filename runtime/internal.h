// Shared state between the files of the run-time layer. Not for use outside runtime/.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "rt.h"

namespace rt::detail {

// Headless mode (tests): dummy drivers, virtual clock, scripted input. Set by the harness
// before init().
bool headless();
void set_headless(bool on);

// graphics.cpp
SDL_Window* window();           // nullptr while no graphics mode is open
SDL_Surface* back_buffer();     // ARGB8888, graphics size; nullptr while closed
SDL_Renderer* renderer();       // software renderer on back_buffer()
void shutdown_graphics();
// Injected display (headless): when has_injected_modes(), graphics_modes() and desktop_hertz()
// answer from these.
bool has_injected_modes();
void inject_modes(const std::vector<GraphicsMode>& modes);
void inject_desktop_hertz(int hertz);

// system.cpp / harness.cpp
// Called by flip() after the frame is shown: records it and calls the harness's frame callback.
void frame_shown();
// Takes pending SDL events into the layer's own queue and the held and hit states.
void pump();
void shutdown_system();
// A sound was started (for the harness's record).
void sound_played(const std::string& path);

}  // namespace rt::detail
