// Drawing helpers of the quiz, set quiz, pairs and recall data modules.
#include "data_quiz_art.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace art {

using gen::argb;
using gen::rgb;

namespace {

// Extracts one 8-bit channel from a packed colour: shift 24 gives alpha, 16 red, 8 green and 0
// blue.
int channel(uint32_t c, int shift) { return int((c >> shift) & 255); }

// Source-over of one colour with a coverage factor.
void paint(Picture& p, int x, int y, uint32_t colour, double cover) {
    // Pixels outside the picture and zero or negative coverage leave the picture unchanged, so
    // callers may draw shapes that run past the edges.
    if (!p.inside(x, y) || cover <= 0) return;
    // Coverage scales the source alpha, so a half-covered edge pixel blends at half strength.
    // Example: opaque colour, cover 0.5 over an opaque pixel gives sa 0.5, oa 1 and each channel
    // half source, half destination.
    double sa = channel(colour, 24) / 255.0 * cover;
    uint32_t d = p.at(x, y);
    double da = channel(d, 24) / 255.0;
    double oa = sa + da * (1 - sa);
    // A fully transparent result has no meaningful colour, and returning here also avoids dividing
    // by zero below.
    if (oa <= 0) return;
    auto ch = [&](int shift) {
        // Colour channels are blended weighted by their alphas and then divided by the result
        // alpha, so the stored colour is not premultiplied.
        return int(std::lround((channel(colour, shift) * sa + channel(d, shift) * da * (1 - sa)) / oa));
    };
    p.at(x, y) = argb(int(std::lround(oa * 255)), ch(16), ch(8), ch(0));
}

// Antialiased fill shared by all the shape helpers: the caller passes a bounding box and a
// point-in-shape test in picture coordinates.
template <class Inside>
void fill_shape(Picture& p, double x0, double y0, double x1, double y1, uint32_t colour, Inside inside) {
    // The box is rounded outward and clamped to the picture, so partly covered edge columns and
    // rows are still visited and no pixel outside the picture is tested.
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(p.w - 1, int(std::ceil(x1))), iy1 = std::min(p.h - 1, int(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // Each pixel is sampled at the centres of a 4 by 4 grid of sub-cells (offsets 0.125,
            // 0.375, 0.625, 0.875); the fraction of the 16 samples inside becomes the paint
            // coverage.
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)) ++n;
            // Pixels with no sample inside are skipped entirely rather than painted with zero
            // coverage.
            if (n) paint(p, x, y, colour, n / 16.0);
        }
}

// Opened on first use and cached for the life of the program; if initialising the font library or
// opening the font fails, the null result is cached too and every later call gets null.
TTF_Font* emoji_font() {
    static TTF_Font* f = [] {
        if (!TTF_WasInit() && TTF_Init() != 0) return static_cast<TTF_Font*>(nullptr);
        return TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109);
    }();
    return f;
}

}  // namespace

// Fewer than three points encloses no area, so nothing is drawn.
void fill_polygon(Picture& p, const std::vector<Pt>& pts, uint32_t colour) {
    if (pts.size() < 3) return;
    // The bounding box of the points limits which pixels are sampled.
    double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (auto q : pts) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    fill_shape(p, x0, y0, x1, y1, colour, [&](double x, double y) {
        bool in = false;
        // Even-odd ray casting: each edge crossing a horizontal ray from the sample point to the
        // right flips the result. The straddle test guarantees a.y and b.y differ, so the division
        // is defined; a self-crossing outline fills by the even-odd rule.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Pt &a = pts[i], &b = pts[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

// Draws a segment of the given width as a rectangle with flat ends that stop exactly at a and b;
// there are no rounded caps, so joined segments can show small notches.
void fill_line(Picture& p, Pt a, Pt b, double width, uint32_t colour) {
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // A zero-length segment has no direction for its width and is skipped.
    if (len <= 0) return;
    // The unit normal scaled by half the width. Example: a (0,0), b (10,0), width 2 gives an
    // offset of (0,1), so the rectangle spans y from -1 to 1.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    fill_polygon(p, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                 colour);
}

void fill_ellipse(Picture& p, double cx, double cy, double rx, double ry, uint32_t colour) {
    // A sample is inside when its position, normalised by the two radii, lies within the unit
    // circle.
    fill_shape(p, cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](double x, double y) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    });
}

// Fills the ring whose inner and outer radii are r minus and plus half the width, so the stroke is
// centred on r.
void stroke_circle(Picture& p, double cx, double cy, double r, double width, uint32_t colour) {
    double ro = r + width / 2, ri = r - width / 2;
    fill_shape(p, cx - ro, cy - ro, cx + ro, cy + ro, colour, [&](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        return d <= ro && d >= ri;
    });
}

// Linear interpolation of all four channels, alpha included; t 0 returns a and t 1 returns b.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto m = [&](int shift) { return int(std::lround(channel(a, shift) * (1 - t) + channel(b, shift) * t)); };
    return argb(m(24), m(16), m(8), m(0));
}

Picture emoji(const std::string& utf8, int size) { return gen::emoji(utf8, size); }

// Shared list of emoji strings that failed the render check in put, each added once, for the
// caller to report.
std::vector<std::string>& faults() {
    static std::vector<std::string> list;
    return list;
}

// Rejects an emoji that is too wide compared with a single reference emoji, or that renders with
// too few visible pixels.
bool emoji_ok(const std::string& emoji, double max_aspect) {
    // A sequence the font cannot join is drawn as its parts side by side: wider than one emoji.
    TTF_Font* f = emoji_font();
    if (!f) return false;
    int w = 0, h = 0, one_w = 0;
    // The reference width comes from a fixed single emoji; the second call reuses h only as a
    // throwaway output.
    if (TTF_SizeUTF8(f, emoji.c_str(), &w, &h) != 0 || TTF_SizeUTF8(f, "\xF0\x9F\x98\x80", &one_w, &h) != 0)
        return false;
    // A zero reference width would make the comparison meaningless, so it counts as failure.
    if (one_w <= 0 || w > one_w * max_aspect) return false;
    Picture pic = art::emoji(emoji, 64);
    int seen = 0;
    for (uint32_t v : pic.px)
        if ((v >> 24) > 128) ++seen;
    // More than 204 of the 4096 pixels (a twentieth of a 64 by 64 picture) must have alpha above
    // 128.
    return seen > 64 * 64 / 20;
}

// The check runs once per distinct string and its result is cached; a failing emoji is recorded in
// faults but is still drawn.
void put(Picture& p, const std::string& emoji, int size, int cx, int cy) {
    static std::map<std::string, bool> checked;
    auto it = checked.find(emoji);
    if (it == checked.end()) it = checked.emplace(emoji, emoji_ok(emoji)).first;
    if (!it->second && std::find(faults().begin(), faults().end(), emoji) == faults().end()) faults().push_back(emoji);
    gen::blit_centred(p, art::emoji(emoji, size), cx, cy);
}

// An outline is made by stamping the text in the outline colour at every integer offset inside a
// disc of that radius, then drawing the main text on top. Example: outline 2 stamps 13 copies.
void put_text(Picture& p, const std::string& text, gen::Face face, int size, uint32_t colour, int cx, int cy,
              int outline, uint32_t outline_colour) {
    Picture t = gen::text(text, face, size, colour);
    if (outline > 0) {
        Picture o = gen::text(text, face, size, outline_colour);
        for (int dy = -outline; dy <= outline; ++dy)
            for (int dx = -outline; dx <= outline; ++dx)
                if (dx * dx + dy * dy <= outline * outline) gen::blit_centred(p, o, cx + dx, cy + dy);
    }
    gen::blit_centred(p, t, cx, cy);
}

namespace {

// Adds a soft round light whose strength falls off with the square of the distance: full strength
// at the centre, a quarter at half the radius, none at the edge. The loop bounds are clamped to
// the picture.
void glow(Picture& p, double cx, double cy, double r, uint32_t colour, double strength) {
    for (int y = std::max(0, int(cy - r)); y < std::min(p.h, int(cy + r) + 1); ++y)
        for (int x = std::max(0, int(cx - r)); x < std::min(p.w, int(cx + r) + 1); ++x) {
            double d = std::hypot(x - cx, y - cy) / r;
            if (d < 1) paint(p, x, y, colour, strength * (1 - d) * (1 - d));
        }
}

// Fills from a wavy edge down to the bottom, shading from far at the top line to near at the
// bottom of the picture.
void ground(Picture& p, int top, uint32_t near, uint32_t far) {
    // A gently rolling ground line.
    for (int x = 0; x < p.w; ++x) {
        // Two sine waves move the edge up to 13 pixels above or below top.
        double edge = top + 8 * std::sin(x / 55.0) + 5 * std::sin(x / 23.0 + 1.3);
        for (int y = std::max(0, int(edge)); y < p.h; ++y) {
            // The shade is measured from top, not from the wavy edge, and clamped because the edge
            // can rise above top; the max keeps the divisor at least 1.
            double t = double(y - top) / std::max(1, p.h - top);
            uint32_t c = mix(far, near, std::clamp(t, 0.0, 1.0));
            // The first row starts at the truncated edge, so y minus edge plus 1 lies between 0
            // and 1 there and antialiases the edge; lower rows get full coverage.
            paint(p, x, y, c, std::min(1.0, y - edge + 1));
        }
    }
}

}  // namespace

// Seeding from the scene value makes each scene draw the same clouds and stars on every call.
void background(Picture& p, Scene s) {
    gen::Random rnd(uint64_t(s) + 7);
    switch (s) {
        case Scene::Sky:
            gen::gradient(p, rgb(120, 190, 250), rgb(215, 238, 255));
            for (int i = 0; i < 3; ++i) {
                // Three clouds, each made of four overlapping ellipses spread 18 apart around the
                // chosen centre, alternate ones dropped by 6.
                double cx = rnd.range(30, 370), cy = rnd.range(20, 90);
                for (int k = 0; k < 4; ++k)
                    fill_ellipse(p, cx + k * 18 - 27, cy + (k % 2) * 6, 22, 14, argb(150, 255, 255, 255));
            }
            break;
        case Scene::Grass:
            gen::gradient(p, rgb(125, 195, 250), rgb(220, 240, 255));
            ground(p, 215, rgb(70, 160, 60), rgb(130, 205, 95));
            break;
        case Scene::Sea:
            gen::gradient(p, rgb(130, 200, 250), rgb(225, 242, 255));
            // The water begins at row 175; the divisor 125 matches a 300-row picture, so the shade
            // runs from the lighter blue at the horizon to the darker blue at the bottom.
            for (int y = 175; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) {
                    double t = (y - 175) / 125.0;
                    uint32_t c = mix(rgb(70, 160, 225), rgb(20, 90, 170), t);
                    // Rows where the sine-shifted row number is a multiple of 22 are lightened 35
                    // percent toward white, drawing wavy crest lines.
                    if (int(y + 6 * std::sin(x / 17.0)) % 22 == 0) c = mix(c, rgb(255, 255, 255), 0.35);
                    p.at(x, y) = c;
                }
            break;
        case Scene::Night:
            gen::gradient(p, rgb(18, 26, 80), rgb(70, 60, 140));
            // Sixty small stars with random position, a radius between 0.5 and 1.4 and random
            // alpha.
            for (int i = 0; i < 60; ++i)
                fill_circle(p, rnd.range(0, p.w - 1), rnd.range(0, p.h - 1), rnd.range(5, 14) / 10.0,
                            argb(rnd.range(120, 230), 255, 255, 220));
            break;
        case Scene::Desert:
            gen::gradient(p, rgb(250, 200, 140), rgb(255, 238, 200));
            glow(p, 330, 70, 90, rgb(255, 250, 210), 0.9);
            ground(p, 230, rgb(215, 165, 95), rgb(240, 205, 140));
            break;
        case Scene::Snow:
            gen::gradient(p, rgb(185, 215, 250), rgb(240, 248, 255));
            ground(p, 225, rgb(235, 240, 250), rgb(255, 255, 255));
            // Forty snowflakes, kept above row 220 so they fall in the sky rather than on the
            // ground.
            for (int i = 0; i < 40; ++i)
                fill_circle(p, rnd.range(0, p.w - 1), rnd.range(0, 220), rnd.range(10, 25) / 10.0,
                            argb(220, 255, 255, 255));
            break;
        case Scene::Stage:
            gen::gradient(p, rgb(60, 15, 40), rgb(120, 30, 60));
            glow(p, 200, 150, 190, rgb(255, 230, 150), 0.8);
            // Curtains are two bands 55 pixels wide, mirrored on each side, shaded by a sine
            // across their width to suggest folds.
            for (int side = 0; side < 2; ++side)
                for (int x = 0; x < 55; ++x) {
                    int px = side ? p.w - 1 - x : x;
                    double shade = 0.55 + 0.45 * std::sin(x / 5.0);
                    uint32_t c = mix(rgb(110, 0, 20), rgb(200, 20, 40), shade);
                    for (int y = 0; y < p.h; ++y) p.at(px, y) = c;
                }
            // A valance across the top 22 rows, then a wooden floor from row 270 to the bottom.
            for (int x = 0; x < p.w; ++x)
                for (int y = 0; y < 22; ++y) p.at(x, y) = mix(rgb(180, 20, 40), rgb(120, 0, 20), y / 22.0);
            for (int x = 0; x < p.w; ++x)
                for (int y = 270; y < p.h; ++y) p.at(x, y) = mix(rgb(150, 90, 50), rgb(100, 55, 30), (y - 270) / 30.0);
            break;
        case Scene::Paper:
            gen::gradient(p, rgb(255, 250, 232), rgb(250, 238, 205));
            // Ruled lines every 30 pixels from row 40, and a two-pixel margin line at x 44.
            for (int y = 40; y < p.h; y += 30) gen::fill_rect(p, 0, y, p.w, 1, rgb(200, 215, 240));
            gen::fill_rect(p, 44, 0, 2, p.h, rgb(240, 160, 160));
            break;
        case Scene::Warm:
            gen::gradient(p, rgb(255, 228, 160), rgb(255, 180, 130));
            // The four plain colour scenes share the same centred glow, with its centre at the
            // middle of a 400 by 300 picture.
            glow(p, 200, 150, 170, rgb(255, 255, 235), 0.8);
            break;
        case Scene::Cool:
            gen::gradient(p, rgb(195, 222, 255), rgb(150, 180, 245));
            glow(p, 200, 150, 170, rgb(255, 255, 255), 0.8);
            break;
        case Scene::Pink:
            gen::gradient(p, rgb(255, 215, 235), rgb(245, 170, 210));
            glow(p, 200, 150, 170, rgb(255, 255, 255), 0.8);
            break;
        case Scene::Mint:
            gen::gradient(p, rgb(205, 250, 225), rgb(150, 220, 190));
            glow(p, 200, 150, 170, rgb(255, 255, 255), 0.8);
            break;
    }
}

// Positions here are in the 400 by 300 picture that render makes: one centred item, or a larger
// main item with smaller ones placed up and to the side.
std::vector<Item> one(const std::string& a, int size) { return {{a, size, 200, 150}}; }

std::vector<Item> two(const std::string& a, const std::string& b, int sa, int sb) {
    return {{a, sa, 150, 160}, {b, sb, 315, 110}};
}

std::vector<Item> three(const std::string& a, const std::string& b, const std::string& c, int sa, int sb) {
    // Both side items use the size sb.
    return {{a, sa, 200, 165}, {b, sb, 75, 90}, {c, sb, 325, 90}};
}

// Drawing order is background, then the optional custom drawing, then the emoji items in list
// order so later items cover earlier ones; the result is flattened onto white.
Picture render(const Shot& s) {
    Picture p(400, 300);
    background(p, s.scene);
    if (s.draw) s.draw(p);
    for (const Item& it : s.items) put(p, it.emoji, it.size, it.cx, it.cy);
    gen::flatten_onto(p, rgb(255, 255, 255));
    return p;
}

bool write_set(const std::string& folder, const std::vector<Shot>& shots) {
    // A set must have exactly twelve pictures; any other count is reported and nothing is written.
    if (shots.size() != 12) {
        std::fprintf(stderr, "make_data: %s has %zu pictures, not 12\n", folder.c_str(), shots.size());
        return false;
    }
    bool ok = true;
    std::string answers;
    for (size_t i = 0; i < shots.size(); ++i) {
        Picture p = render(shots[i]);
        // Files are named 1 to 12 in shot order; folder is joined directly, so it must already end
        // with a separator.
        std::string n = std::to_string(i + 1);
        // The save call is written before the accumulated flag so that every file is still
        // attempted after an earlier failure.
        ok = gen::save_jpg(folder + n + ".jpg", p, 90) && ok;
        // A 120 by 90 copy goes into the small subfolder.
        ok = gen::save_jpg(folder + "small/" + n + ".jpg", gen::scale(p, 120, 90), 90) && ok;
        // Each shot's answer becomes one line of the answer file, in the same order as the
        // pictures.
        answers += shots[i].answer + "\n";
    }
    return gen::write_text(folder + "ans.txt", answers) && ok;
}

// True when the text, drawn in the plain sans face, is at most 184 pixels wide.
bool fits_box(const std::string& text, int size) { return gen::text(text, gen::Face::Sans, size, rgb(0, 0, 0)).w <= 184; }

// Draws a title one letter at a time so each letter can get its own colour, offset, shadow and
// shine, with an emoji placed on each side.
Picture heading(const std::string& title, int w, int h, int letter_size, const std::string& left_emoji,
                const std::string& right_emoji) {
    static const uint32_t palette[] = {rgb(255, 80, 80),  rgb(255, 170, 40), rgb(255, 230, 60),
                                       rgb(90, 210, 90),  rgb(70, 170, 255), rgb(190, 110, 255)};
    Picture p(w, h);
    std::vector<Picture> letters;
    int total = 0;
    // Each char is measured on its own, so the letter widths sum to the total used for centring.
    for (char c : title) {
        letters.push_back(gen::text(std::string(1, c), gen::Face::SansBold, letter_size, rgb(255, 255, 255)));
        total += letters.back().w;
    }
    // Emoji are kept 10 pixels shorter than the picture and at most 20 larger than the letters.
    int emoji_size = std::min(h - 10, letter_size + 20);
    int x = (w - total) / 2, cy = h / 2;
    // Each emoji sits 18 pixels outside the text, clamped so the whole emoji stays within the
    // picture even when the title is wide.
    put(p, left_emoji, emoji_size, std::max(emoji_size / 2, x - emoji_size / 2 - 18), cy);
    put(p, right_emoji, emoji_size, std::min(w - emoji_size / 2, x + total + emoji_size / 2 + 18), cy);
    int colour = 0;
    for (size_t i = 0; i < title.size(); ++i) {
        const Picture& L = letters[i];
        // Spaces are not drawn and take no palette colour, but they still advance x and count
        // toward the alternating up and down offset.
        if (title[i] != ' ') {
            int lx = x + L.w / 2, ly = cy + ((i % 2) ? 4 : -4);
            uint32_t fill = palette[colour++ % 6];
            Picture shade = gen::text(std::string(1, title[i]), gen::Face::SansBold, letter_size, rgb(40, 25, 70));
            // The dark copy is stamped over a disc of radius about 5.5 plus an extra lower-right
            // quarter out to about 7.7, giving a thick outline with a drop shadow toward the
            // bottom right.
            for (int dy = -5; dy <= 7; ++dy)
                for (int dx = -5; dx <= 7; ++dx)
                    if (dx * dx + dy * dy <= 30 || (dx > 0 && dy > 0 && dx * dx + dy * dy <= 60))
                        gen::blit_centred(p, shade, lx + dx, ly + dy);
            Picture face = gen::text(std::string(1, title[i]), gen::Face::SansBold, letter_size, fill);
            // A lighter top half gives the letters a shine.
            for (int yy = 0; yy < face.h / 2; ++yy)
                for (int xx = 0; xx < face.w; ++xx) {
                    uint32_t v = face.at(xx, yy);
                    // Only the colour channels are lightened; the mask keeps the letter's original
                    // alpha.
                    face.at(xx, yy) = (v & 0xFF000000) | (mix(v, rgb(255, 255, 255), 0.35) & 0xFFFFFF);
                }
            gen::blit_centred(p, face, lx, ly);
        }
        x += L.w;
    }
    return p;
}

// Makes an 800 by 600 backdrop: a gradient, 26 faint round spots and 40 sparkles, all from the
// given seed, so one seed always gives the same layout.
Picture program_background(uint32_t top, uint32_t bottom, uint32_t spots, uint64_t seed) {
    Picture p(800, 600);
    gen::gradient(p, top, bottom);
    gen::Random rnd(seed);
    for (int i = 0; i < 26; ++i) {
        double r = rnd.range(20, 70);
        // The spot colour keeps its red, green and blue but gets a random low alpha between 20 and
        // 45.
        fill_circle(p, rnd.range(0, 799), rnd.range(0, 599), r, (spots & 0xFFFFFF) | (uint32_t(rnd.range(20, 45)) << 24));
    }
    for (int i = 0; i < 40; ++i) {
        double cx = rnd.range(0, 799), cy = rnd.range(0, 599), r = rnd.range(4, 9);
        // Little four-pointed sparkles.
        fill_polygon(p, {{cx, cy - r}, {cx + r / 4, cy - r / 4}, {cx + r, cy}, {cx + r / 4, cy + r / 4},
                         {cx, cy + r}, {cx - r / 4, cy + r / 4}, {cx - r, cy}, {cx - r / 4, cy - r / 4}},
                     argb(110, 255, 255, 255));
    }
    // The backdrop is flattened onto the bottom colour so any translucent area ends up opaque.
    gen::flatten_onto(p, bottom);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Landmarks

namespace {

// Maps design coordinates to picture coordinates by scaling by k and offsetting by (x, y).
// Example: x 10, k 0.5 maps u 200 to 110.
struct Box {
    double x, y, k;
    Pt operator()(double u, double v) const { return {x + u * k, y + v * k}; }
};

// Applies the box to each point of a design-space outline.
std::vector<Pt> map(const Box& b, std::initializer_list<Pt> pts) {
    std::vector<Pt> out;
    for (auto q : pts) out.push_back(b(q.x, q.y));
    return out;
}

}  // namespace

// Each landmark is drawn in a 400 by 300 design space and placed with the box; the pieces are
// layered from top to bottom: spire, upper section, first platform, middle section, second
// platform and the two legs.
void draw_eiffel(Picture& p, double x, double y, double k) {
    Box b{x, y, k};
    const uint32_t iron = rgb(120, 85, 60), light = rgb(165, 125, 90);
    fill_polygon(p, map(b, {{198, 8}, {202, 8}, {205, 60}, {195, 60}}), iron);
    fill_polygon(p, map(b, {{193, 58}, {207, 58}, {220, 148}, {180, 148}}), iron);
    fill_polygon(p, map(b, {{174, 146}, {226, 146}, {226, 156}, {174, 156}}), iron);
    fill_polygon(p, map(b, {{181, 155}, {219, 155}, {242, 214}, {158, 214}}), iron);
    fill_polygon(p, map(b, {{146, 212}, {254, 212}, {254, 224}, {146, 224}}), iron);
    fill_polygon(p, map(b, {{156, 223}, {186, 223}, {146, 292}, {106, 292}}), iron);
    fill_polygon(p, map(b, {{214, 223}, {244, 223}, {294, 292}, {254, 292}}), iron);
    // The arch between the legs.
    for (int i = 0; i < 24; ++i) {
        // Twenty-four segments along a half ellipse centred at (200, 292), 66 wide and 58 high,
        // running from the left leg over the top to the right leg.
        double a0 = M_PI * i / 24, a1 = M_PI * (i + 1) / 24;
        fill_line(p, b(200 - 66 * std::cos(a0), 292 - 58 * std::sin(a0)),
                  b(200 - 66 * std::cos(a1), 292 - 58 * std::sin(a1)), 7 * k, iron);
    }
    // Lattice.
    for (double v = 70; v < 146; v += 15) {
        // The half widths follow the upper section's sides, which widen from 7 at v 58 to 20 at v
        // 148, so each cross brace meets the edges.
        double half = 7 + (v - 58) * 13 / 90.0, half2 = 7 + (v + 15 - 58) * 13 / 90.0;
        fill_line(p, b(200 - half, v), b(200 + half2, v + 15), 1.3 * k, light);
        fill_line(p, b(200 + half, v), b(200 - half2, v + 15), 1.3 * k, light);
    }
    for (double v = 160; v < 210; v += 16) {
        // The same for the middle section, which widens from 19 at v 155 to 42 at v 214.
        double half = 19 + (v - 155) * 23 / 59.0, half2 = 19 + (v + 16 - 155) * 23 / 59.0;
        fill_line(p, b(200 - half, v), b(200 + half2, v + 16), 1.5 * k, light);
        fill_line(p, b(200 + half, v), b(200 - half2, v + 16), 1.5 * k, light);
    }
    fill_polygon(p, map(b, {{146, 212}, {254, 212}, {254, 215}, {146, 215}}), light);
}

// Layered as: shaft with a stone grid, clock chamber, dial, hands, then roof, spire and two corner
// pinnacles.
void draw_big_ben(Picture& p, double x, double y, double k) {
    Box b{x, y, k};
    const uint32_t stone = rgb(214, 178, 112), dark = rgb(160, 120, 70), roof = rgb(70, 95, 85);
    fill_polygon(p, map(b, {{172, 150}, {228, 150}, {228, 292}, {172, 292}}), stone);
    for (double u = 180; u < 228; u += 12) fill_line(p, b(u, 178), b(u, 288), 2.5 * k, dark);
    for (double v = 180; v < 292; v += 22) fill_line(p, b(172, v), b(228, v), 1.5 * k, dark);
    fill_polygon(p, map(b, {{166, 78}, {234, 78}, {234, 152}, {166, 152}}), stone);
    fill_polygon(p, map(b, {{166, 78}, {234, 78}, {234, 84}, {166, 84}}), dark);
    // The dial is a dark rim circle covered by a slightly smaller face; these circle calls take
    // picture coordinates, so the box scale and offset are applied by hand.
    fill_circle(p, x + 200 * k, y + 116 * k, 29 * k, rgb(60, 50, 40));
    fill_circle(p, x + 200 * k, y + 116 * k, 26 * k, rgb(250, 246, 225));
    for (int h = 0; h < 12; ++h) {
        double a = h * M_PI / 6;
        // Twelve hour marks at 30-degree steps, radius 21 around the dial centre, starting at
        // twelve o'clock.
        fill_circle(p, x + (200 + 21 * std::sin(a)) * k, y + (116 - 21 * std::cos(a)) * k, 1.8 * k, rgb(40, 40, 40));
    }
    // The long hand points straight up; the short hand points down and to the right.
    fill_line(p, b(200, 116), b(200, 98), 2.5 * k, rgb(30, 30, 30));
    fill_line(p, b(200, 116), b(213, 122), 2.5 * k, rgb(30, 30, 30));
    fill_polygon(p, map(b, {{172, 78}, {228, 78}, {222, 60}, {178, 60}}), dark);
    fill_polygon(p, map(b, {{178, 62}, {222, 62}, {200, 8}}), roof);
    fill_polygon(p, map(b, {{166, 80}, {172, 80}, {169, 58}}), roof);
    fill_polygon(p, map(b, {{228, 80}, {234, 80}, {231, 58}}), roof);
}

void draw_pyramids(Picture& p, double x, double y, double k) {
    Box b{x, y, k};
    // Each pyramid has a lit left face and a shaded right face that meet at a ridge 12 percent of
    // the width right of centre, so the apex sits above the centre while the ridge falls to one
    // side.
    auto pyramid = [&](double l, double r, double top, double base) {
        double mid = (l + r) / 2;
        fill_polygon(p, map(b, {{l, base}, {mid, top}, {mid + (r - l) * 0.12, base}}), rgb(232, 190, 110));
        fill_polygon(p, map(b, {{mid + (r - l) * 0.12, base}, {mid, top}, {r, base}}), rgb(188, 140, 70));
        for (double v = top + 14; v < base; v += 14) {
            // Course lines every 14 units; their ends scale with the depth fraction t so they
            // follow the sloping sides.
            double t = (v - top) / (base - top);
            fill_line(p, b(mid - (mid - l) * t, v), b(mid + (r - mid) * t, v), 1.0 * k, argb(90, 120, 80, 40));
        }
    };
    // Later calls cover earlier ones, so the large left pyramid overlaps the middle one and the
    // small right one sits in front of both.
    pyramid(225, 365, 150, 262);
    pyramid(40, 250, 95, 270);
    pyramid(300, 385, 205, 275);
}

void draw_pisa(Picture& p, double x, double y, double k) {
    Box b{x, y, k};
    // Every point is rotated 5.5 degrees about the middle of the base (200, 290) before mapping,
    // so the tower leans while its foot stays in place.
    double ang = 5.5 * M_PI / 180, cx = 200, cy = 290;
    auto R = [&](double u, double v) {
        double du = u - cx, dv = v - cy;
        return b(cx + du * std::cos(ang) - dv * std::sin(ang), cy + du * std::sin(ang) + dv * std::cos(ang));
    };
    auto quad = [&](double u0, double v0, double u1, double v1, uint32_t c) {
        fill_polygon(p, {R(u0, v0), R(u1, v0), R(u1, v1), R(u0, v1)}, c);
    };
    const uint32_t marble = rgb(245, 238, 220), shade = rgb(205, 195, 170), arch = rgb(150, 135, 110);
    quad(163, 70, 237, 290, marble);
    quad(222, 70, 237, 290, shade);
    quad(172, 44, 228, 72, marble);
    quad(216, 44, 228, 72, shade);
    quad(168, 40, 232, 46, shade);
    for (int level = 0; level < 7; ++level) {
        // Seven storeys 31.4 units apart end at about 290, the base.
        double v0 = 70 + level * 31.4;
        quad(160, v0, 240, v0 + 4, shade);
        // Five arches per storey, at u 170 to 222 in steps of 13.
        for (double u = 170; u < 232; u += 13) quad(u, v0 + 10, u + 6, v0 + 27, arch);
    }
    for (double u = 178; u < 226; u += 11) quad(u, 52, u + 5, 66, arch);
}

void draw_stonehenge(Picture& p, double x, double y, double k) {
    Box b{x, y, k};
    const uint32_t stone = rgb(160, 158, 150), side = rgb(120, 118, 112), top = rgb(185, 183, 175);
    // Each upright narrows by 2 units at the top on both sides, and its right 30 percent is
    // covered by a darker side face.
    auto upright = [&](double u, double v, double w, double h) {
        fill_polygon(p, map(b, {{u, v + h}, {u + 2, v}, {u + w - 2, v}, {u + w, v + h}}), stone);
        fill_polygon(p, map(b, {{u + w * 0.7, v + h}, {u + w * 0.7, v}, {u + w - 2, v}, {u + w, v + h}}), side);
    };
    // Lintels are 14 units tall with the bottom 4 shaded.
    auto lintel = [&](double u, double v, double w) {
        fill_polygon(p, map(b, {{u, v}, {u + w, v}, {u + w, v + 14}, {u, v + 14}}), top);
        fill_polygon(p, map(b, {{u, v + 10}, {u + w, v + 10}, {u + w, v + 14}, {u, v + 14}}), side);
    };
    upright(40, 190, 30, 70);
    upright(85, 190, 30, 70);
    lintel(35, 178, 85);
    upright(150, 175, 34, 95);
    upright(205, 175, 34, 95);
    lintel(144, 162, 101);
    upright(270, 190, 30, 70);
    upright(318, 190, 30, 70);
    lintel(266, 178, 86);
    // The two lone stones are drawn last so they stand in front of the arches.
    upright(122, 215, 22, 50);
    upright(248, 222, 18, 42);
}

void draw_opera_house(Picture& p, double x, double y, double k) {
    Box b{x, y, k};
    fill_polygon(p, map(b, {{40, 220}, {370, 220}, {380, 240}, {30, 240}}), rgb(210, 170, 130));
    // A shell outline has 41 points: 21 along a back curve from the left foot to the tip and 20
    // down a front edge to the right foot.
    auto shell = [&](double l, double r, double h, double lean, uint32_t c) {
        std::vector<Pt> pts;
        // The tip is placed lean of the way across the base, h above the base line at 220.
        // Example: shell(60, 140, 70, 0.85) puts the tip at (128, 150).
        double apex_u = l + (r - l) * lean, apex_v = 220 - h;
        for (int i = 0; i <= 20; ++i) {  // the curved back from the left foot to the tip
            double t = i / 20.0;
            // The sine makes the back rise steeply from the foot and flatten near the tip.
            double u = l + (apex_u - l) * t, v = 220 - h * std::sin(t * M_PI / 2);
            pts.push_back(b(u, v));
        }
        for (int i = 1; i <= 20; ++i) {  // the straight-ish front edge down to the right foot
            double t = i / 20.0;
            double u = apex_u + (r - apex_u) * t, v = apex_v + (220 - apex_v) * std::pow(t, 0.8);
            pts.push_back(b(u, v));
        }
        fill_polygon(p, pts, c);
    };
    // Shells are drawn left to right, so each covers part of the one before.
    shell(60, 140, 70, 0.85, rgb(248, 248, 245));
    shell(110, 200, 100, 0.85, rgb(238, 238, 235));
    shell(170, 255, 80, 0.85, rgb(250, 250, 248));
    shell(230, 310, 95, 0.85, rgb(236, 236, 232));
    shell(280, 350, 60, 0.85, rgb(248, 248, 245));
    // Short posts under the right foot of each shell.
    for (double u : {140.0, 200.0, 255.0, 310.0, 350.0})
        fill_line(p, b(u - 3, 220), b(u - 3, 214), 3 * k, rgb(190, 190, 185));
    fill_polygon(p, map(b, {{30, 240}, {380, 240}, {380, 244}, {30, 244}}), rgb(160, 120, 90));
}

void draw_london_eye(Picture& p, double x, double y, double k) {
    Box b{x, y, k};
    double cx = 200, cy = 140, r = 112;
    // Sixteen spokes at 22.5-degree steps; the rim circles drawn next cover their outer ends.
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        fill_line(p, b(cx, cy), b(cx + r * std::cos(a), cy + r * std::sin(a)), 1.4 * k, rgb(200, 205, 215));
    }
    stroke_circle(p, x + cx * k, y + cy * k, r * k, 5 * k, rgb(235, 238, 245));
    stroke_circle(p, x + cx * k, y + cy * k, (r - 8) * k, 2 * k, rgb(200, 205, 215));
    // Two support legs run from the hub down to the ground, left of centre.
    fill_line(p, b(cx, cy), b(150, 290), 6 * k, rgb(225, 228, 235));
    fill_line(p, b(cx, cy), b(165, 290), 5 * k, rgb(200, 205, 215));
    // Twenty-four capsules at 15-degree steps, centred 7 units outside the rim.
    for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12;
        fill_ellipse(p, x + (cx + (r + 7) * std::cos(a)) * k, y + (cy + (r + 7) * std::sin(a)) * k, 7 * k, 4.5 * k,
                     rgb(120, 200, 230));
    }
    fill_circle(p, x + cx * k, y + cy * k, 9 * k, rgb(235, 238, 245));
}

void draw_great_wall(Picture& p, double x, double y, double k) {
    Box b{x, y, k};
    // Two large hill ellipses reach below the bottom of the design space, so only their upper
    // parts show.
    fill_ellipse(p, x + 90 * k, y + 300 * k, 170 * k, 140 * k, rgb(90, 160, 80));
    fill_ellipse(p, x + 330 * k, y + 300 * k, 170 * k, 120 * k, rgb(70, 140, 70));
    std::vector<Pt> path = {{0, 230}, {60, 190}, {120, 170}, {170, 200}, {220, 240},
                            {270, 210}, {320, 170}, {370, 185}, {400, 200}};
    const uint32_t wall = rgb(190, 165, 125), dark = rgb(140, 115, 85);
    // The eight segments between consecutive path points each become a 20-unit-deep band with a
    // darker bottom 4 units.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Pt a = path[i], c = path[i + 1];
        fill_polygon(p, map(b, {{a.x, a.y}, {c.x, c.y}, {c.x, c.y + 20}, {a.x, a.y + 20}}), wall);
        fill_polygon(p, map(b, {{a.x, a.y + 16}, {c.x, c.y + 16}, {c.x, c.y + 20}, {a.x, a.y + 20}}), dark);
        // Crenels at t 0.05, 0.21 up to 0.85, six per segment, each rising 7 units above the path.
        for (double t = 0.05; t < 1; t += 0.16) {
            double u = a.x + (c.x - a.x) * t, v = a.y + (c.y - a.y) * t;
            fill_polygon(p, map(b, {{u, v - 7}, {u + 5, v - 7}, {u + 5, v + 1}, {u, v + 1}}), wall);
        }
    }
    // Towers stand on path points 1, 4 and 6, drawn after the wall so they cover it, each with a
    // shaded right side and a dark window.
    for (size_t i : {1u, 4u, 6u}) {
        Pt a = path[i];
        fill_polygon(p, map(b, {{a.x - 14, a.y - 26}, {a.x + 14, a.y - 26}, {a.x + 14, a.y + 20}, {a.x - 14, a.y + 20}}),
                     wall);
        fill_polygon(p, map(b, {{a.x + 6, a.y - 26}, {a.x + 14, a.y - 26}, {a.x + 14, a.y + 20}, {a.x + 6, a.y + 20}}),
                     dark);
        fill_polygon(p, map(b, {{a.x - 4, a.y - 14}, {a.x + 4, a.y - 14}, {a.x + 4, a.y - 2}, {a.x - 4, a.y - 2}}),
                     rgb(90, 70, 50));
    }
}

}  // namespace art
