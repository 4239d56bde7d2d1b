#include "kaleidoscope.h"

#include <algorithm>
#include <cstdint>

#include "chooser.h"
#include "framework.h"

namespace kaleido {

std::string picture_name;
rt::ImageRef img_picture;
rt::ImageRef img_mask;
rt::ImageRef img_ring;
int tile_size;
int tile_half;
int kaleido_on;
int angle;
int last_tick;

void reset_kaleidoscope_state() {
    picture_name = "";
    img_picture = nullptr;
    img_mask = nullptr;
    img_ring = nullptr;
    tile_size = 0;
    tile_half = 0;
    kaleido_on = 0;
    angle = 0;
    last_tick = 0;
}

}  // namespace kaleido

using namespace kaleido;

// ---------------------------------------------------------------------------------------------
// Start-up

void kaleidoscope_main() {
    kaleidoscope_start_up();
    for (;;) kaleidoscope_pass();
}

namespace kaleido {

void kaleidoscope_start_up() {
    reset_kaleidoscope_state();
    init_imports();
    set_title_and_version("Kaleidoscope", "1.6");
    set_graphics_or_window();
    load_pointer();
    seed_random();
    load_message_font();
    start_timer();
    help_lines = {"N - New picture"};
    kaleidoscope_choose_picture();
    load_mask_and_ring();
    load_picture();
}

void kaleidoscope_choose_picture() { choose_picture(kaleidoscope_chooser, picture_name); }

// ---------------------------------------------------------------------------------------------
// Set-up

namespace {

rt::ImageRef load_needed(const std::string& path) {
    rt::ImageRef img = rt::load_image(path);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

}  // namespace

void load_mask_and_ring() {
    img_mask = load_needed(kMaskFile);
    img_ring = load_needed(kRingFile);
    rt::mid_handle_image(img_ring);
    tile_size = rt::image_width(img_mask);
    tile_half = tile_size / 2;
    // The pointer keeps tile_size pixels from every edge, so a wider mask would leave it no room
    // and the cut square would lie partly off the screen.
    const int widest = std::min(rt::graphics_width(), rt::graphics_height()) / 2;
    if (tile_size > widest) {
        fatal_message(std::string(kMaskFile) + " is wider than " + std::to_string(widest) +
                      " pixels");
    }
}

void load_picture() {
    img_picture = load_needed(kFolder + picture_name);
    rt::mid_handle_image(img_picture);
    kaleido_on = 0;
    help_on = 0;
    last_tick = rt::millisecs();
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

// One of the eight copies of the tile round the pointer: its transform, and its centre as a
// multiple of the tile's side (0 or 1) less half the side from the pointer.
struct copy_type {
    double rotation;
    double scale_x;
    double scale_y;
    int right;  // 1: the square right of the pointer
    int below;  // 1: the square below the pointer
};

// Each square round the pointer gets two copies, the tile's corner next to the pointer at the
// pointer in every one: the eight symmetries of a square about that corner.
constexpr copy_type copies[8] = {
    {0, 1, 1, 0, 0},   {0, -1, 1, 1, 0},   {0, 1, -1, 0, 1},  {0, -1, -1, 1, 1},
    {90, 1, 1, 1, 0},  {90, -1, 1, 1, 1},  {-90, 1, 1, 0, 1}, {-90, -1, 1, 0, 0},
};

void draw_pattern(int mx, int my) {
    const int cx = rt::graphics_width() / 2;
    const int cy = rt::graphics_height() / 2;
    const int s = tile_size;
    const int h = tile_half;

    rt::set_rotation(angle);
    rt::draw_image(img_picture, cx, cy);
    rt::set_rotation(0);
    rt::draw_image(img_mask, mx - s, my - s);

    // The square just above and left of the pointer; pure white in it is transparent.
    const rt::PixmapRef square = rt::grab_pixmap(mx - s, my - s, s, s);
    rt::set_mask_color(255, 255, 255);
    const rt::ImageRef tile = rt::image_from_pixmap(square);
    rt::set_mask_color(0, 0, 0);
    rt::mid_handle_image(tile);

    rt::set_cls_color(0, 0, 0);
    rt::cls();
    for (const copy_type& c : copies) {
        rt::set_transform(c.rotation, c.scale_x, c.scale_y);
        rt::draw_image(tile, mx + c.right * s - h, my + c.below * s - h);
    }
    rt::set_transform(0, 1, 1);

    const rt::Blend blend = rt::get_blend();
    rt::set_blend(rt::Blend::Alpha);
    rt::draw_image(img_ring, mx, my);
    rt::set_blend(blend);
}

}  // namespace

void draw_kaleidoscope() {
    // Black shows round a picture smaller than the screen and through its black pixels.
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::draw_image(img_picture, rt::graphics_width() / 2, rt::graphics_height() / 2);
    keep_pointer_in_range();
    if (kaleido_on == 1) draw_pattern(rt::mouse_x(), rt::mouse_y());
    step_angle();
    draw_boxes();
}

void keep_pointer_in_range() {
    const int s = tile_size;
    const int w = rt::graphics_width();
    const int h = rt::graphics_height();
    int mx = rt::mouse_x();
    int my = rt::mouse_y();
    if (mx < s) {
        rt::move_mouse(s, my);
        mx = s;
    }
    if (my < s) {
        rt::move_mouse(mx, s);
        my = s;
    }
    if (mx > w - s) {
        rt::move_mouse(w - s, my);
        mx = w - s;
    }
    if (my > h - s) {
        rt::move_mouse(mx, h - s);
        my = h - s;
    }
}

void step_angle() {
    const int now = rt::millisecs();
    const int64_t since = int64_t(now) - last_tick;
    // A clock that went back (it wraps after weeks) steps at once rather than never again.
    if (since > kStepMs || since < 0) {
        angle = (angle + 1) % 360;
        last_tick = now;
    }
}

// ---------------------------------------------------------------------------------------------
// The loop

void kaleidoscope_pass() {
    draw_kaleidoscope();
    if (kaleido_on == 0) draw_pointer();
    rt::flip();
    kaleidoscope_event(rt::wait_event());
    end_if_close_requested();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void kaleidoscope_key(int key) {
    message = "";
    if (shared_key(key, true)) return;
    if (key == 'N') pick_new_picture(picture_name, kaleidoscope_choose_picture, load_picture);
}

void kaleidoscope_mouse_down(int button) {
    message = "";
    if (button != 1) return;
    kaleido_on = kaleido_on == 1 ? 0 : 1;
    angle = 0;
}

void kaleidoscope_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: kaleidoscope_key(event.data); break;
        case rt::EventType::MouseDown: kaleidoscope_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace kaleido
