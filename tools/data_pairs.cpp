// The pairs game's data: "images/pairs/front1.png" (a face-up card), "back1.png" (a card's back) and
// the fifteen card pictures "1.png" to "15.png". Every place of the table is the size of the front;
// a card is 173 pixels square with a 12-pixel shadow to its lower right, and its picture (147
// pixels square) lies 13 pixels inside it. The pictures are loaded unmasked, so every one is opaque
// and the corners round the card are the table's own colour.
#include <cstdio>

#include "data_quiz_art.h"
#include "gen.h"

namespace {

using namespace art;
using gen::argb;
using gen::rgb;

constexpr int card = 173, shadow = 12, place = card + shadow, inset = 13, picture = card - 2 * inset;
constexpr uint32_t table = rgb(0, 127, 127);

Picture card_shape(uint32_t rim, uint32_t face) {
    Picture p(place, place);
    gen::fill_round_rect(p, shadow, shadow, card, card, 16, argb(255, 0, 78, 78));
    gen::fill_round_rect(p, 0, 0, card, card, 16, rim);
    gen::fill_round_rect(p, 5, 5, card - 10, card - 10, 12, face);
    return p;
}

Picture front() {
    Picture p = card_shape(rgb(255, 190, 50), rgb(255, 255, 255));
    gen::flatten_onto(p, table);
    return p;
}

Picture back() {
    Picture p = card_shape(rgb(255, 255, 255), rgb(60, 100, 210));
    // A lattice of small diamonds with a star in the middle.
    for (int y = 14; y < card - 10; y += 22)
        for (int x = 14 + ((y / 22) % 2) * 11; x < card - 10; x += 22)
            fill_polygon(p, {{double(x), y - 6.0}, {x + 6.0, double(y)}, {double(x), y + 6.0}, {x - 6.0, double(y)}},
                         rgb(90, 135, 235));
    fill_circle(p, card / 2.0, card / 2.0, 44, rgb(40, 75, 180));
    put(p, "⭐", 70, card / 2, card / 2);
    gen::flatten_onto(p, table);
    return p;
}

struct CardPicture {
    const char* emoji;
    uint32_t tint;
};

const CardPicture pictures[15] = {
    {"🐶", rgb(255, 225, 190)}, {"🐱", rgb(255, 240, 180)}, {"🐭", rgb(225, 225, 240)}, {"🐹", rgb(255, 215, 215)},
    {"🐰", rgb(240, 220, 255)}, {"🦊", rgb(255, 220, 180)}, {"🐻", rgb(235, 220, 200)}, {"🐼", rgb(215, 240, 215)},
    {"🐨", rgb(215, 230, 245)}, {"🐯", rgb(255, 235, 170)}, {"🦁", rgb(255, 230, 200)}, {"🐮", rgb(220, 245, 230)},
    {"🐷", rgb(255, 220, 235)}, {"🐸", rgb(220, 250, 200)}, {"🐵", rgb(245, 230, 210)},
};

Picture card_picture(const CardPicture& c) {
    Picture p(picture, picture, rgb(255, 255, 255));
    fill_circle(p, picture / 2.0, picture / 2.0, picture / 2.0 - 4, c.tint);
    put(p, c.emoji, 118, picture / 2, picture / 2);
    gen::flatten_onto(p, rgb(255, 255, 255));
    return p;
}

}  // namespace

DATA_MODULE(pairs) {
    const std::string base = root + "images/pairs/";
    faults().clear();
    bool ok = gen::save_png(base + "front1.png", front());
    ok = gen::save_png(base + "back1.png", back()) && ok;
    for (int n = 1; n <= 15; ++n) ok = gen::save_png(base + std::to_string(n) + ".png", card_picture(pictures[n - 1])) && ok;
    for (const std::string& e : faults()) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", e.c_str());
        ok = false;
    }
    return ok;
}
