/*
 * Runs the sums keypad. sums_main resets the globals of namespace sums, seeds the random numbers,
 * loads the font, help lines, pictures and keys, makes the first sum, then loops for ever drawing
 * a frame and handing one event to sums_event. new_sum sets num_a, op, num_b, result and
 * result_len; digit clicks build answer, and once it is result_len long check_answer sets mark,
 * which draw_sums shows as a tick or a cross. Changes to top and to the operation switches take
 * effect at the next new_sum.
 */
#include "sums.h"

#include <utility>
#include <vector>

#include "framework.h"

namespace sums {

rt::FontRef font144;
rt::ImageRef img_tick;
rt::ImageRef img_cross;
int keys_x;
int keys_y;
int key_step;
int row_step;
int top;
int minus_on;
int times_on;
int divide_on;
int num_a;
int num_b;
std::string op;
int result;
int result_len;
std::string answer;
int mark;
int answer_right;

void reset_sums_state() {
    font144 = nullptr;
    img_tick = nullptr;
    img_cross = nullptr;
    keys_x = 60;
    keys_y = 427;
    key_step = 85;
    row_step = 85;
    top = 5;
    minus_on = 0;
    times_on = 0;
    divide_on = 0;
    num_a = 0;
    num_b = 0;
    op = "";
    result = 0;
    result_len = 0;
    answer = "";
    mark = 0;
    answer_right = 0;
}

// A picture the program cannot do without; a missing or broken file ends it through the notice.
static rt::ImageRef load_picture(const std::string& path) {
    rt::ImageRef img = rt::load_image(path);
    if (!img) fatal_message("Can't find " + path);
    return img;
}

}  // namespace sums

using namespace sums;

// ---------------------------------------------------------------------------------------------
// Start-up

void sums_main() {
    reset_sums_state();
    init_imports();
    set_title_and_version("Sums", "1.4");
    seed_random();
    load_message_font();
    set_graphics_or_window();
    load_pointer();
    load_buttons(false);
    start_timer();
    load_sums_font();
    set_sums_help_lines();
    sums_setup();
    new_sum();
    for (;;) {
        draw_sums();
        draw_pointer();
        rt::flip();
        sums_event(rt::wait_event());
    }
}

namespace sums {

void load_sums_font() {
    font144 = rt::load_font("fonts/Tahoma.ttf", 144, true);
    if (!font144) fatal_message("Can't find fonts/Tahoma.ttf");
}

void set_sums_help_lines() {
    help_lines = {"Up Arrow - increment top number", "Down Arrow - decrement top number",
                  "A - enable All 4 operations",     "M - Minus on/off",
                  "T - Times on/off",                "D - Divide on/off",
                  "S - Show Status"};
}

// ---------------------------------------------------------------------------------------------
// Set-up

void sums_setup() {
    img_tick = load_picture("images/sums/tick.png");
    img_cross = load_picture("images/sums/cross.png");
    show_wait("Please Wait", 255, 255, 204);
    int x = keys_x;
    for (int k = 1; k <= 9; ++k) {
        const std::string digit = std::to_string(k);
        make_button(digit, digit, x, keys_y, 1, 1);
        x += key_step - 10;
    }
    make_button("0", "0", x, keys_y, 1, 1);
    const int y = keys_y + row_step;
    const int backspace_w = make_button("backspace", "Backspace", 230, y, 1, 0);
    // Next stands 21 right of Backspace's x plus the value make_button returned for it; both keys
    // are at y 512.
    make_button("next", "Next", 230 + backspace_w + 21, y, 1, 0);
}

void new_sum() {
    // Addition is always on, so ops is never empty and the index below runs from 0 to ops.size() -
    // 1.
    std::vector<std::string> ops = {"+"};
    if (minus_on) ops.push_back("-");
    if (times_on) ops.push_back("x");
    if (divide_on) ops.push_back("/");

    // Neither number stands in the same place as in the sum before.
    int a = 0;
    int b = 0;
    do {
        a = rt::rnd(1, top);
        b = rt::rnd(1, top);
    } while (a == num_a || b == num_b);
    num_a = a;
    num_b = b;
    op = ops[rt::rnd(1, int(ops.size())) - 1];

    if (op == "+") {
        result = num_a + num_b;
    } else if (op == "-") {
        // Larger first, so the result is never negative: 3 - 7 is shown as 7 - 3 = 4.
        if (num_a < num_b) std::swap(num_a, num_b);
        result = num_a - num_b;
    } else if (op == "x") {
        result = num_a * num_b;
    } else {
        // Always exact, and never a division by 1.
        const int s = num_a < num_b ? num_a : num_b;
        const int l = num_a < num_b ? num_b : num_a;
        // 4 and 7 become 28 / 4 with result 7.
        num_a = s * l;
        num_b = s;
        if (s == 1) {
            // 1 and 6 would give 6 / 1, so they become 12 / 2, still with result 6.
            num_a = 2 * l;
            num_b = 2;
        }
        result = l;
    }
    // The result's digit count: 2 for 12, and 1 for a result of 0.
    result_len = int(std::to_string(result).size());
    answer = "";
    mark = 0;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_sums() {
    rt::set_cls_color(255, 255, 204);
    rt::cls();
    draw_buttons();
    rt::set_font(font144);
    const rt::Blend blend = rt::get_blend();
    rt::set_blend(rt::Blend::Alpha);
    const std::string sum = std::to_string(num_a) + " " + op + " " + std::to_string(num_b);
    rt::set_color(0, 0, 0);
    // Centred on an 800-wide screen at y 25: a sum 400 wide starts at x 200.
    rt::draw_text(sum, (800 - rt::text_width(sum)) / 2, 25);
    rt::set_color(0, 70, 0);
    const int answer_x = (800 - rt::text_width(answer)) / 2;
    rt::draw_text(answer, answer_x, 194);
    // Kept so the tick or cross can sit 40 pixels right of the answer's end.
    answer_right = answer_x + rt::text_width(answer);
    rt::set_color(255, 255, 255);
    rt::set_blend(blend);
    if (mark == 1) rt::draw_image(img_tick, answer_right + 40, 194);
    if (mark == 2) rt::draw_image(img_cross, answer_right + 40, 244);
    draw_boxes();
}

// ---------------------------------------------------------------------------------------------
// Judging

// The written answer must be the result itself: a value of the digits alone could wrap around
// and meet the result by chance.
void check_answer() {
    if (parse_number(answer) == result && answer == std::to_string(result)) {
        play_magic();
        mark = 1;
    } else {
        play_beep();
        mark = 2;
    }
}

// Any nonzero flag counts as ON.
std::string on_off(int flag) { return flag != 0 ? "ON" : "OFF"; }

std::string status_text() {
    // With the starting values this reads "top:5  minus:OFF  times:OFF  divide:OFF".
    return "top:" + std::to_string(top) + "  minus:" + on_off(minus_on) +
           "  times:" + on_off(times_on) + "  divide:" + on_off(divide_on);
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void sums_key(int key) {
    message = "";
    if (shared_key(key, true)) return;
    switch (key) {
        case rt::kKeyUp:
            if (top < kTopLimit) ++top;
            break;
        case rt::kKeyDown:
            // top stays at least 2: at 1 every draw would be 1 and 1, which the repeat check in
            // new_sum refuses for ever after the first sum.
            if (top > 2) --top;
            break;
        case 'A': minus_on = times_on = divide_on = 1; break;
        case 'M': minus_on = minus_on == 0 ? 1 : 0; break;
        case 'T': times_on = times_on == 0 ? 1 : 0; break;
        case 'D': divide_on = divide_on == 0 ? 1 : 0; break;
        // The status line shows through message until the next key or click clears it.
        case 'S': message = status_text(); break;
        default: break;
    }
}

void sums_button(const std::string& name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') answer += name;
    if (name == "backspace" && !answer.empty()) answer.pop_back();
    if (name == "next") {
        new_sum();
    } else if (int(answer.size()) == result_len) {
        check_answer();
    }
}

void sums_mouse_down(int button) {
    message = "";
    if (button != 1) return;
    // The tick or cross goes away at every left click, until the next judgement sets it again.
    mark = 0;
    sums_button(get_clicked_button());
}

void sums_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: sums_key(event.data); break;
        case rt::EventType::MouseDown: sums_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace sums
