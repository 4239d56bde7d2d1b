// The click-through pictures' data: "images/click/1.png" to "15.png", full-screen 800 by 600
// pictures of animals on soft backgrounds, and "text/click.txt", one caption a line for picture
// 1 to 15 (a "|" in a caption is shown as a double quote).
#include <cstdio>

#include "gen.h"

namespace {

using gen::Picture;
using gen::rgb;

// One picture: the emoji drawn over a vertical gradient from top to bottom, and its caption,
// written with "|" wherever a double quote is shown.
struct ClickPicture {
    const char* emoji;
    uint32_t top, bottom;  // the background's gradient
    const char* caption;
};

// Entry n - 1 is picture n, so its place in this array sets both the file name and the caption's
// line in click.txt.
const ClickPicture pictures[15] = {
    {"🐶", rgb(255, 230, 190), rgb(250, 180, 120), "The dog says |Woof!|"},
    {"🐱", rgb(255, 245, 200), rgb(240, 200, 110), "The cat says |Miaow!|"},
    {"🐮", rgb(215, 245, 215), rgb(120, 200, 110), "The cow says |Moo!|"},
    {"🐷", rgb(255, 225, 235), rgb(240, 150, 180), "The pig says |Oink!|"},
    {"🦆", rgb(210, 235, 255), rgb(100, 170, 235), "The duck says |Quack!|"},
    {"🐸", rgb(225, 250, 205), rgb(120, 200, 90), "The frog says |Ribbit!|"},
    {"🦁", rgb(255, 235, 190), rgb(230, 170, 80), "The lion says |Roar!|"},
    {"🐘", rgb(225, 230, 245), rgb(150, 160, 200), "The elephant has a long trunk"},
    {"🐵", rgb(245, 230, 205), rgb(190, 150, 100), "The monkey likes bananas"},
    {"🐰", rgb(240, 225, 255), rgb(180, 150, 230), "The rabbit hops"},
    {"🦉", rgb(215, 210, 240), rgb(80, 80, 150), "The owl says |Twit twoo!|"},
    {"🐴", rgb(245, 225, 200), rgb(180, 130, 90), "The horse says |Neigh!|"},
    {"🐑", rgb(225, 245, 225), rgb(140, 210, 140), "The sheep says |Baa!|"},
    {"🐝", rgb(255, 250, 200), rgb(245, 210, 70), "The bee says |Buzz!|"},
    {"🐟", rgb(200, 240, 255), rgb(40, 120, 200), "The fish swims in the sea"},
};

bool picture(const std::string& path, const ClickPicture& c) {
    Picture p(800, 600);
    gen::gradient(p, c.top, c.bottom);
    // The halo keeps the top colour's RGB and takes alpha 0x60 (96 of 255), a translucent disc of
    // radius 230 behind the emoji at the same centre (400, 280).
    gen::fill_circle(p, 400, 280, 230, (c.top & 0x00FFFFFFu) | 0x60000000u);
    const Picture e = gen::emoji(c.emoji, 380);
    // A zero-width picture from gen::emoji marks a glyph the font lacks; the PNG is then not
    // written and the module fails.
    if (e.w == 0) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", c.emoji);
        return false;
    }
    gen::blit_centred(p, e, 400, 280);
    gen::flatten_onto(p, c.bottom);
    return gen::save_png(path, p);
}

}  // namespace

DATA_MODULE(click) {
    bool ok = true;
    std::string text;
    for (int n = 1; n <= 15; ++n) {
        // picture() is called before "&& ok", so every picture is attempted even after a failure.
        // The caption is appended either way, so line n of the text still belongs to picture n.
        ok = picture(root + "images/click/" + std::to_string(n) + ".png", pictures[n - 1]) && ok;
        text += std::string(pictures[n - 1].caption) + "\n";
    }
    // The captions are written even when a picture failed; the result is false if either step
    // failed.
    return gen::write_text(root + "text/click.txt", text) && ok;
}
