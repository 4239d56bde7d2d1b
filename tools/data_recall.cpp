// The picture-guessing game's data: "images/recall/1.png" to "15.png", "frame.png" and "shadow.png".
// The fifteen pictures (145 pixels square, loaded unmasked, so opaque) are told apart at a glance:
// each is one thing on a tile of its own colour with its name under it, since the child keeps one
// in mind through four rounds of "is it among these?". The revealed picture stands 70 pixels inside
// the frame and 25 pixels inside the shadow; both load masked, so everything but the gold frame
// and the shade is pure black (the frame's window is where the picture shows through).
#include <cmath>
#include <cstdio>

#include "data_quiz_art.h"
#include "gen.h"

namespace {

using namespace art;
using gen::argb;
using gen::rgb;

constexpr int pic = 145;
constexpr int frame_size = pic + 2 * 70, frame_in = 70;
constexpr int shadow_size = pic + 2 * 25, shadow_in = 25;
constexpr uint32_t page = rgb(255, 255, 204);

struct Thing {
    const char* name;
    const char* emoji;
    uint32_t tile;
};

const Thing things[15] = {
    {"Rocket", "🚀", rgb(190, 215, 255)},     {"Balloon", "🎈", rgb(255, 205, 215)},
    {"Ice cream", "🍦", rgb(255, 230, 190)},  {"Turtle", "🐢", rgb(200, 240, 200)},
    {"Rainbow", "🌈", rgb(205, 230, 255)},    {"Train", "🚂", rgb(230, 215, 255)},
    {"Butterfly", "🦋", rgb(215, 245, 240)},  {"Ball", "⚽", rgb(210, 245, 190)},
    {"Present", "🎁", rgb(255, 215, 240)},    {"Octopus", "🐙", rgb(195, 230, 250)},
    {"Strawberry", "🍓", rgb(255, 225, 210)}, {"Unicorn", "🦄", rgb(240, 220, 255)},
    {"Sunflower", "🌻", rgb(255, 245, 185)},  {"Whale", "🐳", rgb(200, 225, 255)},
    {"Helicopter", "🚁", rgb(225, 240, 205)},
};

Picture thing_picture(const Thing& t) {
    Picture p(pic, pic);
    gen::fill_round_rect(p, 0, 0, pic, pic, 18, mix(t.tile, rgb(80, 80, 120), 0.35));
    gen::fill_round_rect(p, 3, 3, pic - 6, pic - 6, 15, t.tile);
    put(p, t.emoji, 96, pic / 2, 60);
    put_text(p, t.name, gen::Face::SansBold, 17, rgb(60, 50, 90), pic / 2, 125);
    gen::flatten_onto(p, page);
    return p;
}

Picture frame() {
    Picture p(frame_size, frame_size);
    const int outer = 14, window = frame_in + 2, inner = frame_size - 2 * window, span = frame_size - 2 * outer;
    gen::fill_round_rect(p, outer, outer, span, span, 22, rgb(150, 95, 20));
    gen::fill_round_rect(p, outer + 4, outer + 4, span - 8, span - 8, 19, rgb(240, 190, 60));
    gen::fill_round_rect(p, outer + 14, outer + 14, span - 28, span - 28, 12, rgb(255, 222, 105));
    gen::fill_round_rect(p, window - 16, window - 16, inner + 32, inner + 32, 8, rgb(235, 180, 55));
    gen::fill_rect(p, window - 6, window - 6, inner + 12, inner + 12, rgb(160, 105, 25));
    // Beads along the middle of the frame, and coloured gems between them.
    static const uint32_t gems[] = {rgb(230, 60, 80), rgb(60, 150, 230), rgb(70, 190, 90), rgb(170, 90, 220)};
    const double ring = (outer + 14 + window - 16) / 2.0, far = frame_size - ring;
    for (int k = 0; k <= 10; ++k) {
        double t = ring + (far - ring) * k / 10.0;
        for (auto [x, y] : {std::pair{t, ring}, std::pair{t, far}, std::pair{ring, t}, std::pair{far, t}})
            if (k % 2) fill_circle(p, x, y, 4.5, gems[(k / 2) % 4]);
            else fill_circle(p, x, y, 3, rgb(255, 250, 215));
    }
    // The window.
    for (int y = window; y < window + inner; ++y)
        for (int x = window; x < window + inner; ++x) p.at(x, y) = 0;
    for (int c = 0; c < 4; ++c) {
        int x = c % 2 ? frame_size - outer - 6 : outer + 6, y = c / 2 ? frame_size - outer - 6 : outer + 6;
        put(p, c == 0 || c == 3 ? "⭐" : "✨", 50, x, y);
    }
    gen::flatten_for_mask(p);
    return p;
}

Picture shadow() {
    // The frame's shade on the top and left of the picture, deepest at the edge.
    Picture p(shadow_size, shadow_size);
    const int from = shadow_in + 2, to = shadow_in + pic - 2;
    for (int band = 0; band < 14; ++band) {
        uint32_t c = mix(rgb(40, 25, 10), rgb(150, 130, 110), band / 13.0);
        for (int x = from + band; x < to; ++x) p.at(x, from + band) = c;
        for (int y = from + band; y < to; ++y) p.at(from + band, y) = c;
    }
    gen::flatten_for_mask(p);
    return p;
}

}  // namespace

DATA_MODULE(recall) {
    const std::string base = root + "images/recall/";
    faults().clear();
    bool ok = true;
    for (int n = 1; n <= 15; ++n) ok = gen::save_png(base + std::to_string(n) + ".png", thing_picture(things[n - 1])) && ok;
    ok = gen::save_png(base + "frame.png", frame()) && ok;
    ok = gen::save_png(base + "shadow.png", shadow()) && ok;
    for (const std::string& e : faults()) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", e.c_str());
        ok = false;
    }
    return ok;
}
