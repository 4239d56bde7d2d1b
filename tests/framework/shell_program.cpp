/*
 * Runs a minimal framework program for the tests. shell_main does the standard start-up in a fixed
 * order, runs the test's optional setup hook, then loops forever: it draws a frame and hands each
 * waited-for event to shell_event. The loop never returns, so a run ends only through calls such
 * as rt::end_program. Script fills the harness's per-frame callback with one step per frame.
 * FrameworkTest copies the data files that the start-up and the sound functions load.
 */
#include "shell_program.h"

#include <cstdlib>

namespace shell {

std::function<void()> setup;
std::vector<std::string> clicks;

void shell_main() {
    // clicks is a global that outlives a run in the same process, so each run starts it empty.
    clicks.clear();
    init_imports();
    set_title_and_version("Shell", "1.5");
    load_message_font();
    load_buttons(true);
    set_graphics_or_window();
    load_pointer();
    seed_random();
    start_timer();
    help_lines = {"F1 - this list", "X - about", "Escape - exit"};
    // The hook runs after the whole start-up, so it can rely on the window, fonts, button images
    // and timer already being there.
    if (setup) setup();
    for (;;) {
        rt::cls();
        draw_buttons();
        draw_boxes();
        draw_pointer();
        rt::flip();
        shell_event(rt::wait_event());
    }
}

void shell_event(const rt::Event& event) {
    switch (event.type) {
        // No break follows this case, so it relies on end_program not returning; otherwise control
        // would fall into the KeyDown case.
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown:
            message = "";
            shared_key(event.data, true);
            break;
        case rt::EventType::MouseDown:
            message = "";
            // Only press data 1 records a button name, and the name may be empty when no button
            // lies under the pointer.
            if (event.data == 1) clicks.push_back(get_clicked_button());
            break;
        default: break;
    }
}

void Script::attach(rt::test::Harness& h) {
    h.on_frame = [this](int n) {
        // Frame n runs steps[n - 1], and the frame after the last step pushes Escape. For example,
        // with two steps, frames 1 and 2 run steps 0 and 1, frame 3 sends Escape, and any later
        // frame does nothing.
        if (n <= static_cast<int>(steps.size())) {
            steps[n - 1]();
        } else if (n == static_cast<int>(steps.size()) + 1) {
            rt::test::push_key(rt::kKeyEscape);
        }
    };
}

}  // namespace shell

void FrameworkTest::SetUp() {
    shell::setup = nullptr;  // a test that wants a set-up gives its own
    for (const char* file :
         {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png", "images/button_right.png",
          "images/button50.png", "images/button50_right.png", "images/button30.png",
          "images/button30_right.png", "sounds/click.wav", "sounds/chimes.wav", "sounds/beep.wav",
          "sounds/magic.wav", "sounds/bounce.wav", "sounds/ping.wav", "sounds/fail.wav",
          "sounds/glass.wav"}) {
        // The list holds the message font, the pointer, the three button sizes with their
        // right-hand images, and all eight shared sounds.
        h.copy_data(file);
    }
}

// Each part is checked on its own. With r 100 and tol 2, red values 98 to 102 pass.
bool near_colour(uint32_t p, int r, int g, int b, int tol) {
    return std::abs(red(p) - r) <= tol && std::abs(green(p) - g) <= tol &&
           std::abs(blue(p) - b) <= tol;
}
