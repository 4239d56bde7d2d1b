/*
 * Shows one scene and, while the pointer is over one of four regions, that region's overlay on top
 * of it. glide_setup loads the scene and the overlays and copies their places from overlay_places.
 * Each mouse move sets hover through region_at. The loop then redraws the scene, the overlay, the
 * message and the pointer once per event. hover indexes the overlay arrays, so it has to stay
 * between 0 and kRegions.
 */
#include "glide.h"

#include <string>

#include "framework.h"

namespace glide {

rt::ImageRef img_bgd;
std::array<rt::ImageRef, kRegions + 1> overlay_imgs;
std::array<int, kRegions + 1> overlay_x;
std::array<int, kRegions + 1> overlay_y;
int hover;

void reset_glide_state() {
    img_bgd = nullptr;
    overlay_imgs = {};
    overlay_x = {};
    overlay_y = {};
    hover = 0;
}

// Where the overlays go: x, y of overlay 1, then 2, 3 and 4.
static constexpr int overlay_places[2 * kRegions] = {19, 20, 547, 11, 16, 258, 476, 276};

}  // namespace glide

using namespace glide;

// ---------------------------------------------------------------------------------------------
// Start-up

void glide_main() {
    reset_glide_state();
    init_imports();
    set_title_and_version("Glide", "1.4");
    load_message_font();
    set_graphics_or_window();
    load_pointer();
    start_timer();
    // The pointer starts at the centre. hover stays 0 until the first MouseMove arrives.
    rt::move_mouse(400, 300);
    glide_setup();
    for (;;) {
        draw_glide();
        draw_pointer();
        rt::flip();
        glide_event(rt::wait_event());
    }
}

namespace glide {

static rt::ImageRef load_glide_picture(const std::string& path) {
    rt::ImageRef img = rt::load_image(path, 0);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void glide_setup() {
    img_bgd = load_glide_picture("images/glide/bgd.png");
    for (int i = 1; i <= kRegions; ++i) {
        overlay_imgs[i] = load_glide_picture("images/glide/" + std::to_string(i) + ".png");
        // Pair i - 1 of overlay_places gives overlay i its place. For i = 2, entries 2 and 3 give
        // (547, 11).
        overlay_x[i] = overlay_places[2 * (i - 1)];
        overlay_y[i] = overlay_places[2 * (i - 1) + 1];
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_glide() {
    // A scene smaller than the screen stands on black, not on the trail of earlier frames.
    if (rt::image_width(img_bgd) < rt::graphics_width() ||
        rt::image_height(img_bgd) < rt::graphics_height()) {
        rt::set_cls_color(0, 0, 0);
        rt::cls();
    }
    rt::draw_image(img_bgd, 0, 0);
    // hover 0 draws no overlay; slot 0 of overlay_imgs is never loaded.
    if (hover != 0) rt::draw_image(overlay_imgs[hover], overlay_x[hover], overlay_y[hover]);
    if (!message.empty()) show_message(message, 0);
}

// ---------------------------------------------------------------------------------------------
// Regions

static bool in_circle(int x, int y, int cx, int cy, int r) {
    // The differences are held in long long, so squaring them cannot overflow int.
    const long long dx = x - cx;
    const long long dy = y - cy;
    // Strict less-than means a point exactly r from the centre lies outside.
    return dx * dx + dy * dy < (long long)r * r;
}

int region_at(int x, int y) {
    int region = 0;
    // Each matching test replaces region, so a point inside two shapes gets the one tested later.
    // For example, (119, 122) is the centre of circle 1: dx and dy are 0, so the result is 1.
    if (point_in(x, y, 553, 13, 771, 231)) region = 2;
    if (point_in(x, y, 16, 258, 348, 590)) region = 3;
    if (in_circle(x, y, 119, 122, 101)) region = 1;
    if (in_circle(x, y, 628, 429, 152)) region = 4;
    return region;
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void glide_key(int key) {
    // Any key clears the message box before shared_key handles the key.
    message = "";
    shared_key(key, false);
}

void glide_mouse_move() {
    message = "";
    // hover is worked out again on every move, so leaving all regions sets it back to 0.
    hover = region_at(rt::mouse_x(), rt::mouse_y());
}

void glide_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: glide_key(event.data); break;
        case rt::EventType::MouseMove: glide_mouse_move(); break;
        default: break;
    }
}

}  // namespace glide
