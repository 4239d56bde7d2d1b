/*
 * Runs the pairs memory game: places i and i+1 (i odd) get the same picture id, the places are
 * shuffled, and clicks turn cards face up. A matching pair is shown for two seconds and then both
 * places are emptied. pairs_main loads the pictures, makes the buttons and deals, then loops
 * drawing and dispatching events. first and second hold the last two turned places and drive both
 * the turn-down rule and the veil drawn over a mismatch. Once found reaches kPairs, left presses
 * go only to the "new" and "exit" buttons, and their being active makes draw_pairs show the score.
 */
#include "pairs.h"

#include "framework.h"

namespace pairs {

std::array<box_type, kPlaces + 1> boxes;
std::array<rt::ImageRef, kCardPictures + 1> card_imgs;
card_id_list card_ids;
rt::ImageRef img_front;
rt::ImageRef img_back;
int card_w;
int card_h;
int first;
int second;
int found;
int clicks;
int best;
int typed_number;

void reset_pairs_state() {
    boxes.fill(box_type{});
    card_imgs = {};
    card_ids = {};
    img_front = nullptr;
    img_back = nullptr;
    card_w = 0;
    card_h = 0;
    first = 0;
    second = 0;
    found = 0;
    clicks = 0;
    // show_score lowers best to the click count; the Enter entry in pairs_key can overwrite it.
    best = kNoBest;
    typed_number = 0;
}

}  // namespace pairs

using namespace pairs;

// ---------------------------------------------------------------------------------------------
// Start-up

void pairs_main() {
    reset_pairs_state();
    init_imports();
    set_title_and_version("Pairs", "2.00000000");
    set_graphics_or_window();
    load_pointer();
    seed_random();
    load_message_font();
    load_buttons(true);
    load_card_faces();
    start_timer();
    pairs_setup();
    new_game();
    for (;;) {
        draw_pairs();
        draw_pointer();
        rt::flip();
        pairs_event(rt::wait_event());
    }
}

namespace pairs {

void load_card_faces() {
    img_front = load_card_picture("images/pairs/front1.png", 0);
    img_back = load_card_picture("images/pairs/back1.png", 0);
    // All grid spacing uses the front card's size, so this must run before place_x or place_y.
    card_w = rt::image_width(img_front);
    card_h = rt::image_height(img_front);
}

// ---------------------------------------------------------------------------------------------
// Set-up and dealing

void pairs_setup() {
    for (int n = 1; n <= kCardPictures; ++n) {
        card_imgs[n] = load_card_picture("images/pairs/" + std::to_string(n) + ".png", 0);
    }
    // Only the first deal starts from ids 1 to 15 in order; later deals shuffle the previous
    // order.
    reset_cards(card_ids);
    for (int i = 1; i <= kPlaces; ++i) boxes[i] = box_type{};
    make_button("new", "Click for a new game", 400, 300, 0, 1);
    make_button("exit", "exit", 675, 500, 0, 0);
}

void new_game() {
    shuffle_cards(card_ids);
    for (int i = 1; i <= kPlaces; ++i) {
        // For example, places 1 and 2 get card_ids[1], and places 3 and 4 get card_ids[2].
        boxes[i] = box_type{card_ids[(i + 1) / 2], 1, 0};
    }
    shuffle_boxes();
    found = 0;
    first = 0;
    second = 0;
    clicks = 0;
}

void shuffle_boxes() { shuffle_slots(boxes, kPlaces); }

// Four columns. For example, place 6 is in column 1 and row 1: x = grid_x + card_w + gap_x and y =
// grid_y + card_h + gap_y.
int place_x(int i) { return grid_x + (i - 1) % 4 * (card_w + gap_x); }
int place_y(int i) { return grid_y + (i - 1) / 4 * (card_h + gap_y); }

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_pairs() {
    rt::set_cls_color(0, 127, 127);
    rt::cls();
    rt::set_color(255, 255, 255);
    for (int i = 1; i <= kPlaces; ++i) {
        const box_type& box = boxes[i];
        if (!box.visible) continue;
        const int x = place_x(i);
        const int y = place_y(i);
        if (!box.showing) {
            rt::draw_image(img_back, x, y);
            continue;
        }
        rt::draw_image(img_front, x, y);
        rt::draw_image(card_imgs[box.card], x + 13, y + 13);
        // Only the older card of a face-up mismatch gets the 40% back-image veil; i starts at 1,
        // so first = 0 never matches.
        if (i == first && boxes[first].card != boxes[second].card) {
            // The older card of a mismatch lies veiled until the next card is turned.
            const rt::Blend blend = rt::get_blend();
            rt::set_blend(rt::Blend::Alpha);
            rt::set_alpha(0.4);
            rt::draw_image(img_back, x, y);
            rt::set_blend(blend);
            rt::set_alpha(1.0);
        }
    }
    draw_boxes();
    draw_buttons();
    if (button_active("new")) show_score();
}

// ---------------------------------------------------------------------------------------------
// Turning cards

// The place whose hit area holds the mouse: the place less its right-most and bottom 11 pixels.
static int place_under_mouse() {
    for (int i = 1; i <= kPlaces; ++i) {
        const int x = place_x(i);
        const int y = place_y(i);
        if (mouse_in(x, y, x + card_w - 12, y + card_h - 12)) return i;
    }
    return 0;
}

void pairs_click() {
    const int k = place_under_mouse();
    // Emptied places and the gaps between places are ignored without a sound.
    if (k == 0 || !boxes[k].visible) return;
    play_click();
    // A face-up card does nothing more, though pairs_mouse_down still counts the click.
    if (boxes[k].showing) return;

    // A mismatch stays face up until the next card is turned: then only the older one turns down.
    if (first != 0) {
        boxes[first].showing = 0;
    } else {
        boxes[k].showing = 1;
    }
    // Trace: A turns up with (first, second) = (0, A); B gives (A, B); if they differ, C turns A
    // down and gives (B, C), so B is then compared with C.
    first = second;
    second = k;
    if (first == 0) return;

    boxes[k].showing = 1;
    if (boxes[first].card != boxes[second].card) return;
    // Redrawing and flipping before the delay keeps the matched pair on screen for the two
    // seconds.
    draw_pairs();
    rt::flip();
    play_chimes();
    rt::delay(2000);
    boxes[first].visible = 0;
    boxes[second].visible = 0;
    ++found;
    first = 0;
    second = 0;
}

// ---------------------------------------------------------------------------------------------
// Score and the best entry

void show_score() {
    // This runs on every frame while "new" is active, so a click count below best becomes the new
    // best.
    if (clicks < best) best = clicks;
    show_message("Number of clicks: " + std::to_string(clicks) + "   Best: " + std::to_string(best),
                 100);
}

int number_key(int key) {
    if (key == rt::kKeyEnter) {
        message = "Number: " + std::to_string(typed_number);
        return 1;
    }
    if (key >= '0' && key <= '9') {
        // Digits are dropped once the number exceeds kTypedLimit / 10, so it stays under
        // kTypedLimit + 10.
        if (typed_number <= kTypedLimit / 10) typed_number = typed_number * 10 + (key - '0');
        return 0;
    }
    // Any other key clears the typed number.
    typed_number = 0;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void pairs_key(int key) {
    message = "";
    if (shared_key(key, false)) return;
    if (number_key(key)) {
        // For example 2, 5, Enter shows "Number: 25" and sets best to 25.
        best = typed_number;
        typed_number = 0;
    }
}

void pairs_mouse_down(int button) {
    message = "";
    if (button == 1) {
        if (found == kPairs) {
            const std::string name = get_clicked_button();
            if (name == "new") {
                new_game();
            } else if (name == "exit") {
                rt::end_program(0);
            }
        } else {
            pairs_click();
            // Every left press during play counts, even one off the cards or on a face-up card.
            ++clicks;
        }
    }
    // The buttons are active only when every pair is found.
    set_all_buttons(found == kPairs ? 1 : 0);
}

void pairs_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: pairs_key(event.data); break;
        case rt::EventType::MouseDown: pairs_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace pairs
