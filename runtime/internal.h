// Shared state between the files of the run-time layer. Not for use outside runtime/.
#pragma once

#include <SDL.h>

#include <functional>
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
SDL_Surface* back_buffer();     // ARGB8888, graphics size; nullptr while closed. Drawing so far
                                // is flushed into it first.
SDL_Renderer* renderer();       // software renderer on back_buffer()
// Closes the screen and sets the drawing state (font and mask colour included) back to its
// initial values.
void shutdown_graphics();
// The harness's fresh start: the display as the driver reports it and no window title.
void reset_graphics();
// The window lost what it showed (exposed, shown again, resized): send the last frame again.
void show_again();
// What flip has sent to the window since the layer started.
struct SentFrames {
    int updates = 0;        // window updates
    int rects = 0;          // rectangles in them
    long long pixels = 0;   // pixels in them
};
const SentFrames& sent_frames();
// Injected display (headless): when has_injected_modes(), graphics_modes() and desktop_hertz()
// answer from these.
bool has_injected_modes();
void inject_modes(const std::vector<GraphicsMode>& modes);
void inject_desktop_hertz(int hertz);

// program.cpp, events.cpp
// Called by flip() after the frame is shown: records it and calls the harness's frame callback.
void frame_shown();
// Takes pending SDL events into the layer's own queue and the held and hit states.
void pump();
void shutdown_system();
// A sound was started (for the harness's record).
void sound_played(const std::string& path);

// program.cpp, events.cpp, clock.cpp, random.cpp, keys.cpp: the harness's way in (headless
// mode). Records survive shutdown_system until reset_system clears them.
void reset_system();
// Runs body with the given arguments as run_program does; enter_app_dir makes the executable's
// folder the current directory first. Shuts the layer down on the way out (also when an
// exception other than ProgramEnd leaves body, which is then thrown on).
int run_body(const std::vector<std::string>& args, const std::function<void()>& body,
             bool enter_app_dir);
// Called by frame_shown after counting the frame (nullptr: none).
void set_frame_hook(std::function<void()> hook);
int frame_count();
const std::vector<std::string>& sound_log();
// Input as if it came from the window: updates held and hit states and queues the event
// (KeyDown and MouseDown count as hits and leave the key or button up; AppTerminate also sets
// the close flag; MouseMove moves the mouse).
void inject_event(const Event& e);
void set_mouse_position(int x, int y);
void set_mouse_button_held(int button, bool held);
void set_key_held_state(int key, bool held);
int queued_events();
// The virtual clock (headless mode).
int clock_now();
void clock_advance(int ms);
void set_random_script(const std::vector<int>& values);
// The date and time that current_date and current_time report (month 1..12).
void set_wall_clock(int year, int month, int day, int hour, int minute, int second);
// The key code of an SDL key (0 when the layer has none for it).
int key_code(SDL_Keycode key);

// x11.cpp: what the layer asks of the X server itself (nothing where SDL's video is not X11).
// Around SDL's start: the layer's X error handler, set before SDL sets its own and again in front
// of it, lets pass the errors about a message to a window of ours that is gone.
void x11_starting();
void x11_started();
// Before SDL stops: errors from then on go past SDL's handler.
void x11_stopping();
// A window of ours was made, or is about to go.
void x11_window_made(SDL_Window* w);
// Its X id; 0 when it has none (not X11).
unsigned long x11_window_id(SDL_Window* w);
void x11_window_going(SDL_Window* w);
// Whether the keyboard holds the key down now: 1 yes, 0 no, -1 not known (no X11, or a key with
// no X key code). Headless runs: what the harness set.
int key_physically_down(SDL_Keycode key);
void set_harness_key_down(SDL_Keycode key, bool down);
void reset_harness_keys();

}  // namespace rt::detail
