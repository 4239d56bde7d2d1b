/*
 * Shows a crossing-lights picture with ON and OFF buttons. While the lights are on, the left or
 * right lamp picture is drawn over the dark one, the side swaps every flash_period ms and the
 * crossing sound plays. lights_main loads the pictures and the sound and places the buttons
 * relative to the centred picture. It then loops: draw, show, wait for an event, handle it.
 * lights_mouse_down sets lights_on from the clicked button. update_sound_and_cycle then restarts
 * the flashing and starts, resumes or pauses the single crossing channel.
 */
#include "lights.h"

#include "framework.h"

namespace lights {

int lights_on;
std::string side;
int flash_time;
int flash_period;
rt::SoundRef snd_crossing;
rt::Channel chan_crossing;
rt::ImageRef img_lights_off;
rt::ImageRef img_lights_left;
rt::ImageRef img_lights_right;
int lights_x;
int lights_y;
int lights_w;

void reset_lights_state() {
    lights_on = 0;
    side = "";
    flash_time = 0;
    // The swap interval, in milliseconds.
    flash_period = 500;
    snd_crossing = nullptr;
    chan_crossing = rt::Channel{};
    img_lights_off = nullptr;
    img_lights_left = nullptr;
    img_lights_right = nullptr;
    lights_x = 0;
    lights_y = 0;
    lights_w = 0;
}

}  // namespace lights

using namespace lights;

// ---------------------------------------------------------------------------------------------
// Start-up

void lights_main() {
    reset_lights_state();
    init_imports();
    set_title_and_version("Lights", "1.4");
    set_graphics_or_window();
    load_pointer();
    load_message_font();
    load_buttons(false);
    start_timer();
    load_lights_data();
    lights_setup();
    for (;;) {
        draw_lights();
        draw_pointer();
        rt::flip();
        lights_event(rt::wait_event());
    }
}

namespace lights {

static rt::ImageRef load_lights_picture(const std::string& path, int flags) {
    rt::ImageRef img = rt::load_image(path, flags);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

void load_lights_data() {
    snd_crossing = rt::load_sound("sounds/crossing.wav", true);
    if (!snd_crossing) fatal_message("Can't find sounds/crossing.wav");
    img_lights_off = load_lights_picture("images/lights/lights_off.png", 0);
    // The lamp layers are drawn over the dark picture, so they use rt::kDefaultFlags while the
    // base uses 0.
    img_lights_left = load_lights_picture("images/lights/lights_left.png", rt::kDefaultFlags);
    img_lights_right = load_lights_picture("images/lights/lights_right.png", rt::kDefaultFlags);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void lights_setup() {
    lights_w = rt::image_width(img_lights_off);
    // Centred on an 800-pixel-wide screen: a picture 500 wide gives lights_x = 150.
    lights_x = (800 - lights_w) / 2;
    lights_y = 50;
    make_button("off", "OFF", lights_x + 50, 450, 1, 0);
    // The ON button sits 137 px in from the picture's right edge. With lights_w 500 and lights_x
    // 150, it is at x 513.
    make_button("on", "ON", lights_x + lights_w - 137, 450, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_lights() {
    rt::set_cls_color(127, 255, 224);
    rt::cls();
    rt::draw_image(img_lights_off, lights_x, lights_y);
    if (lights_on == 1) {
        // Any side other than "left" draws the right lamp.
        rt::draw_image(side == "left" ? img_lights_left : img_lights_right, lights_x, lights_y);
        const int now = rt::millisecs();
        // The swap is checked only when a frame is drawn. With a period of 500, a frame at 1300 ms
        // after a swap at 700 flips the side once and sets flash_time to 1300. Missed periods are
        // not made up.
        if (now - flash_time > flash_period) {
            side = side == "left" ? "right" : "left";
            flash_time = now;
        }
    }
    draw_buttons();
    draw_boxes();
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void update_sound_and_cycle() {
    if (lights_on == 1) {
        // Every run while on restarts the cycle at the left lamp, even if the lights were already
        // on.
        flash_time = rt::millisecs();
        side = "left";
        // Only one channel is ever started. Later ONs resume it, so the sound carries on from
        // where it was paused.
        if (!chan_crossing.valid()) {
            chan_crossing = rt::play_sound(snd_crossing);
        } else {
            rt::resume_channel(chan_crossing);
        }
    } else if (chan_crossing.valid()) {
        // OFF pauses the channel rather than stopping it.
        rt::pause_channel(chan_crossing);
    }
}

void lights_key(int key) {
    message = "";
    shared_key(key, false);
}

void lights_mouse_down(int button) {
    message = "";
    if (button != 1) return;
    // A click on anything else leaves lights_on as it is, but update_sound_and_cycle still runs.
    // If the lights are on, the cycle restarts at left and the channel is resumed.
    const std::string name = get_clicked_button_without_pointer();
    if (name == "on") {
        lights_on = 1;
    } else if (name == "off") {
        lights_on = 0;
    }
    update_sound_and_cycle();
}

void lights_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: lights_key(event.data); break;
        case rt::EventType::MouseDown: lights_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace lights
