/*
 * Holds the colouring program's state and handlers. crayon_main resets every global, sets up the
 * framework, then loops: draw the frame, flip, wait for one event and dispatch it through
 * crayon_event. Clicks pick colours from the palette or the remembered boxes. Clicks in the
 * picture flood-fill it and record the colour through remember_colour. Keys and the button reload
 * a pattern from one of two sets chosen by turtle_prefix, and S writes the picture as a PNG under
 * a name that never replaces an earlier save.
 */
#include "crayon.h"

#include "framework.h"

namespace crayon {

pix_type palette;
pix_type picture;
pix_type current_box;
std::array<pix_type, kSwatches + 1> swatches;
int swatch_count;
uint32_t current_colour;
uint32_t outline_colour;
int pattern_no;
std::string turtle_prefix;

void reset_crayon_state() {
    palette = pix_type{};
    picture = pix_type{};
    current_box = pix_type{};
    swatches.fill(pix_type{});
    swatch_count = 0;
    current_colour = kStartColour;
    outline_colour = kOutlineColour;
    pattern_no = 0;
    turtle_prefix.assign(1, 't');  // (one character: GCC 12 warns falsely on a literal here at -O3)
    // The queue is emptied as well, so the next fill starts from no leftover seeds.
    fill_queue.clear();
}

namespace {

// A picture the program cannot do without: the notice names it when it is missing or broken.
pix_type load_needed(const std::string& path, int x, int y) {
    pix_type pix = load_pix(path, x, y);
    // A picture that loads with zero width or height is treated as missing too.
    if (!pix.pixmap || pix.w <= 0 || pix.h <= 0) fatal_message("Can't find " + path);
    return pix;
}

void switch_set() {
    // Toggles between the turtle set ("t") and the plain set (""); the caller must reload a
    // pattern to show the change.
    if (turtle_prefix.empty())
        turtle_prefix.push_back('t');
    else
        turtle_prefix.clear();
}

void pick_colour(uint32_t colour) {
    current_colour = colour;
    // The colour box is repainted at the same time, so it always shows current_colour.
    set_swatch_colour(current_box, colour);
}

}  // namespace

}  // namespace crayon

using namespace crayon;

// ---------------------------------------------------------------------------------------------
// Start-up

void crayon_main() {
    // The reset comes before anything else so a second run starts from the same state as the
    // first.
    reset_crayon_state();
    init_imports();
    set_title_and_version("Crayon", "2.4");
    load_message_font();
    load_buttons(true);
    set_graphics_or_window();
    load_pointer();
    start_timer();
    help_lines = {"1,2,3,4,5,6,7,8,9,0 - new pattern", "C - Clear colours", "S - Save picture",
                  "T - Turtle On/Off"};
    crayon_setup();
    for (;;) {
        draw_colouring();
        draw_pointer();
        rt::flip();
        crayon_event(rt::wait_event());
        end_if_close_requested();
    }
}

namespace crayon {

// ---------------------------------------------------------------------------------------------
// Set-up and the pictures

void crayon_setup() {
    outline_colour = kOutlineColour;
    current_colour = kStartColour;
    palette = load_needed("images/crayon/rainbow.bmp", 0, 8);
    load_pattern(1);
    current_box = make_swatch(0, 480, 125, 50, current_colour);
    // Slot 0 is never used, so box i matches slot i. All fifteen are made now but none are in use
    // until colours are remembered.
    for (int i = 1; i <= kSwatches; ++i) swatches[i] = make_swatch(131, 8 + 38 * (i - 1), 38, 38, 0);
    swatch_count = 0;
    make_button30("new", "new pic", 32, 560, 1, 0);
}

void load_pattern(int k) {
    // For example, k = 3 gives "images/crayon/t3.bmp" in the turtle set and "images/crayon/3.bmp"
    // in the other. Loading again throws away all fills.
    const std::string path = "images/crayon/" + turtle_prefix + std::to_string(k) + ".bmp";
    pix_type pix = load_needed(path, 0, 0);
    // The picture is centred in the area from x = 175 to 800 and in the 600-high screen: a 425 by
    // 400 picture lands at (275, 100).
    pix.x = 175 + (625 - pix.w) / 2;
    pix.y = (600 - pix.h) / 2;
    picture = pix;
    pattern_no = k;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_colouring() {
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    draw_pix(palette);
    draw_pix(picture);
    draw_pix(current_box);
    // Only the boxes in use are drawn, so "C" hides the history without repainting the boxes.
    for (int i = 1; i <= swatch_count; ++i) draw_pix(swatches[i]);
    rt::set_font(message_font);
    rt::set_color(255, 255, 255);
    draw_shadow_text(std::to_string(pattern_no), 10, 560, 0, 0, 0);
    draw_buttons();
    draw_boxes();
}

// ---------------------------------------------------------------------------------------------
// History

void remember_colour() {
    for (int i = 1; i <= swatch_count; ++i) {
        // A colour already in a box in use is not added again.
        if (swatches[i].rgb == current_colour) return;
    }
    ++swatch_count;
    if (swatch_count > kSwatches) {
        // When all fifteen are in use, boxes 2 to 15 move up to 1 to 14, the oldest colour is
        // dropped, and the new one goes in box 15.
        for (int j = 1; j < kSwatches; ++j) set_swatch_colour(swatches[j], swatches[j + 1].rgb);
        swatch_count = kSwatches;
    }
    set_swatch_colour(swatches[swatch_count], current_colour);
}

// ---------------------------------------------------------------------------------------------
// Saving

std::string save_file_name(const std::string& date, const std::string& time) {
    std::string name = "crayon " + date + " " + time + ".png";
    for (char& c : name) {
        // Spaces and colons become underscores, so the time's colons never reach the file name.
        if (c == ' ' || c == ':') c = '_';
    }
    return name;
}

bool save_picture() {
    if (!picture.pixmap) return false;
    const std::string name = save_file_name(rt::current_date(), rt::current_time());
    // Two saves within one second would share a name: the later one takes the next free name,
    // so that no picture saved before is replaced.
    const std::string stem = name.substr(0, name.size() - 4);
    std::string path = name;
    for (int n = 2; rt::file_type(path) != rt::FileType::None; ++n) {
        // A save gives up once no free name up to "_999" remains.
        if (n > 999) return false;
        path = stem + "_" + std::to_string(n) + ".png";
    }
    return rt::save_pixmap_png(picture.pixmap, path, 5);
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void crayon_key(int key) {
    message = "";
    if (key >= '0' && key <= '9') {
        // The digit's value is the pattern number within the current set.
        load_pattern(key - '0');
    } else if (key == 'C') {
        swatch_count = 0;
    } else if (key == 'S') {
        message = save_picture() ? "SAVED" : "NOT SAVED - the picture could not be written";
    } else if (key == 'T') {
        switch_set();
        load_pattern(1);
    } else if (!shared_key(key, true)) {
        // Keys handled neither here nor by shared_key turn the help off.
        help_on = 0;
    }
}

void crayon_mouse_down(int button) {
    message = "";
    help_on = 0;
    // The message and help are cleared for any button; only the left button goes on to act.
    if (button != 1) return;
    const int mx = rt::mouse_x();
    const int my = rt::mouse_y();
    if (!get_clicked_button().empty()) {
        // The only button, "new": the next picture, across the sets.
        int k = pattern_no + 1;
        // After 9, the count wraps to 0 in the other set: from turtle picture 9 the next is plain
        // picture 0.
        if (k > 9) {
            k = 0;
            switch_set();
        }
        load_pattern(k);
        return;
    }
    if (mouse_on_pix(palette)) {
        // The column right of the palette and the row below it hold no colour.
        if (pix_holds_screen_point(palette, mx, my)) pick_colour(read_pix_at_screen(palette, mx, my));
        return;
    }
    if (mouse_on_pix(picture)) {
        if (!pix_holds_screen_point(picture, mx, my)) return;
        // A click on a pixel of exactly the outline colour leaves the picture alone, so the black
        // outlines are never filled.
        if (read_pix_at_screen(picture, mx, my) == outline_colour) return;
        fill_pix_at_screen(picture, mx, my, current_colour);
        // The colour is remembered only after a fill in the picture, not when it is picked.
        remember_colour();
        return;
    }
    for (int i = 1; i <= swatch_count; ++i) {
        if (mouse_on_pix(swatches[i])) {
            pick_colour(swatches[i].rgb);
            return;
        }
    }
}

void crayon_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: crayon_key(event.data); break;
        case rt::EventType::MouseDown: crayon_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace crayon
