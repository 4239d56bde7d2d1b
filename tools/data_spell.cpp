// The spelling keyboard's data: "images/spell/rainbow.png", 700 by 70 pixels, the colours from
// which the text's colour is picked: the hues from red round to violet from left to right, pale
// at the top, full in the middle rows and deep at the bottom. The picture is drawn masked, so it
// has no pure black pixel.
#include <cmath>

#include "gen.h"

namespace {

using gen::Picture;

constexpr int kWidth = 700, kHeight = 70;

// A fully saturated colour of the hue (0 to 360 degrees), as red, green and blue 0 to 1.
void hue_colour(double hue, double& r, double& g, double& b) {
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    r = g = b = 0;
    switch (int(h)) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
}

Picture rainbow() {
    Picture p(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        double r, g, b;
        hue_colour(300.0 * x / (kWidth - 1), r, g, b);  // red round to violet
        for (int y = 0; y < kHeight; ++y) {
            const double t = double(y) / (kHeight - 1);  // 0 top, 1 bottom
            double cr = r, cg = g, cb = b;
            if (t < 0.4) {  // towards white at the top
                const double w = (0.4 - t) / 0.4 * 0.65;
                cr += (1 - cr) * w, cg += (1 - cg) * w, cb += (1 - cb) * w;
            } else if (t > 0.6) {  // deeper at the bottom
                const double d = 1 - (t - 0.6) / 0.4 * 0.6;
                cr *= d, cg *= d, cb *= d;
            }
            p.at(x, y) = gen::rgb(int(std::lround(cr * 255)), int(std::lround(cg * 255)),
                                  int(std::lround(cb * 255)));
        }
    }
    gen::flatten_for_mask(p);
    return p;
}

}  // namespace

DATA_MODULE(spell) { return gen::save_png(root + "images/spell/rainbow.png", rainbow()); }
