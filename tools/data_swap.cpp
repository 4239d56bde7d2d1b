// The tile-swap puzzle's data: its pictures "images/swap/pictures/*.png" (800 by 600, each its own
// thumbnail in the chooser) and the frame "images/swap/frame.png", a border round a pure black
// (transparent) middle that can be cut into the tiles with the picture.
#include <cstdio>
#include <string>

#include "data_quiz_art.h"
#include "gen.h"

namespace {

using gen::argb;
using gen::Picture;
using gen::rgb;

// The pictures and the frame share this 800 by 600 size, so the frame lies exactly over a picture.
constexpr int W = 800, H = 600;

using art::put;

// Both circles are centred far below the 600-pixel picture, so only their tops show as curved
// hills: the far one's top is at y 420 (980 - 560) and the near one's at 440 (1040 - 600). The far
// one is drawn first, so the near one covers it where they meet.
void hills(Picture& p, uint32_t near, uint32_t far) {
    gen::fill_circle(p, 160, 980, 560, far);
    gen::fill_circle(p, 700, 1040, 600, near);
}

Picture farm() {
    Picture p(W, H);
    gen::gradient(p, rgb(110, 190, 255), rgb(210, 240, 255));
    hills(p, rgb(96, 182, 72), rgb(130, 206, 96));
    put(p, "☀️", 130, 690, 90);
    put(p, "🏡", 190, 520, 300);
    put(p, "🐄", 190, 190, 400);
    put(p, "🐖", 130, 600, 480);
    put(p, "🐓", 110, 380, 440);
    put(p, "🌳", 170, 110, 200);
    for (int i = 0; i < 8; ++i) put(p, "🌻", 56, 50 + i * 100, 565);
    return p;
}

Picture sea() {
    Picture p(W, H);
    gen::gradient(p, rgb(80, 190, 240), rgb(16, 72, 160));
    // The sand is a circle whose top is at y 500 (1500 - 1000), so it shows as a low curved strip
    // along the bottom, below the bubbles, which stay at y 420 or above.
    gen::fill_circle(p, 400, 1500, 1000, rgb(244, 218, 150));
    gen::Random rnd(7);
    for (int i = 0; i < 30; ++i) {
        const double x = rnd.range(10, 790), y = rnd.range(10, 420), r = rnd.range(4, 11);
        gen::fill_circle(p, x, y, r, argb(150, 230, 250, 255));
    }
    put(p, "🐳", 220, 200, 150);
    put(p, "🐠", 130, 600, 120);
    put(p, "🐙", 170, 620, 380);
    put(p, "🐢", 130, 330, 340);
    put(p, "🦀", 110, 150, 520);
    put(p, "🐚", 80, 450, 545);
    put(p, "🐡", 100, 120, 330);
    return p;
}

Picture space() {
    Picture p(W, H);
    gen::gradient(p, rgb(18, 22, 78), rgb(84, 36, 120));
    gen::Random rnd(9);
    for (int i = 0; i < 140; ++i) {
        const double x = rnd.range(0, 799), y = rnd.range(0, 599);
        // Stars whose index is a multiple of three are pale yellow and the rest white; the radius
        // is taken in tenths of a pixel, so the stars stay tiny.
        gen::fill_circle(p, x, y, rnd.range(6, 18) / 10.0, i % 3 ? rgb(255, 255, 255) : rgb(255, 240, 150));
    }
    put(p, "🪐", 200, 600, 150);
    put(p, "🚀", 220, 200, 380);
    put(p, "🌙", 130, 130, 100);
    put(p, "👽", 120, 470, 430);
    put(p, "🛸", 150, 660, 450);
    put(p, "🌍", 110, 380, 170);
    return p;
}

Picture party() {
    Picture p(W, H);
    gen::gradient(p, rgb(255, 230, 245), rgb(255, 190, 210));
    gen::Random rnd(4);
    const uint32_t dots[] = {rgb(255, 120, 120), rgb(120, 200, 255), rgb(255, 220, 80), rgb(150, 230, 130)};
    // The dots take the four colours in turn.
    for (int i = 0; i < 60; ++i) gen::fill_circle(p, rnd.range(0, 799), rnd.range(0, 599), 7, dots[i % 4]);
    put(p, "🎂", 240, 400, 330);
    put(p, "🎈", 150, 120, 160);
    put(p, "🎈", 150, 680, 160);
    put(p, "🎁", 130, 130, 480);
    put(p, "🧸", 150, 670, 470);
    put(p, "🎉", 110, 400, 80);
    return p;
}

Picture jungle() {
    Picture p(W, H);
    gen::gradient(p, rgb(150, 225, 170), rgb(40, 140, 80));
    put(p, "🌴", 260, 130, 260);
    put(p, "🌴", 240, 680, 240);
    put(p, "🦁", 190, 400, 320);
    put(p, "🐘", 170, 170, 480);
    put(p, "🦒", 170, 640, 460);
    put(p, "🐒", 110, 400, 100);
    put(p, "🦜", 90, 560, 90);
    return p;
}

// A picture drawn masked: opaque, with no pure black pixel.
Picture finish(Picture p) {
    // The emoji leave transparent pixels, so the picture is first made opaque on white; the mask
    // step comes last.
    gen::flatten_onto(p, rgb(255, 255, 255));
    gen::flatten_for_mask(p);
    return p;
}

// A playful border 28 pixels wide round a pure black middle.
Picture frame() {
    // The dark band starts 4 pixels outside b, so once the middle is cleared at b, a 4-pixel dark
    // rim is left inside the border.
    const int b = 28;
    Picture p(W, H);
    gen::fill_round_rect(p, 0, 0, W, H, 20, rgb(255, 140, 60));
    gen::fill_round_rect(p, 4, 4, W - 8, H - 8, 17, rgb(255, 205, 90));
    gen::fill_rect(p, b - 4, b - 4, W - 2 * b + 8, H - 2 * b + 8, rgb(230, 110, 40));
    // Stars sit at 14 pixels from the edge, the middle of the 28-pixel border, every 80 pixels,
    // and the rows start away from the corners.
    for (int x = 40; x < W - 20; x += 80) {
        put(p, "⭐", 22, x, 14);
        put(p, "⭐", 22, x, H - 14);
    }
    for (int y = 80; y < H - 40; y += 80) {
        put(p, "⭐", 22, 14, y);
        put(p, "⭐", 22, W - 14, y);
    }
    // The middle is filled with black only after the mask step, which would otherwise lift that
    // black too.
    gen::flatten_for_mask(p);
    gen::fill_rect(p, b, b, W - 2 * b, H - 2 * b, rgb(0, 0, 0));
    return p;
}

}  // namespace

DATA_MODULE(swap) {
    const std::string base = root + "images/swap/";
    // The list is cleared first, so only emoji drawn by this module are reported.
    art::faults().clear();
    // Each save is done before the && ok, so a failed file does not stop the later ones from being
    // written.
    bool ok = gen::save_png(base + "frame.png", frame());
    ok = gen::save_png(base + "pictures/farm.png", finish(farm())) && ok;
    ok = gen::save_png(base + "pictures/jungle.png", finish(jungle())) && ok;
    ok = gen::save_png(base + "pictures/party.png", finish(party())) && ok;
    ok = gen::save_png(base + "pictures/sea.png", finish(sea())) && ok;
    ok = gen::save_png(base + "pictures/space.png", finish(space())) && ok;
    // A missing emoji fails the module even when every file was saved.
    for (const std::string& e : art::faults()) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", e.c_str());
        ok = false;
    }
    return ok;
}
