// Program shell: the start routine, the graphics mode and its window fallback, the full-screen
// switch, the graphics information, the interruption test, the framework globals, the standard
// start-up steps and what the standard event loop of every program shares.
#include <cstdint>
#include <string>

#include "framework.h"

#ifndef SUITE_WEB_ADDRESS
#define SUITE_WEB_ADDRESS "www.example.org"
#endif

// ---------------------------------------------------------------------------------------------
// Globals

int desktop_hertz;
std::string version;
std::string message;
std::string caption;
int help_on;
std::vector<std::string> help_lines;
rt::ImageRef img_pointer;
rt::FontRef message_font;
rt::TimerRef timer;
int full_screen;

// The initial values, set by init_imports at the start of every run.
void reset_shell() {
    desktop_hertz = 0;
    version = "1.0";
    message = "";
    caption = "";
    help_on = 0;
    help_lines.clear();
    img_pointer = nullptr;
    message_font = nullptr;
    timer = nullptr;
    full_screen = 1;
}

// ---------------------------------------------------------------------------------------------
// Start routine

// Once a run of the program: the layer counts its starts (one in a program, one a run in tests),
// and each start finds the framework's globals at their initial values.
void init_imports() {
    static int started = 0;
    rt::init();
    if (started == rt::init_count()) return;
    started = rt::init_count();
    reset_shell();
    reset_buttons();
    reset_sounds();
    set_fatal_handler(nullptr);
    desktop_hertz = rt::desktop_hertz();
}

// ---------------------------------------------------------------------------------------------
// Graphics mode

namespace {

// The first listed mode of that size and depth at the given rate (any rate when hertz is 0).
bool mode_listed(int width, int height, int depth, int hertz) {
    for (const rt::GraphicsMode& m : rt::graphics_modes()) {
        if (m.width == width && m.height == height && m.depth == depth &&
            (hertz == 0 || m.hertz == hertz)) {
            return true;
        }
    }
    return false;
}

void open_window() { rt::open_graphics(800, 600, 0, 60); }

}  // namespace

// A listed mode that the display then refuses to open counts as no mode: the caller falls back to
// the window rather than drawing into nothing.
int set_graphics(int width, int height) {
    if (desktop_hertz != 0) {
        if (mode_listed(width, height, 32, desktop_hertz)) {
            return rt::open_graphics(width, height, 32, desktop_hertz) ? 1 : 0;
        }
        if (mode_listed(width, height, 16, desktop_hertz)) {
            return rt::open_graphics(width, height, 16, desktop_hertz) ? 1 : 0;
        }
        return 0;
    }
    if (mode_listed(width, height, 16, 0)) {
        return rt::open_graphics(width, height, 16, 60) ? 1 : 0;
    }
    return 0;
}

void toggle_full_screen() {
    if (full_screen != 0) {
        rt::close_graphics();
        open_window();
        full_screen = 0;
        return;
    }
    if (set_graphics(800, 600) == 1) {
        full_screen = 1;
    } else if (!rt::graphics_open()) {
        open_window();  // a refused mode may have closed the window on the way
    }
}

void graphics_info() {
    message = "width:" + std::to_string(rt::graphics_width()) +
              " height:" + std::to_string(rt::graphics_height()) +
              " depth:" + std::to_string(rt::graphics_depth()) +
              " freq:" + std::to_string(rt::graphics_hertz());
}

int interrupted() {
    if (rt::mouse_down(1) || rt::key_down(rt::kKeyEscape) || rt::mouse_down(2)) {
        while (rt::poll_event().type != rt::EventType::None) {
        }
        return 1;
    }
    return 0;
}

std::string about_text() {
    return rt::app_title() + " " + version + " from " + SUITE_WEB_ADDRESS;
}

// ---------------------------------------------------------------------------------------------
// Standard start-up steps

void set_title_and_version(const std::string& title, const std::string& ver) {
    rt::set_app_title(title);
    version = ver;
}

void load_message_font() {
    message_font = rt::load_font("fonts/Tahoma.ttf", 24, true);
    if (!message_font) fatal_message("Can't find fonts/Tahoma.ttf");
}

void set_graphics_or_window(int width, int height) {
    if (set_graphics(width, height) == 0) {
        open_window();
        full_screen = 0;
    }
}

void load_pointer() {
    img_pointer = rt::load_image("images/pointer.bmp");
    if (!img_pointer) fatal_message("Can't find images/pointer.bmp");
    rt::hide_mouse();
}

void seed_random() { rt::seed_rnd(static_cast<uint32_t>(rt::millisecs())); }

void start_timer() { timer = rt::create_timer(50); }

void show_wait(const std::string& text, int r, int g, int b) {
    rt::set_cls_color(r, g, b);
    rt::cls();
    show_message(text, 0);
    rt::flip();
}

// ---------------------------------------------------------------------------------------------
// What the loops share

void draw_boxes() {
    if (!message.empty()) {
        help_on = 0;
        show_message("", 0);
    } else if (help_on != 0) {
        show_lines(help_lines);
    }
}

void draw_pointer() {
    if (img_pointer) rt::draw_image(img_pointer, rt::mouse_x(), rt::mouse_y());
}

bool shared_key(int key, bool has_key_list) {
    switch (key) {
        case rt::kKeyEscape: rt::end_program(0);
        case 'X': message = about_text(); return true;
        case rt::kKeyF12: graphics_info(); return true;
        case rt::kKeyF1:
        case 'H':
            if (!has_key_list) return false;
            help_on = help_on == 0 ? 1 : 0;
            return true;
        default: return false;
    }
}

void end_if_close_requested() {
    if (rt::app_terminate()) rt::end_program(0);
}
