// The picture-guessing game: the child keeps one of fifteen pictures in mind, and four rounds of
// yes-or-no questions find it. Round r shows the eight pictures whose number has bit 2^(r-1) set;
// the weights of the rounds answered YES add up to the number of the picture, revealed in a frame.
#pragma once

#include <array>
#include <string>

#include "cards.h"
#include "rt.h"

// The program: start-up, then the event loop with the round logic.
void recall_main();

namespace recall {

constexpr int kQuestionRounds = 4;
constexpr int kRevealRound = kQuestionRounds + 1;

// "images/recall/" + n + ".png" in slot n.
extern std::array<rt::ImageRef, kCardPictures + 1> pics;
// The display order: a permutation of the picture numbers 1 to 15.
extern card_id_list card_ids;
extern rt::ImageRef img_frame;   // the frame round the revealed picture
extern rt::ImageRef img_shadow;  // drawn translucent over the reveal
extern int round;                // 0 all pictures; 1 to 4 the questions; 5 the reveal
extern int score;                // the sum of the weights of the rounds answered YES
extern int revealed;             // 1 once the reveal chime has played in this game
extern int weight;               // the weight of the current round: 1, 2, 4, 8

// Every global above at its initial value, as recall_main starts.
void reset_recall_state();
// Start-up: the frame and the shadow of the reveal.
void load_reveal_pictures();
// The wait message, the fifteen pictures, card_ids 1 to 15 and the five buttons.
void recall_setup();
// Round 0 with nothing answered.
void start_game();

// The whole frame but the pointer image.
void draw_recall();
// Round 0: all fifteen pictures in the display order.
void draw_all_pictures();
// Rounds 1 to 4: the eight pictures of the round's bit.
void draw_round_pictures();

// What a left press on the named button does ("" when no active button was hit), followed by
// the reveal when the answers are complete.
void recall_button(const std::string& name);

// Event handlers of the loop.
void recall_key(int key);
void recall_mouse_down(int button);
void recall_event(const rt::Event& event);

}  // namespace recall
