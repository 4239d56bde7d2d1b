/*
 * Runs the picture-guessing game as a loop that draws a frame and then handles one event, with all
 * state kept in the recall globals. recall_main loads the pictures and buttons, then recall_event
 * passes each left press to recall_button. recall_button moves round from 0 through the four
 * questions to the reveal and turns buttons on and off to match. draw_recall reads round to pick
 * the screen: all pictures, the pictures of one bit, or the picture numbered score. Reshuffling
 * card_ids after each answer changes only the order pictures appear in, never which ones a round
 * shows.
 */
#include "recall.h"

#include "framework.h"

namespace recall {

std::array<rt::ImageRef, kCardPictures + 1> pics;
card_id_list card_ids;
rt::ImageRef img_frame;
rt::ImageRef img_shadow;
int round;
int score;
int revealed;
int weight;

void reset_recall_state() {
    pics = {};
    card_ids = {};
    img_frame = nullptr;
    img_shadow = nullptr;
    round = 0;
    score = 0;
    revealed = 0;
    // The first question's weight is 1; each answer doubles it.
    weight = 1;
}

// The pale yellow of every screen.
static void clear_screen() {
    rt::set_cls_color(255, 255, 204);
    rt::cls();
}

}  // namespace recall

using namespace recall;

// ---------------------------------------------------------------------------------------------
// Start-up

void recall_main() {
    reset_recall_state();
    init_imports();
    set_title_and_version("Recall", "2.0");
    set_graphics_or_window();
    load_pointer();
    seed_random();
    load_message_font();
    load_buttons(true);
    load_reveal_pictures();
    start_timer();
    recall_setup();
    // Shuffling before the first frame gives round 0 a random order.
    shuffle_cards(card_ids);
    start_game();
    for (;;) {
        draw_recall();
        draw_pointer();
        rt::flip();
        recall_event(rt::wait_event());
    }
}

namespace recall {

void load_reveal_pictures() {
    img_frame = load_card_picture("images/recall/frame.png", rt::kDefaultFlags);
    img_shadow = load_card_picture("images/recall/shadow.png", rt::kDefaultFlags);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void recall_setup() {
    show_wait("Please Wait", 255, 255, 204);
    // Slot n holds picture n and slot 0 stays empty, so pics[card_ids[k]] and pics[score] index
    // directly by picture number.
    for (int n = 1; n <= kCardPictures; ++n) {
        pics[n] = load_card_picture("images/recall/" + std::to_string(n) + ".png", 0);
    }
    reset_cards(card_ids);
    make_button("ready", "Click when ready", 400, 495, 1, 1);
    make_button("yes", "YES", 95, 495, 0, 0);
    make_button("no", "NO", 610, 495, 0, 0);
    make_button("new", "New Game", 400, 495, 0, 1);
    make_button("exit", "exit", 675, 495, 1, 0);
}

// card_ids is not reshuffled here, so a new game keeps the last display order. Resetting revealed
// lets the chime play again.
void start_game() {
    round = 0;
    score = 0;
    revealed = 0;
    weight = 1;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_recall() {
    rt::set_color(255, 255, 255);
    if (round == 0) {
        draw_all_pictures();
    } else if (round <= kQuestionRounds) {
        draw_round_pictures();
    } else {
        clear_screen();
        // A score of 0 means every answer was NO. No picture has that number, so nothing is drawn.
        // Example: YES in rounds 1 and 3 gives 1 + 4 = 5, and pics[5] is shown.
        if (score > 0) {
            rt::draw_image(pics[score], 325, 175);
            rt::draw_image(img_frame, 255, 105);
            // The blend mode is saved and restored so the 0.3 alpha applies only to the shadow.
            const rt::Blend blend = rt::get_blend();
            rt::set_blend(rt::Blend::Alpha);
            rt::set_alpha(0.3);
            rt::draw_image(img_shadow, 300, 150);
            rt::set_alpha(1.0);
            rt::set_blend(blend);
        }
    }
    draw_buttons();
    draw_boxes();
}

void draw_all_pictures() {
    clear_screen();
    for (int k = 1; k <= kCardPictures; ++k) {
        // Five columns, three rows. Example: k = 7 gives c = 1 and r = 1, drawn at (170, 170).
        const int c = (k - 1) % 5;
        const int r = (k - 1) / 5;
        rt::draw_image(pics[card_ids[k]], 15 + 155 * c, 15 + 155 * r);
    }
}

void draw_round_pictures() {
    clear_screen();
    // Example: round 2 tests bit 2 and shows pictures 2, 3, 6, 7, 10, 11, 14 and 15. drawn counts
    // only the pictures shown, so they pack four to a row with no gaps.
    const int bit = 1 << (round - 1);
    int drawn = 0;
    for (int k = 1; k <= kCardPictures; ++k) {
        if (!(card_ids[k] & bit)) continue;
        rt::draw_image(pics[card_ids[k]], 70 + 170 * (drawn % 4), 70 + 165 * (drawn / 4));
        ++drawn;
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons and rounds

void recall_button(const std::string& name) {
    if (name == "exit") {
        rt::end_program(0);
    } else if (name == "ready") {
        round = 1;
        set_buttons("ready|exit", 0);
        set_buttons("yes|no|new", 1);
    } else if (name == "yes" || name == "no") {
        if (name == "yes") score += weight;
        // The weight doubles on every answer, YES or NO, so round r always weighs 2^(r-1).
        weight *= 2;
        ++round;
        shuffle_cards(card_ids);
    } else if (name == "new") {
        start_game();
        set_buttons("yes|no|new", 0);
        set_buttons("ready|exit", 1);
    }
    // This check follows every press, including "" for a press that hits no button. Repeating it
    // at round 5 only turns yes and no off again, and revealed keeps the chime to once per game.
    if (round == kRevealRound) {
        set_buttons("yes|no", 0);
        if (revealed == 0 && score > 0) {
            play_chimes();
            revealed = 1;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Event handlers

void recall_key(int key) {
    // Keys only clear the message and go to shared_key; the game itself is played with buttons.
    message = "";
    shared_key(key, false);
}

void recall_mouse_down(int button) {
    message = "";
    if (button == 1) recall_button(get_clicked_button());
}

void recall_event(const rt::Event& event) {
    switch (event.type) {
        case rt::EventType::AppTerminate: rt::end_program(0);
        case rt::EventType::KeyDown: recall_key(event.data); break;
        case rt::EventType::MouseDown: recall_mouse_down(event.data); break;
        default: break;
    }
}

}  // namespace recall
