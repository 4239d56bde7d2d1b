// What the pairs game and the picture-guessing game share: the shuffle of the fifteen picture ids
// and the loader of the card pictures. Arrays are counted from 1; slot 0 is unused.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "rt.h"

// The number of card pictures.
constexpr int kCardPictures = 15;

// The picture ids in the order of play: a permutation of 1 to 15 in slots 1 to 15.
using card_id_list = std::array<int, kCardPictures + 1>;

// Shuffles slots 1 to count of a list by 100 swaps, each of two slots drawn one after the other
// as random integers from 1 to count (two equal draws leave the list as it was).
template <typename T, std::size_t N>
void shuffle_slots(std::array<T, N>& slots, int count) {
    static_assert(N > 1);
    for (int swap = 0; swap < 100; ++swap) {
        const int a = rt::rnd(1, count);
        const int b = rt::rnd(1, count);
        std::swap(slots[a], slots[b]);
    }
}

// Slots 1 to 15 become 1 to 15.
void reset_cards(card_id_list& card_ids);

// 100 random pair swaps of the fifteen picture ids.
void shuffle_cards(card_id_list& card_ids);

// Loads a picture the game cannot do without; a missing or broken file ends the program through
// the fatal notice "Can't find " + path.
rt::ImageRef load_card_picture(const std::string& path, int flags);
