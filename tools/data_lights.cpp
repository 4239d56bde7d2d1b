// The crossing lights' data: "images/lights/lights_off.png" (the crossing with both lamps dark,
// opaque on the program's mint background), "lights_left.png" and "lights_right.png" (one lamp
// lit on pure black, drawn masked over the dark picture at the same place) and
// "sounds/crossing.wav", the looping warning bell: two strokes a second, in time with the lamps.
#include <cmath>
#include <vector>

#include "gen.h"

namespace {

using gen::argb;
using gen::Picture;
using gen::rgb;

constexpr int width = 500, height = 380;
constexpr uint32_t background = rgb(127, 255, 224);
constexpr double lamp_y = 215, lamp_r = 46, left_x = 130, right_x = 370;

// A bar of the crossbuck from (x1, y1) to (x2, y2), t pixels wide.
void bar(Picture& p, double x1, double y1, double x2, double y2, double t, uint32_t colour) {
    const double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / len * t / 2, ny = dx / len * t / 2;
    gen::fill_poly(p, {{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}},
                   colour);
}

Picture lights_off() {
    Picture p(width, height, background);
    // ground and post
    gen::fill_round_rect(p, 170, 350, 160, 30, 8, rgb(120, 120, 120));
    gen::fill_rect(p, 238, 20, 24, 340, rgb(90, 90, 100));
    gen::fill_rect(p, 244, 20, 6, 340, rgb(150, 150, 160));
    // the crossbuck: two white boards with red rims
    for (int s = -1; s <= 1; s += 2) {
        bar(p, 250 - 120.0, 20 + 55.0 - s * 45.0, 250 + 120.0, 20 + 55.0 + s * 45.0, 34, rgb(200, 30, 30));
        bar(p, 250 - 114.0, 20 + 55.0 - s * 43.0, 250 + 114.0, 20 + 55.0 + s * 43.0, 24, rgb(250, 250, 250));
    }
    // the lamp bar with the two hoods and dark lenses
    gen::fill_round_rect(p, 60, 200, 380, 30, 12, rgb(40, 40, 45));
    for (double x : {left_x, right_x}) {
        gen::fill_circle(p, x, lamp_y, lamp_r + 16, rgb(30, 30, 30));
        gen::fill_circle(p, x, lamp_y, lamp_r + 10, rgb(235, 235, 235));
        gen::fill_circle(p, x, lamp_y, lamp_r, rgb(90, 20, 20));
        gen::fill_circle(p, x - 14, lamp_y - 14, 10, rgb(120, 45, 45));
    }
    // a sign board under the lamps
    gen::fill_round_rect(p, 180, 280, 140, 50, 10, rgb(250, 250, 250));
    gen::fill_round_rect(p, 184, 284, 132, 42, 8, rgb(200, 30, 30));
    gen::blit_centred(p, gen::text("STOP", gen::Face::SansBold, 30, rgb(255, 255, 255)), 250, 305);
    gen::flatten_onto(p, background);
    return p;
}

// One lamp lit on pure black: the bright lens with a glint.
Picture lamp_lit(double x) {
    Picture p(width, height, argb(0, 0, 0, 0));
    gen::fill_circle(p, x, lamp_y, lamp_r, rgb(255, 40, 30));
    gen::fill_circle(p, x, lamp_y, lamp_r - 12, rgb(255, 110, 80));
    gen::fill_circle(p, x - 14, lamp_y - 14, 10, rgb(255, 230, 210));
    gen::flatten_for_mask(p);
    return p;
}

// Two bell strokes in one second, so that the loop rings twice a second without a seam.
std::vector<float> crossing_sound(int rate) {
    std::vector<float> out(size_t(rate), 0.0f);
    for (double start : {0.0, 0.5}) {
        const size_t at = size_t(start * rate);
        gen::mix_into(out, gen::tone(880.0, 0.45, rate, 0.35), at);
        gen::mix_into(out, gen::tone(1320.0, 0.3, rate, 0.15), at);
    }
    return out;
}

}  // namespace

DATA_MODULE(lights) {
    const std::string base = root + "images/lights/";
    bool ok = gen::save_png(base + "lights_off.png", lights_off());
    ok = gen::save_png(base + "lights_left.png", lamp_lit(left_x)) && ok;
    ok = gen::save_png(base + "lights_right.png", lamp_lit(right_x)) && ok;
    ok = gen::save_wav(root + "sounds/crossing.wav", crossing_sound(22050), 22050) && ok;
    return ok;
}
