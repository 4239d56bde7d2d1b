/*
 * Runs a slideshow of full-screen pictures. click_main resets the globals, shows picture 1, reads
 * the captions, then loops forever: it waits for an event, redraws with draw_click and only then
 * passes the event to click_event. A left click goes through next_picture. It loads the next
 * picture into next_img, cross-fades it over cur_img and then makes it cur_img. Wrapping past the
 * last picture sets caption_mode to 2, so draw_click adds the caption.
 */
#include "click.h"

#include "framework.h"

namespace click {

std::array<std::string, n_pics + 1> captions;
int pic_index;
int caption_mode;
rt::ImageRef cur_img;
rt::ImageRef next_img;

void reset_click_state() {
    captions = {};
    pic_index = 1;
    caption_mode = 1;
    cur_img = nullptr;
    next_img = nullptr;
}

}  // namespace click

using namespace click;

// ---------------------------------------------------------------------------------------------
// Start-up

void click_main() {
    reset_click_state();
    init_imports();
    set_title_and_version("Click", "1.5");
    load_message_font();
    set_graphics_or_window();
    rt::hide_mouse();
    // Picture 1 is already shown when load_captions runs, so a missing caption file ends the
    // program after that first frame.
    cur_img = load_click_picture(1);
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::draw_image(cur_img, 0, 0);
    rt::flip();
    load_captions();
    // Wait first, then draw: each event is answered by one redraw of the state before it.
    for (;;) {
        const rt::Event event = rt::wait_event();
        draw_click();
        rt::flip();
        click_event(event);
    }
}

namespace click {

rt::ImageRef load_click_picture(int n) {
    const std::string path = pic_prefix + std::to_string(n) + pic_ext;
    rt::ImageRef img = rt::load_image(path, 0);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

void load_captions() {
    auto file = rt::TextFile::open("text/click.txt");
    if (!file) fatal_message("Can't find text/click.txt");
    for (int n = 1; n <= n_pics; ++n) captions[n] = file->read_line();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void cross_fade(const rt::ImageRef& a, const rt::ImageRef& b, float pct) {
    // The clamp keeps alpha between 0.01 and 1.0. The first step of next_picture passes 0, which
    // becomes 1, so b starts at alpha 0.01.
    if (pct < 1) pct = 1;
    if (pct > 100) pct = 100;
    rt::set_color(255, 255, 255);
    // Solid first, so a fully covers the back buffer before b is blended over it.
    rt::set_blend(rt::Blend::Solid);
    rt::draw_image(a, 0, 0);
    rt::set_blend(rt::Blend::Alpha);
    rt::set_alpha(pct / 100.0);
    rt::draw_image(b, 0, 0);
}

void draw_click() {
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    rt::draw_image(cur_img, 0, 0);
    rt::set_color(255, 255, 255);
    if (!message.empty()) show_message(message, 0);
    if (caption_mode == 2) {
        // The caption for pic_index is put in caption just before show_caption runs. In mode 1
        // neither happens.
        caption = captions[pic_index];
        show_caption();
    }
}

void next_picture() {
    ++pic_index;
    // After picture 15, pic_index becomes 16 and goes back to 1. caption_mode becomes 2 and only
    // reset_click_state sets it to 1 again.
    if (pic_index > n_pics) {
        pic_index = 1;
        caption_mode = 2;
    }
    next_img = load_click_picture(pic_index);
    // k runs from 0 to 100, so there are 101 flips about 10 ms apart. For at least about a second,
    // no events are handled.
    for (int k = 0; k <= 100; ++k) {
        cross_fade(cur_img, next_img, float(k));
        rt::flip();
        rt::delay(10);
    }
    // The new picture becomes current only after the fade, so draw_click shows it from the next
    // event on.
    cur_img = next_img;
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void click_key(int key) {
    message = "";
    shared_key(key, false);
}

void click_mouse_down(int button) {
    message = "";
    // Any button clears the message, but only button 1 advances the picture.
    if (button == 1) next_picture();
}

void click_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: click_key(event.data); break;
        case rt::EventType::MouseDown: click_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace click
