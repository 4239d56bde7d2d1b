// Fixtures shared by the tests of the two quiz programs: small picture sets written as files, the
// framework's data files, and a player that answers a round click by click.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework.h"
#include "program_test.h"
#include "quiz_engine.h"
#include "rt_test.h"

namespace quiz_fixture {

namespace rtt = rt::test;

using suite_test::count_sounds;
using suite_test::find_button;
using suite_test::solid_bmp;

// The colour of picture i of a fixture set (never black).
inline uint32_t picture_colour(int i) { return uint32_t((20 * i) << 16 | (250 - 10 * i) << 8 | 90); }

// A set folder: pictures 1 to 12 of w x h, small pictures of sw x sh, and "ans.txt" as given.
inline void write_set(rtt::Harness& h, const std::string& folder, const std::string& ans_txt,
                      int w = 400, int hgt = 300, int sw = 60, int sh = 40) {
    for (int i = 1; i <= 12; ++i) {
        h.write_file(folder + std::to_string(i) + ".jpg", solid_bmp(w, hgt, picture_colour(i)));
        h.write_file(folder + "small/" + std::to_string(i) + ".jpg",
                     solid_bmp(sw, sh, picture_colour(i)));
    }
    h.write_file(folder + "ans.txt", ans_txt);
}

// Twelve answers "answer 1" to "answer 12", one a line.
inline std::string twelve_answers() {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "answer " + std::to_string(i) + "\n";
    return text;
}

constexpr uint32_t kBackground = 0x0A3C5A;

// The program folder's own pictures and the framework's files.
inline void write_program_files(rtt::Harness& h, const std::string& set_folder) {
    h.write_file(set_folder + "bgd.jpg", solid_bmp(800, 600, kBackground));
    h.write_file(set_folder + "head.png", solid_bmp(200, 60, 0xC0A020));
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                              "images/button_right.png", "images/button50.png",
                              "images/button50_right.png", "images/button30.png",
                              "images/button30_right.png", "sounds/click.wav", "sounds/magic.wav",
                              "sounds/bounce.wav"});
}

inline void click_button(const std::string& name, int mouse_button = 1) {
    const button_type* b = find_button(name);
    ASSERT_NE(b, nullptr) << "no button " << name;
    rtt::push_click((b->x1 + b->x2) / 2, (b->y1 + b->y2) / 2, mouse_button);
}

// The names of the active buttons in creation order.
inline std::vector<std::string> active_buttons() {
    std::vector<std::string> names;
    for (const button_type& b : button_list)
        if (b.active) names.push_back(b.name);
    return names;
}

inline void click_slot(int i) {
    slot_rect_type r = slot_rect(i);
    rtt::push_click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}

inline void click_picture() { rtt::push_click(pic_x, pic_y); }

// The list slot that holds answer k.
inline int slot_of(int k) {
    for (int i = 1; i <= 12; ++i)
        if (ans_order[i] == k) return i;
    return 0;
}

// A slot whose answer is neither done nor the shown picture's.
inline int wrong_slot() {
    for (int i = 1; i <= 12; ++i)
        if (!pic_done[ans_order[i]] && ans_order[i] != pic_order[current]) return i;
    return 0;
}

// Scripted input goes one event at a time: the harness moves the pointer as soon as a click is
// queued, so a second click queued before the first is taken would move the first one.
inline bool input_waiting() { return rtt::pending_events() > 0; }

inline bool all_black() {
    std::vector<uint32_t> px = rtt::back_buffer();
    return std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p & 0xFFFFFF) == 0; });
}

// A player of one round on the quiz screen, one input a frame: answers each shown picture right
// (after the given wrong clicks), moves on with a click on the picture, and once the round is over
// counts the finale's frames, ends the finale with a click at finale_click and then presses Escape.
struct round_player {
    int wrong_clicks = 0;     // wrong answers given (each taken back when take_back)
    bool take_back = false;
    int finale_wait = 20;     // frames of the finale before the click that ends it
    int end_x = 0, end_y = 0; // where that click goes

    int finale_starts = 0;    // all-black frames following a frame that was not
    int finale_frames = 0;    // frames shown from the finale's start to the click that ends it
    int over_frames = 0;
    bool ended = false;
    int clicks_at_end = -1;
    std::string category_at_end;
    bool last_black = false;
    int wrong_given = 0;
    bool pending_take_back = false;

    // Call from on_frame while the quiz screen is up (category set and a round loaded).
    void frame() {
        bool black = all_black();
        if (black && !last_black) ++finale_starts;
        last_black = black;
        if (answered == 12 && current == 0) {
            ++over_frames;
            if (finale_starts > 0 && !ended) ++finale_frames;
            if (!ended && finale_frames >= finale_wait && finale_starts > 0) {
                ended = true;
                rtt::push_click(end_x, end_y);
                return;
            }
            if (over_frames == 60) {
                clicks_at_end = clicks;
                category_at_end = category;
                rtt::push_key(rt::kKeyEscape);
            }
            return;
        }
        if (current < 1 || input_waiting()) return;
        int shown = pic_order[current];
        if (pending_take_back) {
            pending_take_back = false;
            click_slot(wrong_pick);
            return;
        }
        if (pic_done[shown]) {
            click_picture();
            return;
        }
        if (wrong_given < wrong_clicks) {
            ++wrong_given;
            click_slot(wrong_slot());
            pending_take_back = take_back;
            return;
        }
        click_slot(slot_of(shown));
    }
};

}  // namespace quiz_fixture
