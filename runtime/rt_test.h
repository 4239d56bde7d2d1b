// Headless harness for tests: SDL's dummy video and audio drivers, a virtual clock, scripted input,
// an injectable display, a scripted random source and a record of sounds and frames.
//
// Typical use:
//   rt::test::Harness h;                       // headless, virtual clock, fixture folder as cwd
//   h.on_frame = [&](int n) { ... look at rt::back_pixel / program state, queue input ... };
//   int code = h.run([] { my_program_main(); });   // returns the exit code where the program ends
//
// The clock only moves when the program sleeps, waits or the harness advances it: delay(ms) and a
// blocking wait advance it at once (a wait with an empty queue jumps to the next timer tick). A
// wait with an empty queue and no timer running, or more frames than frame_limit, fails the test
// (throws HarnessError out of run()).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "harness_error.h"
#include "rt.h"

namespace rt::test {

class Harness {
public:
    // Shuts down whatever an earlier run left, switches the layer to headless mode (dummy
    // drivers, virtual clock) with no input, records, scripts or injected display, and makes a
    // fresh empty folder under the system's temporary folder the current directory.
    Harness();
    ~Harness();  // shuts the layer down, drops its scripts and records; removes the fixture folder

    // Runs body like run_program and returns its exit code.
    int run(const std::function<void()>& body, const std::vector<std::string>& args = {});

    // Called after every shown frame with the frame's number (1, 2, ...).
    std::function<void(int frame)> on_frame;
    int frame_limit = 5000;

    // The fixture folder (the current directory), with a trailing '/'.
    const std::string& dir() const;
    // Writes a file (folders made as needed) below the fixture folder.
    void write_file(const std::string& rel_path, const std::string& bytes);
    // Copies a file or a whole folder of the built default data set (build/bin/...) into the
    // fixture folder under the same relative path, e.g. copy_data("fonts/Tahoma.ttf").
    void copy_data(const std::string& rel_path);
    // The folder of the built default data set, with a trailing '/'.
    static std::string data_dir();
};

// Display as the layer will report it (defaults: the dummy driver's own list and a rate of 0).
void set_display_modes(const std::vector<GraphicsMode>& modes);
void set_desktop_hertz(int hertz);

// Scripted input. Queued events reach the program in order; each also updates the held and hit
// states as a real press would (a queued key press counts as a hit and leaves the key up).
void push_key(int key);
void push_mouse_down(int button);         // at the current mouse position
void push_click(int x, int y, int button = 1);  // moves the mouse there, then presses
void push_mouse_move(int x, int y);
void push_close();                        // a window-close request (event and flag)
void set_mouse(int x, int y);             // moves without an event
void set_mouse_held(int button, bool held);
void set_key_held(int key, bool held);
int pending_events();

// Input through the window's own event path, as SDL delivers it: key names as SDL spells them
// ("F1", "Left", "Keypad 5", "A"), SDL's button numbers (1 left, 2 middle, 3 right). The layer
// takes them in at its next look at the window, like real input. repeat marks an auto-repeat.
void push_window_key(const std::string& sdl_name, bool down = true, bool repeat = false);
void push_window_button(int sdl_button, int x, int y, bool down = true);
void push_window_motion(int x, int y);
void push_window_close();
// The window system asks for the window's contents again (it was covered and is seen again).
void push_window_exposed();
// The window loses the keyboard (it goes, or another window takes the focus): SDL lets go of the
// keys pressed through push_window_key and not let go, then tells of the lost focus.
void push_window_keyboard_lost();
// The keyboard itself, as the window system reports it: whether it holds the key down now (SDL's
// key names; every key is up unless set).
void set_keyboard_key(const std::string& sdl_name, bool down);

// Virtual clock. Reading the clock over and over with nothing shown or waited for in between
// (a busy wait) moves it on by 1 ms a read after the first.
int now();
void advance(int ms);

// Random numbers: while a script is set, rnd() returns its values in turn and then falls back to
// the generator. A scripted value outside the asked range fails the test: rnd() throws
// HarnessError naming the value and the call, e.g. "scripted random value 7 outside rnd(1, 6)".
void script_random(const std::vector<int>& values);

// The wall clock that current_date and current_time read (month 1..12), while this Harness lives.
void set_date_time(int year, int month, int day, int hour, int minute, int second);

// Records.
const std::vector<std::string>& sounds_played();  // the path of each sound, per play
int frames_shown();
std::string window_title();
// The whole back buffer as 0xAARRGGBB, row-major, graphics_width() a row.
std::vector<uint32_t> back_buffer();
// Writes the back buffer as a PNG (for looking at a failing test).
bool save_back_buffer(const std::string& path);

// What the frames shown so far have sent to the window: updates, their rectangles and pixels.
struct SentToWindow {
    int updates = 0;
    int rects = 0;
    long long pixels = 0;
};
SentToWindow sent_to_window();
// What the window shows, as 0xAARRGGBB (alpha always 0xFF), row-major.
std::vector<uint32_t> window_pixels();
// The window system gives the window another size (the picture is then stretched over it). SDL
// makes the window a new surface; the layer hears of it as a real window would tell it.
void resize_window(int w, int h);
// The screen pixels that drawing has been run for so far: a frame run whole counts the screen,
// a frame run only where it changed counts those parts.
long long pixels_composed();
// What the scaled and turned pictures kept for later frames hold, in bytes.
size_t kept_sample_bytes();
// The drawing calls held for this frame and the last one, and those there is room for.
struct DrawingList {
    size_t calls = 0;
    size_t room = 0;
};
DrawingList drawing_list();

// Real runs on an X server (not headless), for tests that need one.
// The X id of the window shown now; 0 when none is shown or the video is not X11.
unsigned long x11_window();
// Sends the X window a message on a connection of its own, as SDL wakes a window, and waits for
// the server's answer: an error it gives is handled as every X error of the program is.
void x11_send_message(unsigned long window);
// Asks the server, on a connection of its own, to show the X window (a request that is no
// message), and waits for its answer.
void x11_map_window(unsigned long window);

}  // namespace rt::test
