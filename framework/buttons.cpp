// On-screen buttons: composed once from a body picture, a right-end picture and a label, then
// shown, hidden and hit-tested; a click plays the click sound and shows the pressed look.
#include <string>

#include "framework.h"

std::vector<button_type> button_list;
rt::FontRef button_font, button50_font, button30_font;
rt::ImageRef img_button, img_button_right;
rt::ImageRef img_button50, img_button50_right;
rt::ImageRef img_button30, img_button30_right;
// Created 800 by 600 by load_buttons; compose_button saves the screen into it and puts it back, so
// load_buttons must run before any button is made.
rt::ImageRef screen_copy;

void reset_buttons() {
    button_list.clear();
    button_font = button50_font = button30_font = nullptr;
    img_button = img_button_right = nullptr;
    img_button50 = img_button50_right = nullptr;
    img_button30 = img_button30_right = nullptr;
    screen_copy = nullptr;
}

namespace {

rt::FontRef load_button_font(int size) {
    rt::FontRef font = rt::load_font("fonts/Tahoma.ttf", size, true);
    if (!font) fatal_message("Can't find fonts/Tahoma.ttf");
    return font;
}

rt::ImageRef load_button_picture(const std::string& path) {
    rt::ImageRef img = rt::load_image(path);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

// What the three heights differ in.
struct button_size {
    // height is the button's height; pad is the space left and right of the label; label_y is the
    // top of the label text. The references bind to the globals themselves.
    int height;
    int pad;
    const rt::FontRef& font;
    const rt::ImageRef& body;
    const rt::ImageRef& right_end;
    int label_y;
};

int compose_button(const button_size& size, const std::string& name, const std::string& label,
                   int x, int y, int active, int centred) {
    // Each button is drawn at the screen's top-left corner and grabbed from there, so the whole
    // screen is saved first and restored at the end.
    rt::grab_image(screen_copy, 0, 0);
    const rt::Blend blend = rt::get_blend();
    const double alpha = rt::get_alpha();

    button_type button;
    button.name = name;
    button.label = label;
    button.x1 = x;
    button.y1 = y;
    button.active = active;

    rt::set_font(size.font);
    // For a label 100 pixels wide with pad 20, the button is 140 wide.
    const int w = rt::text_width(label) + 2 * size.pad;

    // Composed on black, so that what the body leaves uncovered stays transparent rather than
    // keeping a piece of whatever the screen showed.
    rt::set_blend(rt::Blend::Solid);
    rt::set_alpha(1.0);
    const rt::Color colour = rt::get_color();
    rt::set_color(0, 0, 0);
    rt::draw_rect(0, 0, w, size.height);
    rt::set_color(colour.r, colour.g, colour.b);
    rt::set_alpha(alpha);

    rt::set_blend(rt::Blend::Alpha);
    rt::draw_image(size.body, 0, 0);
    // The right-end picture's left edge sits 10 pixels from the button's right edge; only w pixels
    // are grabbed, so any body beyond that is cut off.
    rt::draw_image(size.right_end, w - 10, 0);
    rt::set_color(0, 128, 0);
    rt::draw_text(label, size.pad, size.label_y);
    rt::set_color(255, 255, 255);

    button.img_up = rt::create_image(w, size.height, 1, rt::kMasked | rt::kDynamic);
    rt::grab_image(button.img_up, 0, 0);
    // These scale factors shrink the button by 2 pixels each way for the pressed look; a width of
    // 140 gives 138/140.
    button.fw = static_cast<float>(w - 2) / static_cast<float>(w);
    button.fh = static_cast<float>(size.height - 2) / static_cast<float>(size.height);
    // With centred set, x is the button's middle: x 400 and w 140 give 330 to 470.
    if (centred != 0) button.x1 -= w / 2;
    button.x2 = button.x1 + w;
    button.y2 = button.y1 + size.height;
    button_list.push_back(std::move(button));

    // An exact copy back: a masked copy would leave the button behind wherever the screen was black.
    rt::set_blend(rt::Blend::Solid);
    rt::set_alpha(1.0);
    rt::draw_image(screen_copy, 0, 0);
    rt::set_alpha(alpha);
    rt::set_blend(blend);
    // Returns the width so callers can lay buttons out side by side.
    return w;
}

// Inactive buttons are skipped; where active ones overlap, the earliest made wins.
int first_active_under_mouse() {
    for (size_t i = 0; i < button_list.size(); ++i) {
        const button_type& b = button_list[i];
        if (b.active != 0 && mouse_in(b.x1, b.y1, b.x2, b.y2) != 0) return static_cast<int>(i);
    }
    return -1;
}

std::string click_button(bool with_pointer) {
    const int index = first_active_under_mouse();
    if (index < 0) return "";
    // Taken as a copy of the entry, not a reference into button_list.
    const button_type b = button_list[index];
    play_click();

    // For the pressed look, the button is drawn shrunk and moved 1 pixel in, inside its usual
    // outline, under two grey outlines.
    rt::set_scale(b.fw, b.fh);
    rt::draw_image(b.img_up, b.x1 + 1, b.y1 + 1);
    rt::set_scale(1, 1);

    // One less than the image size, because draw_box covers w + 1 pixels.
    const int w = rt::image_width(b.img_up) - 1;
    const int h = rt::image_height(b.img_up) - 1;
    rt::set_color(96, 96, 96);
    draw_box(b.x1, b.y1, w, h);
    rt::set_color(64, 64, 64);
    draw_box(b.x1 + 1, b.y1 + 1, w - 2, h - 2);

    rt::set_color(255, 255, 255);
    if (with_pointer) draw_pointer();
    rt::flip();
    // The pressed look stays on screen for 500 ms before the name is returned; the result is ""
    // when no active button is under the mouse.
    rt::delay(500);
    return b.name;
}

}  // namespace

void load_buttons(bool all_sizes) {
    // Clears every existing button, so buttons have to be made again after this call.
    button_list.clear();
    button_font = load_button_font(36);
    img_button = load_button_picture("images/button.png");
    img_button_right = load_button_picture("images/button_right.png");
    if (all_sizes) {
        button50_font = load_button_font(25);
        img_button50 = load_button_picture("images/button50.png");
        img_button50_right = load_button_picture("images/button50_right.png");
        button30_font = load_button_font(20);
        img_button30 = load_button_picture("images/button30.png");
        img_button30_right = load_button_picture("images/button30_right.png");
    }
    screen_copy = rt::create_image(800, 600, 1, rt::kMasked | rt::kDynamic);
}

int make_button(const std::string& name, const std::string& label, int x, int y, int active,
                int centred) {
    // The 50 and 30 variants use the fonts and pictures that load_buttons loads only with
    // all_sizes set.
    return compose_button({70, 20, button_font, img_button, img_button_right, 12}, name, label, x,
                          y, active, centred);
}

int make_button50(const std::string& name, const std::string& label, int x, int y, int active,
                  int centred) {
    return compose_button({50, 15, button50_font, img_button50, img_button50_right, 7}, name,
                          label, x, y, active, centred);
}

int make_button30(const std::string& name, const std::string& label, int x, int y, int active,
                  int centred) {
    return compose_button({30, 10, button30_font, img_button30, img_button30_right, 1}, name,
                          label, x, y, active, centred);
}

void draw_buttons() {
    for (const button_type& b : button_list) {
        if (b.active != 0) rt::draw_image(b.img_up, b.x1, b.y1);
    }
}

void set_buttons(const std::string& names, int flag) {
    std::string list = names;
    // Wraps the list in '|' so that each name matches only whole: "a|b" becomes "|a|b|", and
    // button "a" matches through "|a|". An empty list becomes "|" and matches no button.
    if (list.empty() || list.front() != '|') list.insert(list.begin(), '|');
    if (list.back() != '|') list.push_back('|');
    for (button_type& b : button_list) {
        if (list.find("|" + b.name + "|") != std::string::npos) b.active = flag;
    }
}

void set_all_buttons(int flag) {
    for (button_type& b : button_list) b.active = flag;
}

int button_active(const std::string& name) {
    for (const button_type& b : button_list) {
        // The first button with that name; an unknown name gives 0.
        if (b.name == name) return b.active;
    }
    return 0;
}

std::string get_clicked_button() { return click_button(true); }

std::string get_clicked_button_without_pointer() { return click_button(false); }
