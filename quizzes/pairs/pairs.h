// The pairs game: twelve cards face down in four columns and three rows, six pairs drawn from the
// fifteen card pictures. Two face-up cards with the same picture chime and leave the table; every
// left press of a game is counted, and the best count of the run is shown when all pairs are
// found. Digits and Enter set the best count.
#pragma once

#include <array>
#include <string>

#include "cards.h"
#include "rt.h"

// The program: start-up, then the event loop.
void pairs_main();

namespace pairs {

// One place of the grid and the card lying on it.
struct box_type {
    int card = 0;     // id of the card picture, 1 to 15
    int visible = 0;  // 1 while the card lies on the table, 0 once its pair is found
    int showing = 0;  // 1 while the card is face up
};

constexpr int kPlaces = 12;
constexpr int kPairs = kPlaces / 2;
constexpr int grid_x = 14;
constexpr int grid_y = 13;
constexpr int gap_x = 9;
constexpr int gap_y = 9;
// The best count at program start.
constexpr int kNoBest = 10000;
// The typed number takes at most eight digits (further digits are ignored), so it cannot overflow.
constexpr int kTypedLimit = 99999999;

// The twelve places in reading order, slots 1 to 12.
extern std::array<box_type, kPlaces + 1> boxes;
// "images/pairs/" + n + ".png" in slot n.
extern std::array<rt::ImageRef, kCardPictures + 1> card_imgs;
// A permutation of 1 to 15; the first six are the pictures of the current game.
extern card_id_list card_ids;
extern rt::ImageRef img_front;  // the frame of a face-up card
extern rt::ImageRef img_back;   // the back of a card
extern int card_w, card_h;      // the size of img_front and of every place
extern int first;               // place of the older face-up card, 0 when none
extern int second;              // place of the newer (or only) face-up card, 0 when none
extern int found;               // pairs found in this game; kPairs ends it
extern int clicks;              // left presses counted in this game
extern int best;                // the best count of the run
extern int typed_number;        // the number being typed with the digit keys

// Every global above at its initial value, as pairs_main starts.
void reset_pairs_state();
// Start-up: the front and the back of the cards, and the size of a place.
void load_card_faces();
// The fifteen card pictures, card_ids 1 to 15, twelve empty places and the two buttons.
void pairs_setup();
// Deals a new game: six pictures twice each, face down, in shuffled places.
void new_game();
// 100 random swaps of two places.
void shuffle_boxes();

// Left and top of place i (1 to 12).
int place_x(int i);
int place_y(int i);

// The whole frame but the pointer image.
void draw_pairs();
// A left press during a game, at the mouse position.
void pairs_click();
// Lowers best when this game did better and shows the score box.
void show_score();
// Digit entry; 1 when the key was Enter, else 0.
int number_key(int key);

// Event handlers of the loop.
void pairs_key(int key);
void pairs_mouse_down(int button);
void pairs_event(const rt::Event& event);

}  // namespace pairs
