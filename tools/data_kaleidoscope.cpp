// The kaleidoscope's data in "images/kaleidoscope/": eight busy 800 by 600 pictures (the chooser
// shows them scaled down as their own thumbnails), "mask2.png", the cut next to the pointer, and
// "ring.png", the frame round the pattern.
//
// The mask is pure black where the picture shows through and pure white elsewhere; the program
// makes pure white transparent in the cut, so the pattern is a disc of mirrored wedges. The
// pictures are loaded masked and cut with white as the mask colour: they have no pure black and
// no pure white pixel, so nothing of them goes missing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data_quiz_art.h"
#include "gen.h"

namespace {

using namespace art;
using gen::argb;
using gen::rgb;

constexpr int kWidth = 800, kHeight = 600;
// The side of the cut square; the pattern is a disc of this radius round the pointer.
constexpr int kTile = 160;
// The ring reaches this far beyond the disc.
constexpr int kRingPad = 14;
constexpr double pi = 3.141592653589793;

struct Theme {
    const char* file;
    uint32_t top, bottom;             // the background gradient
    std::vector<uint32_t> blobs;      // colours of the soft circles behind the emoji
    std::vector<const char*> emoji;   // what is scattered over it
    uint64_t seed;
};

const std::vector<Theme>& themes() {
    static const std::vector<Theme> list = {
        {"fruit.png", rgb(255, 214, 120), rgb(255, 140, 90),
         {rgb(255, 240, 160), rgb(255, 180, 200), rgb(190, 240, 140)},
         {"🍎", "🍊", "🍋", "🍌", "🍉", "🍇", "🍓", "🍒", "🍑", "🍍", "🥝", "🍐"}, 3},
        {"flowers.png", rgb(190, 240, 170), rgb(90, 180, 100),
         {rgb(255, 200, 230), rgb(255, 250, 170), rgb(200, 220, 255)},
         {"🌷", "🌸", "🌼", "🌻", "🌹", "🌺", "🦋", "🐝", "🐞", "🍀"}, 7},
        {"sea.png", rgb(110, 210, 250), rgb(20, 80, 170),
         {rgb(160, 235, 255), rgb(90, 160, 230), rgb(250, 230, 170)},
         {"🐠", "🐟", "🐡", "🐙", "🦀", "🐚", "🐳", "🐬", "🦑", "🐢", "⭐"}, 11},
        {"sweets.png", rgb(255, 200, 230), rgb(200, 120, 220),
         {rgb(255, 240, 250), rgb(180, 230, 255), rgb(255, 230, 150)},
         {"🍭", "🍬", "🧁", "🍩", "🍪", "🍰", "🍦", "🍫", "🎂", "🍡"}, 13},
        {"space.png", rgb(40, 30, 110), rgb(120, 40, 140),
         {rgb(80, 60, 170), rgb(170, 70, 170), rgb(60, 120, 200)},
         {"🚀", "🪐", "🌙", "⭐", "🌟", "👽", "🛸", "🌍", "☄️", "🛰️"}, 17},
        {"toys.png", rgb(200, 230, 255), rgb(255, 220, 160),
         {rgb(255, 170, 170), rgb(170, 220, 255), rgb(200, 255, 190)},
         {"🧸", "🎈", "🪁", "⚽", "🏀", "🎁", "🪀", "🚂", "🎨", "🥁", "🎲"}, 19},
        {"autumn.png", rgb(255, 200, 110), rgb(190, 90, 50),
         {rgb(255, 230, 150), rgb(230, 140, 70), rgb(170, 200, 90)},
         {"🍁", "🍂", "🍄", "🌰", "🎃", "🦔", "🐿️", "🍎", "🌾"}, 23},
        {"shapes.png", rgb(250, 250, 200), rgb(200, 230, 250), {}, {}, 29},
    };
    return list;
}

// A star with n points round (cx, cy).
void star(Picture& p, double cx, double cy, double r, int n, double turn, uint32_t colour) {
    std::vector<Pt> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = turn + i * pi / n;
        const double d = i % 2 == 0 ? r : r * 0.45;
        pts.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
    }
    fill_polygon(p, pts, colour);
}

// A regular polygon of n corners round (cx, cy).
void polygon(Picture& p, double cx, double cy, double r, int n, double turn, uint32_t colour) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) pts.push_back({cx + r * std::cos(turn + 2 * pi * i / n), cy + r * std::sin(turn + 2 * pi * i / n)});
    fill_polygon(p, pts, colour);
}

uint32_t bright(gen::Random& rnd) {
    static const uint32_t colours[] = {rgb(240, 60, 70),  rgb(255, 150, 40), rgb(255, 220, 50),
                                       rgb(80, 200, 90),  rgb(50, 150, 240), rgb(150, 80, 220),
                                       rgb(250, 100, 180), rgb(40, 200, 200)};
    return colours[rnd.range(0, 7)];
}

// Shapes of our own: circles, stars, polygons and rings in bright colours, layer on layer.
void shapes(Picture& p, gen::Random& rnd) {
    for (int i = 0; i < 140; ++i) {
        const double x = rnd.range(-20, kWidth + 20), y = rnd.range(-20, kHeight + 20);
        const double r = rnd.range(14, 70);
        const double turn = rnd.range(0, 359) * pi / 180;
        const uint32_t c = bright(rnd);
        switch (rnd.range(0, 4)) {
            case 0: gen::fill_circle(p, x, y, r, c); break;
            case 1: star(p, x, y, r, rnd.range(5, 7), turn, c); break;
            case 2: polygon(p, x, y, r, rnd.range(3, 6), turn, c); break;
            case 3: stroke_circle(p, x, y, r, r / 3, c); break;
            default:
                gen::fill_circle(p, x, y, r, c);
                gen::fill_circle(p, x, y, r * 0.6, bright(rnd));
                gen::fill_circle(p, x, y, r * 0.25, bright(rnd));
                break;
        }
    }
}

Picture picture(const Theme& t) {
    Picture p(kWidth, kHeight);
    gen::gradient(p, t.top, t.bottom);
    gen::Random rnd(t.seed);
    if (t.emoji.empty()) {
        shapes(p, rnd);
    } else {
        for (int i = 0; i < 40; ++i) {
            const uint32_t c = t.blobs[size_t(rnd.range(0, int(t.blobs.size()) - 1))];
            gen::fill_circle(p, rnd.range(0, kWidth), rnd.range(0, kHeight), rnd.range(20, 80),
                             (c & 0xFFFFFF) | 0xA0000000u);
        }
        for (int i = 0; i < 26; ++i) star(p, rnd.range(0, kWidth), rnd.range(0, kHeight), rnd.range(6, 14), 5, 0, argb(200, 255, 255, 230));
        // A loose grid with jitter, so that every part of the screen has something to mirror.
        for (int y = 30; y < kHeight + 40; y += 78)
            for (int x = 30 + (y / 78 % 2) * 45; x < kWidth + 40; x += 90) {
                const char* e = t.emoji[size_t(rnd.range(0, int(t.emoji.size()) - 1))];
                put(p, e, rnd.range(58, 96), x + rnd.range(-18, 18), y + rnd.range(-14, 14));
            }
    }
    gen::flatten_onto(p, t.bottom);
    // Pure black would not be drawn and pure white would drop out of the cut.
    for (uint32_t& v : p.px) {
        if ((v & 0xFFFFFF) == 0) v = rgb(1, 1, 1);
        if ((v & 0xFFFFFF) == 0xFFFFFF) v = rgb(254, 254, 254);
    }
    return p;
}

// Black in the wedge below the square's diagonal (which ends at the pointer, in the bottom-right
// corner) within the disc round the pointer; white elsewhere. The program mirrors the wedge
// across the diagonal and round the pointer into the whole disc.
Picture mask() {
    Picture p(kTile, kTile, rgb(255, 255, 255));
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x <= y; ++x) {
            const double dx = kTile - (x + 0.5), dy = kTile - (y + 0.5);
            if (dx * dx + dy * dy <= double(kTile - 1) * (kTile - 1)) p.at(x, y) = rgb(0, 0, 0);
        }
    return p;
}

// A rainbow band round the disc with a darker rim and eight jewels, on transparent black.
Picture ring() {
    const int size = 2 * (kTile + kRingPad);
    const double c = size / 2.0;
    Picture p(size, size, 0);
    stroke_circle(p, c, c, kTile + 5, 16, rgb(60, 40, 90));
    Picture band(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            const double d = std::hypot(dx, dy);
            const double edge = std::min(d - (kTile - 1.0), kTile + 10.0 - d);
            if (edge <= -0.5) continue;
            const double hue = (std::atan2(dy, dx) + pi) / (2 * pi) * 6;  // 0 to 6 round the ring
            const int k = int(hue) % 6;
            const double f = hue - std::floor(hue);
            const double up = f, down = 1 - f;
            double r = 1, g = 1, b = 1;
            switch (k) {
                case 0: r = 1, g = up, b = 0; break;
                case 1: r = down, g = 1, b = 0; break;
                case 2: r = 0, g = 1, b = up; break;
                case 3: r = 0, g = down, b = 1; break;
                case 4: r = up, g = 0, b = 1; break;
                default: r = 1, g = 0, b = down; break;
            }
            auto ch = [](double v) { return int(std::lround(60 + 190 * v)); };
            const int a = int(std::lround(std::clamp(edge + 0.5, 0.0, 1.0) * 255));
            band.at(x, y) = argb(a, ch(r), ch(g), ch(b));
        }
    gen::blit(p, band, 0, 0);
    for (int i = 0; i < 8; ++i) {
        const double a = i * pi / 4 + pi / 8;
        const double x = c + (kTile + 5) * std::cos(a), y = c + (kTile + 5) * std::sin(a);
        gen::fill_circle(p, x, y, 9, rgb(255, 250, 220));
        gen::fill_circle(p, x, y, 6, i % 2 ? rgb(230, 60, 120) : rgb(60, 130, 240));
    }
    // Transparent pixels are pure black; visible ones never are.
    for (uint32_t& v : p.px) {
        if ((v >> 24) == 0) v = 0;
        else if ((v & 0xFFFFFF) == 0) v = (v & 0xFF000000u) | 0x010101u;
    }
    return p;
}

}  // namespace

DATA_MODULE(kaleidoscope) {
    const std::string base = root + "images/kaleidoscope/";
    faults().clear();
    bool ok = true;
    for (const Theme& t : themes()) ok = gen::save_png(base + t.file, picture(t)) && ok;
    ok = gen::save_png(base + "mask2.png", mask()) && ok;
    ok = gen::save_png(base + "ring.png", ring()) && ok;
    for (const std::string& e : faults()) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", e.c_str());
        ok = false;
    }
    return ok;
}
