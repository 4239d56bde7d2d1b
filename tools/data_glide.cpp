// The pointer-movement pictures' data: "images/glide/bgd.png", an 800 by 600 garden scene (the
// sun, a house window, a barn and a pond), and "1.png" to "4.png", the same parts of the scene
// with something happening in them: the sun smiles, a cat looks out of the window, the barn doors
// open on a cow, a frog and a duck come up in the pond. The overlays are opaque crops of the
// scene, drawn unmasked at fixed places, so each fits seamlessly over its part of the scene.
#include <cmath>
#include <cstdio>
#include <utility>

#include "gen.h"

namespace {

using gen::argb;
using gen::Picture;
using gen::rgb;

struct Place {
    int x, y, w, h;
};
// Where overlay i lies on the scene (slots 1 to 4).
constexpr Place places[5] = {{0, 0, 0, 0}, {19, 20, 202, 204}, {547, 11, 230, 226},
                             {16, 258, 333, 333}, {476, 276, 305, 305}};

bool emoji_missing = false;

void put(Picture& p, const char* utf8, int size, int cx, int cy) {
    const Picture e = gen::emoji(utf8, size);
    if (e.w == 0) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", utf8);
        emoji_missing = true;
        return;
    }
    gen::blit_centred(p, e, cx, cy);
}

// The closed barn doors: two boards with white cross braces.
void barn_doors(Picture& p) {
    gen::fill_rect(p, 86, 400, 192, 190, rgb(150, 30, 25));
    for (int half = 0; half < 2; ++half) {
        const int x = 90 + half * 96;
        gen::fill_rect(p, x, 404, 88, 186, rgb(175, 40, 32));
        gen::fill_rect(p, x, 404, 88, 8, rgb(245, 245, 240));
        gen::fill_rect(p, x, 582, 88, 8, rgb(245, 245, 240));
        gen::fill_poly(p, {{double(x), 412.0}, {x + 10.0, 412.0}, {x + 88.0, 574.0}, {x + 78.0, 582.0}},
                       rgb(245, 245, 240));
        gen::fill_poly(p, {{x + 78.0, 412.0}, {x + 88.0, 412.0}, {x + 10.0, 582.0}, {double(x), 574.0}},
                       rgb(245, 245, 240));
    }
}

Picture scene() {
    Picture p(800, 600);
    gen::gradient(p, rgb(110, 180, 250), rgb(200, 235, 255));
    Picture grass(800, 300);
    gen::gradient(grass, rgb(120, 210, 90), rgb(60, 160, 60));
    gen::blit(p, grass, 0, 300);
    for (int x = 0; x < 800; x += 9) gen::fill_circle(p, x + 4, 302, 7, rgb(110, 200, 85));
    // clouds
    for (const auto& c : {std::pair{330, 80}, std::pair{430, 150}}) {
        gen::fill_circle(p, c.first, c.second, 28, rgb(255, 255, 255));
        gen::fill_circle(p, c.first + 32, c.second - 10, 34, rgb(255, 255, 255));
        gen::fill_circle(p, c.first + 66, c.second, 26, rgb(255, 255, 255));
    }
    // the sun
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265 / 6;
        const double c = std::cos(a), s = std::sin(a);
        gen::fill_poly(p, {{119 + 70 * c - 10 * s, 122 + 70 * s + 10 * c}, {119 + 98 * c, 122 + 98 * s},
                           {119 + 70 * c + 10 * s, 122 + 70 * s - 10 * c}},
                       rgb(255, 200, 40));
    }
    gen::fill_circle(p, 119, 122, 68, rgb(255, 215, 50));
    gen::fill_circle(p, 119, 122, 58, rgb(255, 230, 90));
    // the house with its big window, curtains closed
    gen::fill_rect(p, 530, 0, 270, 290, rgb(235, 205, 160));
    gen::fill_rect(p, 553, 13, 219, 219, rgb(250, 250, 250));
    gen::fill_rect(p, 563, 23, 199, 199, rgb(150, 200, 240));
    gen::fill_rect(p, 563, 23, 100, 199, rgb(220, 80, 110));
    gen::fill_rect(p, 662, 23, 100, 199, rgb(220, 80, 110));
    for (int x = 572; x < 760; x += 22) gen::fill_rect(p, x, 23, 4, 199, rgb(195, 60, 90));
    gen::fill_rect(p, 545, 228, 235, 14, rgb(200, 170, 130));
    // the barn
    gen::fill_poly(p, {{16.0, 380.0}, {182.0, 262.0}, {348.0, 380.0}}, rgb(120, 30, 25));
    gen::fill_rect(p, 30, 378, 304, 212, rgb(190, 45, 35));
    gen::fill_circle(p, 182, 330, 26, rgb(245, 245, 240));
    gen::fill_circle(p, 182, 330, 20, rgb(90, 60, 40));
    barn_doors(p);
    // the pond, with reeds at its edge
    gen::fill_circle(p, 628, 440, 140, rgb(80, 150, 90));
    gen::fill_circle(p, 628, 440, 128, rgb(60, 130, 210));
    gen::fill_circle(p, 600, 410, 60, rgb(90, 160, 230));
    for (int k = 0; k < 5; ++k) {
        gen::fill_rect(p, 505 + k * 9, 330 + k * 6, 4, 80, rgb(70, 120, 40));
        gen::fill_round_rect(p, 502 + k * 9, 320 + k * 6, 10, 26, 5, rgb(130, 80, 40));
    }
    gen::fill_circle(p, 700, 500, 22, rgb(70, 170, 70));
    gen::fill_circle(p, 560, 510, 18, rgb(70, 170, 70));
    gen::flatten_onto(p, rgb(0, 0, 0));
    return p;
}

Picture crop(const Picture& p, const Place& at) {
    Picture c(at.w, at.h);
    for (int y = 0; y < at.h; ++y)
        for (int x = 0; x < at.w; ++x) c.at(x, y) = p.at(at.x + x, at.y + y);
    return c;
}

Picture overlay(const Picture& bgd, int i) {
    const Place at = places[i];
    Picture p = crop(bgd, at);
    // Coordinates below are those of the scene, moved into the crop.
    const int ox = -at.x, oy = -at.y;
    switch (i) {
        case 1:
            put(p, "🌞", 150, 119 + ox, 122 + oy);
            break;
        case 2:
            gen::fill_rect(p, 563 + ox, 23 + oy, 199, 199, rgb(150, 200, 240));
            gen::fill_rect(p, 563 + ox, 23 + oy, 36, 199, rgb(220, 80, 110));
            gen::fill_rect(p, 726 + ox, 23 + oy, 36, 199, rgb(220, 80, 110));
            put(p, "🐱", 150, 662 + ox, 130 + oy);
            break;
        case 3:
            gen::fill_rect(p, 86 + ox, 400 + oy, 192, 190, rgb(60, 35, 25));
            gen::fill_rect(p, 30 + ox, 404 + oy, 56, 186, rgb(175, 40, 32));
            gen::fill_rect(p, 278 + ox, 404 + oy, 56, 186, rgb(175, 40, 32));
            put(p, "🐮", 150, 182 + ox, 500 + oy);
            break;
        case 4:
            put(p, "🐸", 110, 580 + ox, 420 + oy);
            put(p, "🦆", 100, 690 + ox, 470 + oy);
            put(p, "🐟", 60, 620 + ox, 520 + oy);
            break;
        default: break;
    }
    gen::flatten_onto(p, rgb(0, 0, 0));
    return p;
}

}  // namespace

DATA_MODULE(glide) {
    const std::string base = root + "images/glide/";
    emoji_missing = false;
    const Picture bgd = scene();
    bool ok = gen::save_png(base + "bgd.png", bgd);
    for (int i = 1; i <= 4; ++i) ok = gen::save_png(base + std::to_string(i) + ".png", overlay(bgd, i)) && ok;
    return ok && !emoji_missing;
}
