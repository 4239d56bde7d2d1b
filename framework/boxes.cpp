// The message, key-list and caption boxes, the fatal notice, and the small text, hit-test and
// outline routines that the framework and the programs share.
#include <algorithm>
#include <iostream>
#include <string>

#include "framework.h"

namespace {

// Stays null until set_fatal_handler installs one; while null, fatal_message draws its own notice.
// init_imports sets it back to null at each start.
fatal_handler_type fatal_handler = nullptr;

// The box's text with its one-pixel black shadow, centred on (cx, cy + 12) of the text line.
void draw_box_text(const std::string& text, int cx, int line_top, int h) {
    // The black copy is drawn first, one pixel right and down, so the pale yellow text lands on
    // top of it. The +12 offsets the text by the box's 12-pixel padding: with top 100 and h 24,
    // the text is centred at y 124 and spans 112 to 136.
    rt::set_color(0, 0, 0);
    draw_centred_text(text, cx + 1, line_top + h / 2 + 13, 1, 1);
    rt::set_color(255, 255, 192);
    draw_centred_text(text, cx, line_top + h / 2 + 12, 1, 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Boxes

void show_message(const std::string& text, int y) {
    // An empty text shows the global message instead; draw_boxes relies on this when it passes "".
    const std::string& shown = text.empty() ? message : text;
    const rt::Blend blend = rt::get_blend();
    rt::set_font(message_font);
    const int w = rt::text_width(shown);
    const int h = rt::text_height(shown);
    const int gw = rt::graphics_width();
    const int gh = rt::graphics_height();
    // The box is 24 pixels wider and taller than the text, 12 on each side. For text 200 wide on
    // an 800-wide screen, left = 400 - 100 - 12 = 288, and the box runs from 288 to 512.
    const int left = gw / 2 - w / 2 - 12;
    // A y of 0 or less centres the box on the screen; a positive y is its top edge, as
    // show_caption uses.
    const int top = y > 0 ? y : gh / 2 - h / 2 - 12;

    // Both rectangles are half transparent: the outer one blue, the inner one cyan and inset by 2
    // pixels.
    rt::set_blend(rt::Blend::Alpha);
    rt::set_alpha(0.5);
    rt::set_color(64, 64, 255);
    rt::draw_rect(left, top, w + 24, h + 24);
    rt::set_color(0, 255, 255);
    rt::draw_rect(left + 2, top + 2, w + 20, h + 20);

    rt::set_alpha(1.0);
    draw_box_text(shown, gw / 2, top, h);
    // Leaves the drawing colour white and the blend as the caller had it, but alpha stays at 1.
    rt::set_color(255, 255, 255);
    rt::set_blend(blend);
}

void show_lines(const std::vector<std::string>& lines) {
    const rt::Blend blend = rt::get_blend();
    rt::set_font(message_font);
    const int n = static_cast<int>(lines.size());
    int maxw = 0;
    for (const std::string& line : lines) maxw = std::max(maxw, rt::text_width(line));
    // Each line gets the font's line height plus 10 pixels, so 3 lines of height 28 take 114
    // pixels.
    const int lh = rt::text_height();
    const int total = n * (lh + 10);
    const int gw = rt::graphics_width();
    const int gh = rt::graphics_height();
    const int left = gw / 2 - maxw / 2 - 12;
    const int top = gh / 2 - total / 2 - 12;

    rt::set_blend(rt::Blend::Alpha);
    rt::set_alpha(0.5);
    rt::set_color(64, 64, 255);
    // This box reaches 5 pixels further out on each side than show_message's box for the same
    // width.
    rt::draw_rect(left - 5, top, maxw + 34, total + 24);
    rt::set_color(0, 255, 255);
    rt::draw_rect(left - 3, top + 2, maxw + 30, total + 20);

    rt::set_alpha(1.0);
    for (int k = 0; k < n; ++k) draw_box_text(lines[k], gw / 2, top + k * (lh + 10), lh);
    rt::set_color(255, 255, 255);
    rt::set_blend(blend);
}

void show_caption() {
    // An empty caption draws nothing. Each '|' shows as a double quote, and the box's top sits 80
    // pixels above the bottom.
    if (caption.empty()) return;
    std::string text = caption;
    for (char& c : text) {
        if (c == '|') c = '"';
    }
    show_message(text, rt::graphics_height() - 80);
}

// ---------------------------------------------------------------------------------------------
// Fatal notice

void set_fatal_handler(fatal_handler_type handler) { fatal_handler = handler; }

// Ends with exit code 1: the program gave up. A window-close request ends the wait as a key does.
void fatal_message(const std::string& text) {
    // Written first, so the text survives even when no graphics can be opened to show it.
    std::cerr << text << '\n';
    if (fatal_handler != nullptr) {
        fatal_handler(text);
        // Only reached if a handler returns after all; the exit code is still 1.
        rt::end_program(1);
    }
    if (!rt::graphics_open()) set_graphics_or_window();  // it may come before the main set one
    // If no window can be opened at all, the program ends without showing the notice.
    if (!rt::graphics_open()) rt::end_program(1);

    // Clears any rotation or scale the caller left set, so the notice is drawn plainly.
    rt::set_transform(0, 1, 1);
    rt::set_cls_color(0, 0, 0);
    rt::cls();
    show_message(text + " - press any key", 0);
    // Only a key pressed once the notice is up answers it: one typed before would take it away
    // before it could be read.
    rt::flush_keys();
    rt::flip();
    // A pending close request skips the wait.
    if (!rt::app_terminate()) rt::wait_key();
    rt::end_program(1);
}

// ---------------------------------------------------------------------------------------------
// Text

void draw_centred_text(const std::string& text, int x, int y, int centre_x, int centre_y) {
    // A nonzero flag shifts the text left by half its width, or up by half its height, so (x, y)
    // becomes its centre on that axis.
    const int dx = centre_x != 0 ? rt::text_width(text) / 2 : 0;
    const int dy = centre_y != 0 ? rt::text_height(text) / 2 : 0;
    rt::draw_text(text, x - dx, y - dy);
}

void draw_shadow_text(const std::string& text, int x, int y, int centre_x, int centre_y,
                      int shadow) {
    const rt::Blend blend = rt::get_blend();
    rt::set_blend(rt::Blend::Alpha);
    const int dx = centre_x != 0 ? rt::text_width(text) / 2 : 0;
    const int dy = centre_y != 0 ? rt::text_height(text) / 2 : 0;
    // The shadow is dark grey at half alpha, 5 pixels right and down; the caller's colour is put
    // back afterwards. Alpha is left at 1, not restored.
    if (shadow != 0) {
        const rt::Color colour = rt::get_color();
        rt::set_color(8, 8, 8);
        rt::set_alpha(0.5);
        rt::draw_text(text, x - dx + 5, y - dy + 5);
        rt::set_color(colour.r, colour.g, colour.b);
    }
    rt::set_alpha(1.0);
    rt::draw_text(text, x - dx, y - dy);
    rt::set_blend(blend);
}

// ---------------------------------------------------------------------------------------------
// Hit tests

int point_in(int px, int py, int x1, int y1, int x2, int y2) {
    // Inclusive on all four edges, so (x2, y2) itself counts as inside.
    return px >= x1 && px <= x2 && py >= y1 && py <= y2 ? 1 : 0;
}

int mouse_in(int x1, int y1, int x2, int y2) {
    return point_in(rt::mouse_x(), rt::mouse_y(), x1, y1, x2, y2);
}

// ---------------------------------------------------------------------------------------------
// Outlines and frames

void draw_box(int x, int y, int w, int h) {
    // Lines run from x to x + w inclusive, so the outline covers w + 1 by h + 1 pixels.
    rt::draw_line(x, y, x + w, y);
    rt::draw_line(x + w, y, x + w, y + h);
    rt::draw_line(x + w, y + h, x, y + h);
    rt::draw_line(x, y + h, x, y);
}

void draw_frame(int x, int y, int w, int h, int t) {
    // The four t-thick bands lie inside the w by h rectangle, overlapping at the corners.
    rt::draw_rect(x, y, w, t);
    rt::draw_rect(x, y, t, h);
    rt::draw_rect(x, y + h - t, w, t);
    rt::draw_rect(x + w - t, y, t, h);
}

void draw_outer_frame(int x, int y, int w, int h, int t) {
    // The bands lie outside the rectangle, each t thick, and leave the w by h area itself
    // untouched.
    rt::draw_rect(x - t, y - t, w + 2 * t, t);
    rt::draw_rect(x - t, y - t, t, h + 2 * t);
    rt::draw_rect(x, y + h, w + t, t);
    rt::draw_rect(x + w, y, t, h + t);
}
