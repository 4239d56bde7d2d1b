// The letters jigsaw's data: the picture folders under "images/tavi_AL/" (thumbnail, piece list,
// twelve pieces in three rows of four and the outline template) and the seven flash frames of the
// praise flash under "images/flash/1/".
#include <algorithm>
#include <cmath>

#include "gen.h"
#include "jigsaw_cut.h"

namespace {

using gen::argb;
using gen::Picture;
using gen::rgb;

// Three rows of four pieces. The same rows, columns and seed go to both gen::cut_jigsaw and
// gen::jigsaw_owners in write_picture, and the rows and columns are also written to the top of
// pieces.txt.
constexpr int kRows = 3, kCols = 4;

// Centres the emoji picture of the given size on (cx, cy). Later calls draw over earlier ones, so
// each scene below lists its emoji from back to front.
void put(Picture& p, const char* e, int size, int cx, int cy) {
    gen::blit_centred(p, gen::emoji(e, size), cx, cy);
}

// A sky gradient over the whole board, a grass band from y 250 for 134 rows, and a large circle
// centred far below the board. Its top is at 1100 − 860 = 240, so only a gentle curved hill shows
// above the band.
Picture zoo() {
    Picture p(gen::kBoardW, gen::kBoardH);
    gen::gradient(p, rgb(140, 210, 255), rgb(220, 244, 255));
    gen::fill_rect(p, 0, 250, gen::kBoardW, 134, rgb(150, 210, 90));
    gen::fill_circle(p, 420, 1100, 860, rgb(130, 196, 78));
    put(p, "🌳", 120, 60, 200);
    put(p, "🌴", 110, 470, 190);
    put(p, "🦒", 150, 180, 210);
    put(p, "🐘", 130, 350, 260);
    put(p, "🦓", 96, 90, 320);
    put(p, "🦁", 90, 240, 330);
    put(p, "🐒", 70, 440, 320);
    put(p, "🦜", 60, 300, 80);
    put(p, "☁️", 80, 420, 60);
    put(p, "☀️", 80, 70, 50);
    return p;
}

// A wall gradient over a wooden floor that starts at y 270. Darker 3-pixel seams are drawn every
// 64 pixels across the floor as planks.
Picture toys() {
    Picture p(gen::kBoardW, gen::kBoardH);
    gen::gradient(p, rgb(255, 232, 200), rgb(255, 204, 170));
    gen::fill_rect(p, 0, 270, gen::kBoardW, 114, rgb(196, 140, 96));
    for (int x = 0; x < gen::kBoardW; x += 64) gen::fill_rect(p, x, 270, 3, 114, rgb(170, 116, 76));
    put(p, "🧸", 140, 110, 250);
    put(p, "🚂", 120, 300, 310);
    put(p, "🪁", 90, 420, 90);
    put(p, "🎈", 80, 250, 80);
    put(p, "🎈", 64, 320, 60);
    put(p, "⚽", 64, 460, 320);
    put(p, "🪀", 56, 440, 210);
    put(p, "🎁", 80, 290, 190);
    put(p, "🦆", 60, 60, 340);
    put(p, "🚀", 70, 70, 70);
    return p;
}

// The hill circle's top is at 980 − 720 = 260. Each blanket square takes its colour from the
// parity of (x + y) / 20. For example, x 60, y 250 gives 15, which is odd, so the square is red;
// the square to its right gives 16, so it is white.
Picture picnic() {
    Picture p(gen::kBoardW, gen::kBoardH);
    gen::gradient(p, rgb(120, 200, 255), rgb(200, 236, 255));
    gen::fill_circle(p, 256, 980, 720, rgb(110, 196, 84));
    // a checked blanket
    for (int y = 250; y < 370; y += 20)
        for (int x = 60; x < 450; x += 20)
            gen::fill_rect(p, x, y, 20, 20, ((x + y) / 20) % 2 ? rgb(235, 70, 70) : rgb(255, 245, 245));
    put(p, "🧺", 110, 160, 260);
    put(p, "🍉", 76, 300, 300);
    put(p, "🍎", 56, 390, 280);
    put(p, "🍌", 60, 420, 340);
    put(p, "🧃", 50, 250, 340);
    put(p, "🐝", 44, 370, 150);
    put(p, "🌈", 150, 330, 110);
    put(p, "🦋", 60, 80, 100);
    put(p, "🌻", 60, 40, 230);
    put(p, "🌼", 50, 480, 230);
    return p;
}

// One jigsaw picture. scene is called once to draw it. seed makes the cut repeatable and is shared
// by the pieces and the outline template.
struct picture_spec {
    const char* name;
    Picture (*scene)();
    // Only the pieces follow this flag; template.bmp and tn.png keep fixed formats.
    bool png;  // piece pictures as ".png" rather than ".bmp"
    uint64_t seed;
};

// Of the three pictures, only toys writes its pieces as PNG.
const picture_spec kPictures[] = {
    {"zoo", zoo, false, 61},
    {"toys", toys, true, 67},
    {"picnic", picnic, false, 71},
};

// Pure black where no edge runs, a two-pixel light line where two pieces meet.
Picture outline(const std::vector<int>& owner) {
    // owner holds one entry per board pixel, in rows of kBoardW, so it needs at least kBoardW ×
    // kBoardH entries.
    Picture t(gen::kBoardW, gen::kBoardH, rgb(0, 0, 0));
    auto at = [&](int x, int y) { return owner[size_t(y) * gen::kBoardW + x]; };
    for (int y = 0; y < gen::kBoardH; ++y)
        for (int x = 0; x < gen::kBoardW; ++x) {
            const int o = at(x, y);
            // A pixel counts as an edge when any of its four neighbours has a different owner.
            // Both pixels on either side of a border are lit, which makes the line two pixels
            // wide. Neighbours beyond the board are skipped, so the board's own rim stays black.
            const bool edge = (x + 1 < gen::kBoardW && at(x + 1, y) != o) ||
                              (y + 1 < gen::kBoardH && at(x, y + 1) != o) ||
                              (x > 0 && at(x - 1, y) != o) || (y > 0 && at(x, y - 1) != o);
            if (edge) t.at(x, y) = rgb(250, 250, 240);
        }
    return t;
}

bool write_picture(const std::string& root, const picture_spec& spec) {
    const std::string dir = root + "images/tavi_AL/" + spec.name + "/";
    Picture scene = spec.scene();
    // The scene is flattened onto white before cutting, so the pieces, the template and the
    // thumbnail all come from the same opaque picture.
    gen::flatten_onto(scene, rgb(255, 255, 255));
    const auto pieces = gen::cut_jigsaw(scene, kRows, kCols, spec.seed);
    // Lines 1 to 4: the rows, the columns and the cell size (not read); then x and y of each centre.
    std::string list = std::to_string(kRows) + "\n" + std::to_string(kCols) + "\n" +
                       std::to_string(gen::kBoardW / kCols) + "\n" +
                       std::to_string(gen::kBoardH / kRows) + "\n";
    // Two lines per piece, in the order gen::cut_jigsaw returns them. Piece k of that list is
    // saved as file k + 1, so the centres line up with the file numbers.
    for (const auto& piece : pieces) list += std::to_string(piece.cx) + "\n" + std::to_string(piece.cy) + "\n";
    bool ok = gen::write_text(dir + "pieces.txt", list);
    for (size_t k = 0; k < pieces.size(); ++k) {
        const std::string path = dir + std::to_string(k + 1) + (spec.png ? ".png" : ".bmp");
        // ok stays false once any write has failed, but the later files are still attempted.
        ok &= spec.png ? gen::save_png(path, pieces[k].pic) : gen::save_bmp(path, pieces[k].pic);
    }
    ok &= gen::save_bmp(dir + "template.bmp",
                        outline(gen::jigsaw_owners(gen::kBoardW, gen::kBoardH, kRows, kCols, spec.seed)));
    // The thumbnail is the flattened scene at half width and half height.
    ok &= gen::save_png(dir + "tn.png", gen::scale(scene, gen::kBoardW / 2, gen::kBoardH / 2));
    return ok;
}

// Flash frame k of 7: a star of light that grows to frame 5 and fades over frames 6 and 7. It is
// drawn additively, so its pure black surround adds nothing.
bool flash_frame(const std::string& root, int k) {
    const int s = 128;
    const double c = s / 2.0;
    // grow rises by 0.2 per frame, from 0.2 at frame 1 to 1 at frame 5, and stays there. fade is 1
    // up to frame 5, then 0.7 at frame 6 and 0.4 at frame 7.
    const double grow = std::min(k, 5) / 5.0;
    const double fade = k <= 5 ? 1.0 : 1.0 - (k - 5) * 0.3;
    Picture p(s, s, rgb(0, 0, 0));
    // The glow radius grows from 22.8 at frame 1 to 58 at frame 5. The rays grow from 28.4 to 62,
    // and the whole star turns 0.2 radians per frame.
    const double glow = 14 + 44 * grow;
    const double rays = 20 + 42 * grow;
    const double turn = k * 0.2;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            const double d = std::hypot(dx, dy);
            const double a = std::atan2(dy, dx) + turn;
            double v = std::max(0.0, 1.0 - d / glow);
            v = v * v;
            // cos(4a) peaks eight times round the circle. Raising its absolute value to the 24th
            // power squeezes each peak into a thin spoke, which then fades out linearly towards
            // the rays' radius.
            const double spoke = std::pow(std::fabs(std::cos(4 * a)), 24) * std::max(0.0, 1.0 - d / rays);
            v = std::min(1.0, (v + 0.8 * spoke) * fade);
            // Pixels this faint stay pure black.
            if (v <= 0.02) continue;
            const int r = int(std::lround(255 * v));
            const int g = int(std::lround(235 * v));
            // Blue grows with v squared as well as v, so the bright centre is whiter and the faint
            // edges are yellower. At v = 1 the colour is (255, 235, 190); at v = 0.5 it is (128,
            // 118, 58).
            const int b = int(std::lround(150 * v * v + 40 * v));
            // Each channel is at least 1, so a lit pixel is never pure black.
            p.at(x, y) = rgb(std::max(r, 1), std::max(g, 1), std::max(b, 1));
        }
    return gen::save_png(root + "images/flash/1/" + std::to_string(k) + ".png", p);
}

}  // namespace

DATA_MODULE(quillo) {
    bool ok = true;
    // Every picture and all seven flash frames are written even after a failure; the result is
    // false if any one of them failed.
    for (const picture_spec& spec : kPictures) ok &= write_picture(root, spec);
    for (int k = 1; k <= 7; ++k) ok &= flash_frame(root, k);
    return ok;
}
