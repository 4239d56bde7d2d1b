// The picture jigsaw's data: the puzzle folders under "jigsaw/", its chooser background, exit
// picture, frame, sparkle, end buttons and celebration music.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gen.h"
#include "jigsaw_cut.h"

namespace gen {

const std::vector<JigsawSpec>& jigsaw_specs() {
    // Background colours are chosen to stand apart from each picture's own colours. The pieces
    // start centred on the slots round the board, and every piece must lie wholly on the 1024 x 768
    // screen on each slot it can start on: from slot 4 on (x 928) a piece may be at most 192 wide,
    // from slot 7 on (y 682) at most 172 high, and on slots 1 to 3 (y 96) at most 192 high. So the
    // picture is cut into three rows (128 high) and three or four columns, the tabs alternate
    // (one tab out of each pair of opposite edges) and the nine-piece cut (columns 171 wide) has
    // small side tabs.
    static const std::vector<JigsawSpec> specs = {
        {"farm", 3, 3, ".bmp", false, 0, 0, 0, 11, {7, 19, true}},
        {"garden", 3, 4, ".png", true, 150, 80, 160, 23, {21, 18, true}},
        {"ocean", 3, 4, ".bmp", true, 20, 110, 80, 37, {21, 18, true}},
        {"space", 3, 4, ".png", true, 40, 120, 150, 41, {21, 18, true}},
    };
    return specs;
}

namespace {

constexpr double pi = 3.141592653589793;

void put(Picture& p, const char* e, int size, int cx, int cy) { blit_centred(p, emoji(e, size), cx, cy); }

void cloud(Picture& p, int x, int y, double s) {
    const uint32_t white = argb(235, 255, 255, 255);
    fill_circle(p, x, y, 22 * s, white);
    fill_circle(p, x + 26 * s, y - 10 * s, 28 * s, white);
    fill_circle(p, x + 56 * s, y, 22 * s, white);
    fill_round_rect(p, int(x), int(y), int(56 * s), int(22 * s), int(10 * s), white);
}

Picture farm() {
    Picture p(kBoardW, kBoardH);
    gradient(p, rgb(110, 190, 255), rgb(205, 238, 255));
    fill_circle(p, 120, 520, 330, rgb(120, 200, 90));
    fill_circle(p, 470, 560, 330, rgb(96, 182, 72));
    put(p, "\xE2\x98\x80\xEF\xB8\x8F", 96, 448, 60);  // sun
    cloud(p, 40, 60, 1.0);
    cloud(p, 250, 40, 0.8);
    put(p, "\xF0\x9F\x8F\xA1", 120, 330, 170);  // house with garden
    put(p, "\xF0\x9F\x90\x84", 132, 120, 260);  // cow
    put(p, "\xF0\x9F\x90\x96", 96, 390, 300);   // pig
    put(p, "\xF0\x9F\x90\x93", 80, 236, 250);   // rooster
    put(p, "\xF0\x9F\x9A\x9C", 84, 470, 200);   // tractor
    put(p, "\xF0\x9F\x90\x91", 70, 60, 150);    // sheep
    for (int i = 0; i < 6; ++i) put(p, "\xF0\x9F\x8C\xBB", 40, 30 + i * 90, 356);  // sunflowers
    return p;
}

// Six bands, outermost red, over the upper half of a circle round (cx, cy).
void rainbow(Picture& p, double cx, double cy, double outer, double band) {
    const uint32_t colours[] = {rgb(240, 70, 70), rgb(255, 160, 50), rgb(255, 226, 70),
                                rgb(110, 200, 90), rgb(80, 150, 240), rgb(150, 100, 210)};
    Picture bow(p.w, p.h);
    for (int y = 0; y < p.h && y < cy; ++y)
        for (int x = 0; x < p.w; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            double k = (outer - d) / band;  // 0 at the outer edge, 6 at the inner one
            if (k <= -0.5 || k >= 6.5) continue;
            int i = std::clamp(int(k), 0, 5);
            double edge = std::min({k + 0.5, 6.5 - k, 1.0});  // soft outer and inner rims
            bow.at(x, y) = (colours[i] & 0xFFFFFF) | (uint32_t(std::lround(std::clamp(edge, 0.0, 1.0) * 230)) << 24);
        }
    blit(p, bow, 0, 0);
}

Picture garden() {
    Picture p(kBoardW, kBoardH);
    gradient(p, rgb(160, 220, 255), rgb(230, 248, 255));
    rainbow(p, 256, 300, 215, 14);
    fill_rect(p, 0, 270, kBoardW, 114, rgb(110, 196, 80));
    fill_circle(p, 256, 900, 640, rgb(124, 206, 92));
    put(p, "\xF0\x9F\xA6\x8B", 80, 70, 70);    // butterfly
    put(p, "\xF0\x9F\xA6\x8B", 60, 450, 190);  // butterfly
    put(p, "\xF0\x9F\x90\x9D", 56, 420, 60);   // bee
    put(p, "\xF0\x9F\x90\x9E", 50, 150, 200);  // lady beetle
    put(p, "\xF0\x9F\x90\x8C", 70, 330, 250);  // snail
    const char* flowers[] = {"\xF0\x9F\x8C\xB7", "\xF0\x9F\x8C\xB8", "\xF0\x9F\x8C\xBC", "\xF0\x9F\x8C\xBB",
                             "\xF0\x9F\x8C\xB9"};
    for (int i = 0; i < 7; ++i) put(p, flowers[i % 5], 72, 38 + i * 73, 330 - (i % 2) * 26);
    return p;
}

Picture ocean() {
    Picture p(kBoardW, kBoardH);
    gradient(p, rgb(80, 190, 240), rgb(16, 72, 160));
    fill_circle(p, 256, 1020, 700, rgb(244, 218, 150));
    Random rnd(5);
    for (int i = 0; i < 26; ++i) {
        double x = rnd.range(10, 500), y = rnd.range(10, 300), r = rnd.range(3, 9);
        fill_circle(p, x, y, r, argb(150, 230, 250, 255));
        fill_circle(p, x - r / 3, y - r / 3, r / 3, argb(200, 255, 255, 255));
    }
    put(p, "\xF0\x9F\x90\xB3", 150, 110, 90);   // whale
    put(p, "\xF0\x9F\x90\xA0", 90, 380, 70);    // tropical fish
    put(p, "\xF0\x9F\x90\x9F", 80, 300, 170);   // fish
    put(p, "\xF0\x9F\x90\xA1", 76, 456, 170);   // blowfish
    put(p, "\xF0\x9F\x90\x99", 120, 120, 250);  // octopus
    put(p, "\xF0\x9F\xA6\x80", 76, 300, 330);   // crab
    put(p, "\xF0\x9F\x90\x9A", 50, 440, 345);   // shell
    put(p, "\xF0\x9F\x90\xA2", 80, 430, 262);   // turtle
    return p;
}

Picture space() {
    Picture p(kBoardW, kBoardH);
    gradient(p, rgb(18, 22, 78), rgb(84, 36, 120));
    Random rnd(9);
    for (int i = 0; i < 90; ++i) {
        double x = rnd.range(0, 511), y = rnd.range(0, 383);
        double r = rnd.range(5, 16) / 10.0;
        fill_circle(p, x, y, r, i % 3 ? rgb(255, 255, 255) : rgb(255, 240, 150));
    }
    put(p, "\xF0\x9F\xAA\x90", 140, 390, 100);  // ringed planet
    put(p, "\xF0\x9F\x9A\x80", 150, 130, 250);  // rocket
    put(p, "\xF0\x9F\x8C\x99", 90, 80, 70);     // moon
    put(p, "\xF0\x9F\x91\xBD", 76, 300, 300);   // alien
    put(p, "\xF0\x9F\x9B\xB8", 100, 420, 280);  // flying saucer
    put(p, "\xE2\xAD\x90", 40, 250, 60);         // star
    put(p, "\xE2\xAD\x90", 30, 480, 360);
    put(p, "\xF0\x9F\x8C\x8D", 70, 250, 170);   // globe
    return p;
}

}  // namespace

Picture jigsaw_scene(const std::string& name) {
    Picture p = name == "farm" ? farm() : name == "garden" ? garden() : name == "ocean" ? ocean() : space();
    flatten_onto(p, rgb(255, 255, 255));
    return p;
}

JigsawTabs random_tabs(int w, int h, int rows, int cols) {
    const double r = 0.165 * std::min(double(w) / cols, double(h) / rows);
    return {r, r, false};
}

std::vector<int> jigsaw_owners(int w, int h, int rows, int cols, uint64_t seed) {
    return jigsaw_owners(w, h, rows, cols, seed, random_tabs(w, h, rows, cols));
}

std::vector<int> jigsaw_owners(int w, int h, int rows, int cols, uint64_t seed, const JigsawTabs& sizes) {
    const double cw = double(w) / cols, ch = double(h) / rows;
    Random rnd(seed);
    auto unit = [&]() { return (rnd.next() % 2001) / 1000.0 - 1.0; };  // -1 .. 1
    // Wave amplitudes of each edge segment: vertical edge c (1..cols-1) in row r, horizontal edge r
    // (1..rows-1) in column c.
    std::vector<double> vwave(size_t(cols) * rows), hwave(size_t(rows) * cols);
    for (auto& a : vwave) a = unit() * 0.035 * cw;
    for (auto& a : hwave) a = unit() * 0.035 * ch;
    struct Tab {
        double x, y, r;
        int owner;
    };
    std::vector<Tab> tabs;
    auto id = [&](int r, int c) { return r * cols + c + 1; };
    auto pointing = [&](int line) {
        int random = rnd.next() % 2 ? 1 : -1;
        return sizes.alternate ? (line % 2 ? -1 : 1) : random;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {  // between (r, c) and (r, c + 1)
            double rad = sizes.side * (1 + 0.08 * unit());
            int dir = pointing(r);  // +1: the left piece carries the tab into the right one
            double y = (r + 0.5 + 0.08 * unit()) * ch;
            tabs.push_back({(c + 1) * cw + dir * 0.8 * rad, y, rad, dir > 0 ? id(r, c) : id(r, c + 1)});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c < cols; ++c) {  // between (r, c) and (r + 1, c)
            double rad = sizes.drop * (1 + 0.08 * unit());
            int dir = pointing(c);
            double x = (c + 0.5 + 0.08 * unit()) * cw;
            tabs.push_back({x, (r + 1) * ch + dir * 0.8 * rad, rad, dir > 0 ? id(r, c) : id(r + 1, c)});
        }
    std::vector<int> owner(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double px = x + 0.5, py = y + 0.5;
            int seg_r = std::clamp(int(py / ch), 0, rows - 1), seg_c = std::clamp(int(px / cw), 0, cols - 1);
            int col = 0, row = 0;
            for (int c = 1; c < cols; ++c)
                if (px >= c * cw + vwave[size_t(c) * rows + seg_r] * std::sin(2 * pi * py / ch)) col = c;
            for (int r = 1; r < rows; ++r)
                if (py >= r * ch + hwave[size_t(r) * cols + seg_c] * std::sin(2 * pi * px / cw)) row = r;
            int o = id(row, col);
            for (const Tab& t : tabs)
                if ((px - t.x) * (px - t.x) + (py - t.y) * (py - t.y) <= t.r * t.r) {
                    o = t.owner;
                    break;
                }
            owner[size_t(y) * w + x] = o;
        }
    // Where a tab's rim meets a wavy edge a few pixels may end up cut off from their piece: give
    // every such crumb to the piece round it, so that each piece is one whole shape.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<int> comp(owner.size(), -1);
        std::vector<std::vector<size_t>> members;
        for (size_t start = 0; start < owner.size(); ++start) {
            if (comp[start] >= 0) continue;
            int id_c = int(members.size());
            members.push_back({start});
            comp[start] = id_c;
            for (size_t i = 0; i < members.back().size(); ++i) {
                size_t at = members.back()[i];
                int x = int(at % w), y = int(at / w);
                const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto [dx, dy] : steps) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    size_t j = size_t(ny) * w + nx;
                    if (comp[j] < 0 && owner[j] == owner[at]) {
                        comp[j] = id_c;
                        members[id_c].push_back(j);
                    }
                }
            }
        }
        std::vector<size_t> largest(size_t(rows) * cols + 1, 0);
        for (const auto& m : members) largest[owner[m[0]]] = std::max(largest[owner[m[0]]], m.size());
        for (const auto& m : members) {
            if (m.size() == largest[owner[m[0]]]) continue;
            // the neighbouring piece that borders the crumb most
            std::vector<int> votes(size_t(rows) * cols + 1, 0);
            for (size_t at : m) {
                int x = int(at % w), y = int(at / w);
                const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto [dx, dy] : steps) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    int o = owner[size_t(ny) * w + nx];
                    if (o != owner[at]) ++votes[o];
                }
            }
            int best = int(std::max_element(votes.begin(), votes.end()) - votes.begin());
            if (votes[best] == 0) continue;
            for (size_t at : m) owner[at] = best;
            changed = true;
        }
    }
    return owner;
}

std::vector<JigsawPiece> cut_jigsaw(const Picture& picture, int rows, int cols, uint64_t seed) {
    return cut_jigsaw(picture, rows, cols, seed, random_tabs(picture.w, picture.h, rows, cols));
}

std::vector<JigsawPiece> cut_jigsaw(const Picture& picture, int rows, int cols, uint64_t seed,
                                    const JigsawTabs& tabs) {
    const int n = rows * cols;
    std::vector<int> owner = jigsaw_owners(picture.w, picture.h, rows, cols, seed, tabs);
    std::vector<int> x0(n + 1, picture.w), y0(n + 1, picture.h), x1(n + 1, -1), y1(n + 1, -1);
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x) {
            int o = owner[size_t(y) * picture.w + x];
            x0[o] = std::min(x0[o], x);
            y0[o] = std::min(y0[o], y);
            x1[o] = std::max(x1[o], x);
            y1[o] = std::max(y1[o], y);
        }
    std::vector<JigsawPiece> pieces(n);
    for (int k = 1; k <= n; ++k) {
        JigsawPiece& pc = pieces[k - 1];
        int w = x1[k] - x0[k] + 1, h = y1[k] - y0[k] + 1;
        w += w % 2;  // even sizes put the centre on a whole pixel
        h += h % 2;
        pc.left = x0[k];
        pc.top = y0[k];
        pc.cx = pc.left + w / 2;
        pc.cy = pc.top + h / 2;
        pc.pic = Picture(w, h, rgb(0, 0, 0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int bx = pc.left + x, by = pc.top + y;
                if (!picture.inside(bx, by) || owner[size_t(by) * picture.w + bx] != k) continue;
                uint32_t v = picture.at(bx, by) | 0xFF000000u;
                pc.pic.at(x, y) = (v & 0xFFFFFF) ? v : rgb(1, 1, 1);
            }
    }
    return pieces;
}

std::string pieces_text(const JigsawSpec& spec, const std::vector<JigsawPiece>& pieces) {
    std::string t;
    auto line = [&](int v) { t += std::to_string(v) + "\n"; };
    line(spec.rows);
    line(spec.cols);
    line(kBoardW / spec.cols);  // lines 3 and 4 are not read: the cell size, for the record
    line(kBoardH / spec.rows);
    for (const JigsawPiece& p : pieces) {
        line(p.cx);
        line(p.cy);
    }
    if (spec.has_colour) {
        line(spec.r);
        line(spec.g);
        line(spec.b);
    }
    return t;
}

}  // namespace gen

namespace {

using gen::Picture;
using gen::rgb;
using gen::argb;

bool write_puzzle(const std::string& root, const gen::JigsawSpec& spec) {
    const std::string dir = root + "jigsaw/" + spec.name + "/";
    Picture scene = gen::jigsaw_scene(spec.name);
    auto pieces = gen::cut_jigsaw(scene, spec.rows, spec.cols, spec.seed, spec.tabs);
    bool ok = gen::write_text(dir + "pieces.txt", gen::pieces_text(spec, pieces));
    for (size_t k = 0; k < pieces.size(); ++k) {
        std::string path = dir + std::to_string(k + 1) + spec.ext;
        ok &= spec.ext == ".png" ? gen::save_png(path, pieces[k].pic) : gen::save_bmp(path, pieces[k].pic);
    }
    // The thumbnail: half size, so that nine of them fit the chooser's 266 x 200 cells at scale 1.
    ok &= gen::save_png(dir + "tn.png", gen::scale(scene, gen::kBoardW / 2, gen::kBoardH / 2));
    return ok;
}

// The chooser's background: a sunny sky with balloons round the edge of the grid of thumbnails.
bool background(const std::string& root) {
    Picture p(1024, 768);
    gen::gradient(p, rgb(255, 236, 150), rgb(255, 176, 120));
    gen::Random rnd(3);
    for (int i = 0; i < 40; ++i) {
        int x = rnd.range(0, 1023), y = rnd.range(0, 767);
        gen::fill_circle(p, x, y, rnd.range(14, 40), argb(60, 255, 255, 255));
    }
    Picture title = gen::text("Pick a puzzle", gen::Face::SansBold, 46, rgb(255, 255, 255));
    Picture shadow = gen::text("Pick a puzzle", gen::Face::SansBold, 46, argb(150, 150, 60, 20));
    gen::blit_centred(p, shadow, 515, 46);
    gen::blit_centred(p, title, 512, 43);
    const char* balloon = "\xF0\x9F\x8E\x88";
    const char* piece = "\xF0\x9F\xA7\xA9";
    for (int i = 0; i < 5; ++i) {
        gen::blit_centred(p, gen::emoji(balloon, 70), 56, 150 + i * 120);
        gen::blit_centred(p, gen::emoji(balloon, 70), 968, 150 + i * 120);
    }
    gen::blit_centred(p, gen::emoji(piece, 64), 180, 43);
    gen::blit_centred(p, gen::emoji(piece, 64), 844, 43);
    for (int i = 0; i < 7; ++i) gen::blit_centred(p, gen::emoji("\xE2\xAD\x90", 44), 200 + i * 104, 727);
    gen::flatten_onto(p, rgb(255, 255, 255));
    return gen::save_jpg(root + "images/bgd.jpg", p, 90);
}

// A rounded button face of the exit picture, 79 x 51 at (x, y), with an emoji and its word on it.
void exit_choice(Picture& p, int x, int y, uint32_t colour, const char* e, const char* word, uint32_t ink) {
    gen::fill_round_rect(p, x + 2, y + 3, 79, 51, 14, argb(90, 0, 0, 60));
    gen::fill_round_rect(p, x, y, 79, 51, 14, rgb(255, 255, 255));
    gen::fill_round_rect(p, x + 3, y + 3, 73, 45, 11, colour);
    gen::blit_centred(p, gen::emoji(e, 24), x + 40, y + 16);
    gen::blit_centred(p, gen::text(word, gen::Face::SansBold, 16, ink), x + 40, y + 39);
}

// The exit picture, centred on (512, 359) and drawn unmasked: 320 x 128, so that its exit area
// (screen x 525-603, y 334-384) is the "yes" button at (173, 39)-(251, 89) of the picture, its
// wave and its word inside it; the "no" button, which only closes the picture like any click
// outside the area, stands to its left.
bool exit_picture(const std::string& root) {
    const int w = 320, h = 128;
    Picture p(w, h, rgb(64, 64, 255));
    gen::fill_round_rect(p, 5, 5, w - 10, h - 10, 18, rgb(200, 250, 255));
    gen::blit_centred(p, gen::text("Stop playing?", gen::Face::SansBold, 26, rgb(30, 40, 140)), w / 2, 21);
    exit_choice(p, 69, 39, rgb(140, 226, 120), "\xF0\x9F\xA7\xA9", "no", rgb(20, 90, 20));
    exit_choice(p, 173, 39, rgb(255, 150, 130), "\xF0\x9F\x91\x8B", "yes", rgb(120, 20, 20));
    gen::flatten_onto(p, rgb(1, 1, 1));
    return gen::save_png(root + "images/exit.png", p);
}

// The frame round the finished picture: 32 pixels of gilded wood round a 512 x 384 opening.
bool frame(const std::string& root) {
    const int b = 32, w = gen::kBoardW + 2 * b, h = gen::kBoardH + 2 * b;
    Picture p(w, h);
    gen::fill_round_rect(p, 0, 0, w, h, 18, rgb(150, 84, 30));
    gen::fill_round_rect(p, 4, 4, w - 8, h - 8, 15, rgb(214, 150, 60));
    gen::fill_round_rect(p, 10, 10, w - 20, h - 20, 10, rgb(246, 200, 90));
    gen::fill_rect(p, b - 8, b - 8, gen::kBoardW + 16, gen::kBoardH + 16, rgb(178, 110, 40));
    gen::fill_rect(p, b - 4, b - 4, gen::kBoardW + 8, gen::kBoardH + 8, rgb(255, 232, 150));
    for (int i = 0; i < 4; ++i) {
        int cx = i % 2 ? w - 16 : 16, cy = i / 2 ? h - 16 : 16;
        gen::blit_centred(p, gen::emoji("\xE2\xAD\x90", 30), cx, cy);
    }
    gen::blit_centred(p, gen::emoji("\xF0\x9F\x8C\x9F", 30), w / 2, 16);
    gen::blit_centred(p, gen::emoji("\xF0\x9F\x8C\x9F", 30), w / 2, h - 16);
    gen::flatten_for_mask(p);
    gen::fill_rect(p, b, b, gen::kBoardW, gen::kBoardH, rgb(0, 0, 0));  // the opening
    return gen::save_png(root + "images/frame.png", p);
}

// A golden four-point sparkle with a white heart and small glints.
bool sparkle(const std::string& root) {
    const int s = 128;
    Picture p(s, s);
    auto star = [&](double cx, double cy, double outer, double inner, int points, double turn, uint32_t c) {
        std::vector<std::pair<double, double>> pts;
        for (int i = 0; i < points * 2; ++i) {
            double a = turn + i * 3.141592653589793 / points;
            double r = i % 2 ? inner : outer;
            pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
        }
        gen::fill_poly(p, pts, c);
    };
    star(64, 64, 62, 14, 4, 0, rgb(255, 196, 20));
    star(64, 64, 44, 8, 4, 0.785398, rgb(255, 226, 90));
    star(64, 64, 40, 9, 4, 0, rgb(255, 250, 200));
    gen::fill_circle(p, 64, 64, 10, rgb(255, 255, 255));
    star(22, 24, 14, 4, 4, 0, rgb(255, 240, 160));
    star(106, 102, 12, 3, 4, 0, rgb(255, 240, 160));
    gen::flatten_for_mask(p);
    return gen::save_png(root + "images/sparkle.png", p);
}

// An end button: a round shiny disc in one colour with an emoji on it.
bool end_button(const std::string& path, uint32_t light, uint32_t dark, const char* e) {
    const int s = 100;
    Picture p(s, s);
    gen::fill_circle(p, 50, 50, 49, rgb(255, 255, 255));
    gen::fill_circle(p, 50, 50, 45, dark);
    gen::fill_circle(p, 50, 47, 41, light);
    gen::fill_circle(p, 40, 34, 16, argb(110, 255, 255, 255));
    gen::blit_centred(p, gen::emoji(e, 56), 50, 52);
    gen::flatten_for_mask(p);
    return gen::save_png(path, p);
}

// ---- the celebration music: a bouncy tune in C major over a bass and a soft beat

using Samples = std::vector<float>;
constexpr int ogg_rate = 44100;

double note_freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Samples pluck(double freq, double seconds, double volume, double brightness) {
    size_t n = size_t(seconds * ogg_rate);
    Samples out(n);
    const double two_pi = 6.283185307179586;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / ogg_rate;
        double env = std::min(1.0, t / 0.006) * std::exp(-t * 3.2 / seconds) * std::min(1.0, (seconds - t) / 0.02);
        double s = std::sin(two_pi * freq * t) + brightness * 0.5 * std::sin(2 * two_pi * freq * t) +
                   brightness * 0.25 * std::sin(3 * two_pi * freq * t) + brightness * 0.1 * std::sin(4 * two_pi * freq * t);
        out[i] = float(volume * env * s);
    }
    return out;
}

Samples music() {
    const double beat = 0.3;  // a lively 200 beats a minute: 32 beats and a closing chord, some 11 s
    // melody: (midi note, length in beats); 0 is a rest
    const std::vector<std::pair<int, double>> tune = {
        {72, 1}, {76, 1}, {79, 1}, {76, 1}, {77, 1}, {81, 1}, {79, 2},
        {76, 1}, {79, 1}, {84, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 2},
        {72, 1}, {76, 1}, {79, 1}, {81, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 1},
        {76, 1}, {74, 1}, {72, 1}, {74, 1}, {72, 4},
    };
    // bass roots, one chord every four beats: C F C G | C F G C
    const int bass[] = {48, 53, 48, 55, 48, 53, 55, 48};
    Samples out;
    double t = 0;
    for (auto [note, len] : tune) {
        if (note) gen::mix_into(out, pluck(note_freq(note), len * beat * 0.95 + 0.1, 0.32, 1.0), size_t(t * ogg_rate));
        t += len * beat;
    }
    for (int bar = 0; bar < 8; ++bar)
        for (int b = 0; b < 4; ++b) {
            double at = (bar * 4 + b) * beat;
            int root = bass[bar];
            int n = b % 2 ? root + 7 : root;  // root and fifth
            gen::mix_into(out, pluck(note_freq(n), beat * 0.9, 0.22, 0.6), size_t(at * ogg_rate));
            // a chord tone on the off-beat, softly
            gen::mix_into(out, pluck(note_freq(root + 16), beat * 0.45, 0.07, 0.3), size_t((at + beat / 2) * ogg_rate));
        }
    // a soft shaker on every half beat
    gen::Random rnd(17);
    for (int k = 0; k < 64; ++k) {
        size_t start = size_t(k * beat / 2 * ogg_rate), n = size_t(0.05 * ogg_rate);
        Samples hit(n);
        for (size_t i = 0; i < n; ++i) {
            double tt = double(i) / ogg_rate;
            hit[i] = float((k % 2 ? 0.03 : 0.06) * std::exp(-tt * 80) * ((rnd.next() % 2001) / 1000.0 - 1.0));
        }
        gen::mix_into(out, hit, start);
    }
    // a final chord
    for (int n : {60, 64, 67, 72}) gen::mix_into(out, pluck(note_freq(n), 1.6, 0.15, 0.8), size_t(32 * beat * ogg_rate));
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : out) v *= 0.8f / peak;
    return out;
}

}  // namespace

DATA_MODULE(jigsaw) {
    bool ok = true;
    for (const auto& spec : gen::jigsaw_specs()) ok &= write_puzzle(root, spec);
    ok &= background(root);
    ok &= exit_picture(root);
    ok &= frame(root);
    ok &= sparkle(root);
    ok &= end_button(root + "images/gold.png", rgb(255, 214, 60), rgb(214, 150, 10), "\xF0\x9F\x8E\x89");
    ok &= end_button(root + "images/green.png", rgb(120, 214, 90), rgb(46, 150, 40),
                     "\xF0\x9F\x96\xBC\xEF\xB8\x8F");
    ok &= end_button(root + "images/blue.png", rgb(110, 170, 255), rgb(40, 90, 210), "\xF0\x9F\xA7\xA9");
    ok &= gen::save_ogg(root + "sounds/music.ogg", music(), ogg_rate);
    return ok;
}
