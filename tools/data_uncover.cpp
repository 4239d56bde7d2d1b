// The uncover puzzle's data: the probe "images/uncover/white.bmp" and the picture folders
// "images/uncover/<name>/": the thumbnail "tn.png", the piece list "pieces.txt", the pieces
// "1.bmp" to "N.bmp" (the scene cut along wavy jigsaw edges, pure black round each piece), the
// template "template.png" (the scene's outlines and the piece borders on pure black) and the
// finished picture "final.png".
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data_quiz_art.h"
#include "gen.h"
#include "jigsaw_cut.h"

namespace {

using art::put;
using gen::argb;
using gen::Picture;
using gen::rgb;

constexpr int W = 800, H = 600;

struct UncoverSpec {
    const char* name;
    int rows, cols;
    bool has_colour;  // writes the background colour lines
    int r, g, b;
    uint64_t seed;
    Picture (*scene)();
};

Picture garden() {
    Picture p(W, H);
    gen::gradient(p, rgb(150, 215, 255), rgb(225, 245, 255));
    gen::fill_circle(p, 400, 1300, 900, rgb(110, 196, 80));
    put(p, "🌈", 330, 400, 170);
    put(p, "🦋", 130, 130, 120);
    put(p, "🐝", 90, 690, 90);
    put(p, "🐞", 90, 620, 330);
    put(p, "🐌", 120, 200, 400);
    const char* flowers[] = {"🌷", "🌸", "🌼", "🌻", "🌹"};
    for (int i = 0; i < 7; ++i) put(p, flowers[i % 5], 100, 60 + i * 113, 530 - (i % 2) * 30);
    return p;
}

Picture pond() {
    Picture p(W, H);
    gen::gradient(p, rgb(170, 230, 255), rgb(235, 250, 255));
    art::fill_ellipse(p, 400, 420, 380, 170, rgb(70, 160, 220));
    art::fill_ellipse(p, 400, 420, 330, 130, rgb(100, 185, 235));
    put(p, "🦆", 160, 280, 380);
    put(p, "🐸", 120, 560, 460);
    put(p, "🐟", 100, 430, 500);
    put(p, "🌞", 140, 680, 100);
    put(p, "🌳", 200, 110, 150);
    put(p, "🐦", 90, 420, 110);
    return p;
}

Picture night() {
    Picture p(W, H);
    gen::gradient(p, rgb(30, 40, 110), rgb(90, 60, 150));
    gen::Random rnd(12);
    for (int i = 0; i < 120; ++i)
        gen::fill_circle(p, rnd.range(0, 799), rnd.range(0, 599), rnd.range(6, 16) / 10.0, rgb(255, 250, 210));
    put(p, "🌕", 180, 620, 140);
    put(p, "🚀", 200, 180, 330);
    put(p, "🦉", 150, 450, 380);
    put(p, "⭐", 80, 330, 110);
    put(p, "🏠", 160, 650, 470);
    return p;
}

Picture toys() {
    Picture p(W, H);
    gen::gradient(p, rgb(255, 235, 200), rgb(255, 205, 160));
    gen::fill_rect(p, 0, 430, W, 170, rgb(200, 140, 90));
    put(p, "🧸", 200, 170, 330);
    put(p, "🚂", 200, 560, 470);
    put(p, "🪁", 140, 620, 140);
    put(p, "⚽", 110, 380, 470);
    put(p, "🎈", 130, 380, 130);
    put(p, "🦖", 130, 130, 520);
    return p;
}

const UncoverSpec specs[] = {
    {"garden", 2, 3, true, 120, 90, 170, 51, garden},
    {"night", 3, 3, false, 0, 0, 0, 52, night},
    {"pond", 3, 4, true, 60, 120, 60, 53, pond},
    {"toys", 4, 4, true, 70, 110, 170, 54, toys},
};

uint32_t luminance(uint32_t c) { return ((c >> 16 & 0xFF) * 3 + (c >> 8 & 0xFF) * 6 + (c & 0xFF)) / 10; }

// The scene's outlines in a dark ink and the piece borders in white, 3 pixels wide, on pure black.
Picture make_template(const Picture& scene, const std::vector<int>& owner) {
    Picture t(W, H, rgb(0, 0, 0));
    for (int y = 0; y + 1 < H; ++y)
        for (int x = 0; x + 1 < W; ++x) {
            const int l = int(luminance(scene.at(x, y)));
            const int dx = std::abs(l - int(luminance(scene.at(x + 1, y))));
            const int dy = std::abs(l - int(luminance(scene.at(x, y + 1))));
            if (dx + dy > 48) t.at(x, y) = rgb(50, 40, 70);
        }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int o = owner[size_t(y) * W + x];
            const bool border = (x + 1 < W && owner[size_t(y) * W + x + 1] != o) ||
                                (y + 1 < H && owner[size_t(y + 1) * W + x] != o);
            if (!border) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (t.inside(x + dx, y + dy)) t.at(x + dx, y + dy) = rgb(255, 255, 255);
        }
    return t;
}

Picture make_final(const Picture& scene) {
    Picture f = scene;
    art::put_text(f, "Well done!", gen::Face::SansBold, 72, rgb(255, 220, 60), W / 2, 60, 4);
    gen::flatten_for_mask(f);
    return f;
}

// The chooser's thumbnail: the picture as the child first sees it, the template's lines over the
// background colour, with a faint hint of what lies under it (a quarter of the scene's colour) and
// without the finished picture's "Well done!".
Picture make_thumbnail(const Picture& scene, const Picture& tmpl, uint32_t background) {
    Picture t(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint32_t line = tmpl.at(x, y);
            if ((line & 0xFFFFFF) != 0) {
                t.at(x, y) = line | 0xFF000000u;
                continue;
            }
            const uint32_t c = scene.at(x, y);
            auto ch = [&](int shift) {
                return (int((background >> shift) & 255) * 3 + int((c >> shift) & 255) + 2) / 4;
            };
            t.at(x, y) = rgb(ch(16), ch(8), ch(0));
        }
    return gen::scale(t, 264, 198);
}

bool write_folder(const std::string& root, const UncoverSpec& spec) {
    const std::string dir = root + "images/uncover/" + spec.name + "/";
    Picture scene = spec.scene();
    gen::flatten_onto(scene, rgb(255, 255, 255));
    const auto cut = gen::cut_jigsaw(scene, spec.rows, spec.cols, spec.seed);
    const auto owner = gen::jigsaw_owners(W, H, spec.rows, spec.cols, spec.seed);

    std::string list;
    auto line = [&](int v) { list += std::to_string(v) + "\n"; };
    line(spec.rows);
    line(spec.cols);
    line(W / spec.cols);  // lines 3 and 4 are not read: the cell size, for the record
    line(H / spec.rows);
    for (const gen::JigsawPiece& p : cut) {
        line(p.cx);
        line(p.cy);
    }
    if (spec.has_colour) {
        line(spec.r);
        line(spec.g);
        line(spec.b);
    }
    bool ok = gen::write_text(dir + "pieces.txt", list);
    for (size_t k = 0; k < cut.size(); ++k) ok = gen::save_bmp(dir + std::to_string(k + 1) + ".bmp", cut[k].pic) && ok;
    const Picture tmpl = make_template(scene, owner);
    ok = gen::save_png(dir + "template.png", tmpl) && ok;
    ok = gen::save_png(dir + "final.png", make_final(scene)) && ok;
    const uint32_t background = spec.has_colour ? rgb(spec.r, spec.g, spec.b) : rgb(0, 0, 77);
    ok = gen::save_png(dir + "tn.png", make_thumbnail(scene, tmpl, background)) && ok;
    return ok;
}

}  // namespace

DATA_MODULE(uncover) {
    art::faults().clear();
    bool ok = gen::save_bmp(root + "images/uncover/white.bmp", Picture(1, 1, rgb(255, 255, 255)));
    for (const UncoverSpec& spec : specs) ok = write_folder(root, spec) && ok;
    for (const std::string& e : art::faults()) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", e.c_str());
        ok = false;
    }
    return ok;
}
