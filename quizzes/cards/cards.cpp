/*
 * Shared card helpers: reset_cards writes the ids 1 to 15 in order, shuffle_cards mixes them with
 * shuffle_slots, and load_card_picture loads a needed picture.
 */
#include "cards.h"

#include "framework.h"

void reset_cards(card_id_list& card_ids) {
    for (int n = 1; n <= kCardPictures; ++n) card_ids[n] = n;
}

void shuffle_cards(card_id_list& card_ids) { shuffle_slots(card_ids, kCardPictures); }

rt::ImageRef load_card_picture(const std::string& path, int flags) {
    rt::ImageRef img = rt::load_image(path, flags);
    if (!img) fatal_message("Can't find " + path);
    return img;
}
