// The category quiz's data: "images/quiz/" with its background, heading and the eighteen category
// folders, each of twelve pictures, their small copies and "ans.txt".
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data_quiz_art.h"
#include "gen.h"

namespace {

using namespace art;
using gen::argb;
using gen::rgb;
using gen::Face;

// Builds a Shot from its answer, scene, items and optional draw function. draw defaults to null
// for shots that have no drawing of their own.
Shot S(std::string answer, Scene scene, std::vector<Item> items, std::function<void(Picture&)> draw = nullptr) {
    return Shot{std::move(answer), scene, std::move(items), std::move(draw)};
}

// An emoji recoloured into one hue, keeping its light and shade (the green giant).
void put_tinted(Picture& p, const std::string& e, int size, int cx, int cy, uint32_t hue) {
    // Each pixel keeps its alpha, and its colour is replaced by a blend chosen by its brightness,
    // so the emoji's shape and shading survive in a single hue.
    Picture g = art::emoji(e, size);
    for (auto& v : g.px) {
        // Luminance from 0 to 1, using the 0.3, 0.59 and 0.11 weights for red, green and blue.
        double lum = (0.3 * ((v >> 16) & 255) + 0.59 * ((v >> 8) & 255) + 0.11 * (v & 255)) / 255.0;
        // The dark half blends from a near-black green towards the hue, and the light half blends
        // from the hue towards a pale green. For example, lum 0.25 gives a blend factor of 0.5
        // between the dark green and the hue, and lum 0.75 gives 0.5 between the hue and the pale
        // green.
        uint32_t c = lum < 0.5 ? mix(rgb(10, 30, 10), hue, lum * 2) : mix(hue, rgb(235, 255, 225), (lum - 0.5) * 2);
        v = (v & 0xFF000000) | (c & 0xFFFFFF);
    }
    // A missing emoji is recorded in faults so that the module reports it and fails, but the
    // picture is still drawn.
    if (!emoji_ok(e)) faults().push_back(e);
    gen::blit_centred(p, g, cx, cy);
}

// ---- drawn pictures -----------------------------------------------------------------------------

void clownfish(Picture& p) {
    // Each part is filled first in the dark edge colour and then slightly smaller in its own
    // colour, which leaves an outline. The tail, fins and body come first, then the stripes, eye
    // and lower fin on top.
    const uint32_t orange = rgb(250, 120, 20), edge = rgb(40, 30, 30), white = rgb(255, 255, 255);
    fill_polygon(p, {{95, 150}, {40, 100}, {30, 200}}, edge);
    fill_polygon(p, {{90, 150}, {47, 110}, {40, 190}}, orange);
    fill_polygon(p, {{175, 108}, {215, 70}, {250, 112}}, orange);
    fill_ellipse(p, 195, 155, 104, 60, edge);
    fill_ellipse(p, 195, 155, 99, 55, orange);
    for (double x : {140.0, 205.0, 262.0}) {
        // Each stripe's half-height is the body ellipse's height at that x, so it stays within the
        // body. At x 140: (140 − 195) / 99 ≈ −0.556, and 55 × √(1 − 0.309) ≈ 45.7. The max with 0
        // keeps the root real for any x beyond the body's half-width.
        double half = 55 * std::sqrt(std::max(0.0, 1 - std::pow((x - 195) / 99, 2)));
        fill_ellipse(p, x, 155, 13, half, edge);
        fill_ellipse(p, x, 155, 9, half - 2, white);
    }
    fill_circle(p, 268, 138, 11, white);
    fill_circle(p, 270, 138, 6, edge);
    fill_circle(p, 272, 135, 2, white);
    fill_polygon(p, {{200, 200}, {230, 235}, {245, 200}}, orange);
}

// A trapezoid hull with dark plank lines at y 200, 214, 228 and 242, a cabin, a triangular roof,
// and four dark windows at x 140, 180, 220 and 260.
void ark(Picture& p) {
    const uint32_t wood = rgb(150, 95, 45), dark = rgb(105, 65, 30), roof = rgb(180, 60, 40);
    fill_polygon(p, {{40, 190}, {360, 190}, {320, 255}, {80, 255}}, wood);
    for (int y = 200; y < 255; y += 14) fill_line(p, {50, double(y)}, {352, double(y)}, 2, dark);
    fill_polygon(p, {{120, 140}, {280, 140}, {280, 192}, {120, 192}}, rgb(200, 145, 80));
    fill_polygon(p, {{105, 142}, {200, 100}, {295, 142}}, roof);
    for (int x = 140; x < 280; x += 40) gen::fill_rect(p, x, 155, 18, 18, dark);
}

void tablets(Picture& p) {
    const uint32_t stone = rgb(170, 165, 155), edge = rgb(110, 105, 100);
    for (int i = 0; i < 2; ++i) {
        double x = 235 + i * 72;
        fill_ellipse(p, x + 32, 115, 34, 30, edge);
        gen::fill_rect(p, int(x - 2), 115, 68, 130, edge);
        fill_ellipse(p, x + 32, 117, 30, 27, stone);
        gen::fill_rect(p, int(x + 2), 117, 60, 124, stone);
        static const char* numerals[2][5] = {{"I", "II", "III", "IV", "V"}, {"VI", "VII", "VIII", "IX", "X"}};
        for (int r = 0; r < 5; ++r)
            put_text(p, numerals[i][r], Face::Serif, 17, rgb(70, 65, 60), int(x + 32), 112 + r * 25);
    }
}

// Each stripe is a quadrilateral whose corners interpolate the same fractions along the top edge
// and the bottom edge. For example, stripe 0 runs from 160 to about 171.4 at the shoulders and
// from 110 to about 135.7 at the hem.
void coat(Picture& p) {
    static const uint32_t bands[] = {rgb(230, 40, 40), rgb(250, 140, 20), rgb(250, 220, 40), rgb(60, 180, 60),
                                     rgb(40, 120, 230), rgb(120, 60, 200), rgb(220, 80, 180)};
    // The robe widens from the shoulders (y 120) to the hem (y 285); seven upright stripes.
    double top_l = 160, top_r = 240, bot_l = 110, bot_r = 290;
    for (int i = 0; i < 7; ++i) {
        double a = i / 7.0, b = (i + 1) / 7.0;
        fill_polygon(p, {{top_l + (top_r - top_l) * a, 120}, {top_l + (top_r - top_l) * b, 120},
                         {bot_l + (bot_r - bot_l) * b, 285}, {bot_l + (bot_r - bot_l) * a, 285}},
                     bands[i]);
    }
    // The two sleeves mirror each other about x 200; the left one is in the blue band's colour and
    // the right one in the orange band's.
    fill_polygon(p, {{160, 122}, {120, 135}, {85, 215}, {110, 222}, {150, 160}}, bands[4]);
    fill_polygon(p, {{240, 122}, {280, 135}, {315, 215}, {290, 222}, {250, 160}}, bands[1]);
}

// Six tiers, each 22 pixels narrower on every side and 36 pixels higher than the one below. Tier 0
// spans x 50 to 350 between y 244 and 280; tier 5 spans x 160 to 240 between y 64 and 100.
void babel(Picture& p) {
    const uint32_t brick = rgb(200, 140, 80), shade = rgb(160, 100, 55);
    for (int tier = 0; tier < 6; ++tier) {
        double half = 150 - tier * 22, bottom = 280 - tier * 36, top = bottom - 36;
        fill_polygon(p, {{200 - half, bottom}, {200 + half, bottom}, {200 + half - 8, top}, {200 - half + 8, top}},
                     brick);
        // The part of each tier right of 0.55 of its half-width is painted in a darker brick as
        // its shaded side.
        fill_polygon(p, {{200 + half * 0.55, bottom}, {200 + half, bottom}, {200 + half - 8, top}, {200 + half * 0.55, top}},
                     shade);
        // Windows sit every 22 pixels, starting 16 pixels inside each tier's left end and stopping
        // 16 pixels short of its right end.
        for (double x = 200 - half + 16; x < 200 + half - 16; x += 22)
            fill_polygon(p, {{x, bottom - 6}, {x + 8, bottom - 6}, {x + 8, bottom - 22}, {x, bottom - 22}},
                         rgb(110, 70, 40));
    }
}

// A wooden frame with a green board inside it. The formula's squared sign is written as its UTF-8
// bytes.
void chalkboard(Picture& p) {
    gen::fill_round_rect(p, 185, 40, 190, 120, 8, rgb(130, 85, 45));
    gen::fill_round_rect(p, 193, 48, 174, 104, 4, rgb(40, 90, 60));
    put_text(p, "E = mc\xC2\xB2", Face::Serif, 36, rgb(245, 245, 235), 280, 100);
}

void lighthouse(Picture& p) {
    fill_polygon(p, {{250, 240}, {350, 240}, {360, 262}, {240, 262}}, rgb(120, 110, 100));
    const double top = 80, bottom = 240;
    // Five bands from y 80 to 240, alternating red and white with red at the top. Their half-width
    // grows from 22 at the top to 40 at the foot, so the tower tapers upwards.
    for (int i = 0; i < 5; ++i) {
        double y0 = top + (bottom - top) * i / 5, y1 = top + (bottom - top) * (i + 1) / 5;
        double h0 = 22 + 18 * i / 5.0, h1 = 22 + 18 * (i + 1) / 5.0;
        fill_polygon(p, {{300 - h0, y0}, {300 + h0, y0}, {300 + h1, y1}, {300 - h1, y1}},
                     i % 2 ? rgb(245, 245, 245) : rgb(220, 40, 40));
    }
    gen::fill_rect(p, 280, 58, 40, 24, rgb(255, 235, 120));
    fill_polygon(p, {{274, 60}, {326, 60}, {300, 38}}, rgb(60, 60, 70));
    // The beam is a triangle drawn with alpha 110, so the sky shows through it.
    fill_polygon(p, {{300, 70}, {400, 40}, {400, 100}}, argb(110, 255, 250, 180));
}

void humpty(Picture& p) {
    // Five rows of bricks 44 pixels apart, with odd rows shifted 22 pixels. Columns start at −1 so
    // that the shifted rows also cover the wall's left end.
    for (int row = 0; row < 5; ++row)
        for (int col = -1; col < 9; ++col) {
            int x = 40 + col * 44 + (row % 2) * 22, y = 200 + row * 20;
            gen::fill_rect(p, x, y, 42, 18, rgb(190, 80, 60));
        }
    gen::fill_rect(p, 40, 198, 320, 2, rgb(150, 60, 45));
    // The egg is drawn as a darker ellipse and then a slightly smaller pale one, which leaves a
    // rim, followed by the eyes.
    fill_ellipse(p, 200, 130, 62, 78, rgb(120, 100, 80));
    fill_ellipse(p, 200, 130, 59, 75, rgb(252, 240, 215));
    fill_ellipse(p, 180, 112, 9, 12, rgb(255, 255, 255));
    fill_ellipse(p, 220, 112, 9, 12, rgb(255, 255, 255));
    fill_circle(p, 182, 115, 5, rgb(40, 40, 60));
    fill_circle(p, 222, 115, 5, rgb(40, 40, 60));
    for (int i = 0; i <= 12; ++i) {  // the smile
        // Twelve short segments trace the lower part of an ellipse round (200, 135), from 0.15π to
        // 0.85π. That is the bottom arc, because y grows downwards.
        double a0 = M_PI * (0.15 + 0.7 * i / 12), a1 = M_PI * (0.15 + 0.7 * (i + 1) / 12);
        if (i < 12)
            fill_line(p, {200 + 30 * std::cos(a0), 135 + 22 * std::sin(a0)}, {200 + 30 * std::cos(a1), 135 + 22 * std::sin(a1)},
                      4, rgb(180, 60, 60));
    }
    gen::fill_rect(p, 150, 165, 100, 14, rgb(60, 110, 200));  // a belt
    fill_line(p, {160, 205}, {150, 240}, 6, rgb(200, 160, 60));
    fill_line(p, {240, 205}, {250, 240}, 6, rgb(200, 160, 60));
}

void star_polygon(Picture& p, double cx, double cy, double r_out, double r_in, uint32_t c) {
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners alternating between the outer and inner radius, starting at the top (−π/2)
        // and stepping π/5, which gives five points.
        double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? r_in : r_out;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    fill_polygon(p, pts, c);
}

// Concentric circles, from a dark rim inwards through red, white, red and blue, with a white
// five-pointed star in the middle.
void round_shield(Picture& p) {
    fill_circle(p, 200, 150, 118, rgb(90, 20, 20));
    fill_circle(p, 200, 150, 115, rgb(210, 30, 40));
    fill_circle(p, 200, 150, 92, rgb(245, 245, 245));
    fill_circle(p, 200, 150, 70, rgb(210, 30, 40));
    fill_circle(p, 200, 150, 50, rgb(30, 60, 160));
    star_polygon(p, 200, 152, 46, 18, rgb(250, 250, 250));
}

void s_shield(Picture& p) {
    // A pentagon pointing down, with a yellow pentagon about a dozen pixels inside it, and the
    // letter on top.
    const std::vector<Pt> outer = {{120, 70}, {280, 70}, {320, 115}, {200, 260}, {80, 115}};
    fill_polygon(p, outer, rgb(200, 20, 30));
    fill_polygon(p, {{130, 82}, {270, 82}, {304, 117}, {200, 242}, {96, 117}}, rgb(255, 215, 40));
    put_text(p, "S", Face::SansBold, 120, rgb(210, 25, 35), 200, 140);
}

void tiles(Picture& p, const std::string& letters) {
    // Words longer than three letters get smaller tiles. For example, "TAC" gives 3 × 86 + 2 × 12
    // = 282 pixels in all, starting at (400 − 282) / 2 = 59. A four-letter word gives 4 × 76 + 3 ×
    // 12 = 340 pixels, starting at 30.
    int n = int(letters.size()), size = n > 3 ? 76 : 86, gap = 12;
    int total = n * size + (n - 1) * gap, x = (400 - total) / 2;
    for (int i = 0; i < n; ++i) {
        // Tiles alternate 10 pixels below and above y 150, so the row looks scattered.
        int tx = x + i * (size + gap), ty = 150 - size / 2 + ((i % 2) ? 10 : -10);
        // Each tile gets a translucent shadow offset down and right, then a darker body, then a
        // lighter face that leaves a thicker lower edge, and finally its letter at two thirds of
        // the tile's size.
        gen::fill_round_rect(p, tx + 4, ty + 6, size, size, 10, argb(90, 80, 50, 20));
        gen::fill_round_rect(p, tx, ty, size, size, 10, rgb(205, 150, 85));
        gen::fill_round_rect(p, tx + 3, ty + 3, size - 6, size - 8, 8, rgb(245, 215, 160));
        put_text(p, std::string(1, letters[i]), Face::SansBold, size * 2 / 3, rgb(90, 50, 20), tx + size / 2,
                 ty + size / 2 - 2);
    }
    put_text(p, "?", Face::SansBold, 40, rgb(230, 90, 60), 370, 40, 2, rgb(255, 255, 255));
}

std::function<void(Picture&)> land(void (*f)(Picture&, double, double, double), double x = 0, double y = 0,
                                   double k = 1.0) {
    return [f, x, y, k](Picture& p) { f(p, x, y, k); };
}

// ---- the categories -------------------------------------------------------------------------------

struct Category {
    // name is both the folder written under images/quiz/ and the key that small_font checks.
    const char* name;
    std::vector<Shot> shots;
};

// Eighteen categories, each of twelve shots, built fresh on every call and written in this order.
std::vector<Category> categories() {
    std::vector<Category> c;
    c.push_back({"flags",
                 {S("France", Scene::Cool, one("🇫🇷", 260)), S("Germany", Scene::Warm, one("🇩🇪", 260)),
                  S("Italy", Scene::Mint, one("🇮🇹", 260)), S("Japan", Scene::Pink, one("🇯🇵", 260)),
                  S("United Kingdom", Scene::Cool, one("🇬🇧", 260)), S("USA", Scene::Warm, one("🇺🇸", 260)),
                  S("Canada", Scene::Mint, one("🇨🇦", 260)), S("Brazil", Scene::Pink, one("🇧🇷", 260)),
                  S("Spain", Scene::Cool, one("🇪🇸", 260)), S("Sweden", Scene::Warm, one("🇸🇪", 260)),
                  S("Australia", Scene::Mint, one("🇦🇺", 260)), S("India", Scene::Pink, one("🇮🇳", 260))}});
    c.push_back({"dogs",
                 {S("Puppy", Scene::Warm, one("🐶")), S("Poodle", Scene::Pink, one("🐩")),
                  S("Guide dog", Scene::Grass, one("🦮")), S("Service dog", Scene::Grass, one("🐕‍🦺")),
                  S("Wolf", Scene::Night, {{"🌕", 120, 310, 75}, {"🐺", 200, 170, 170}}),
                  S("Fox", Scene::Grass, {{"🦊", 200, 190, 160}, {"🍂", 80, 330, 240}}),
                  S("Hot dog", Scene::Warm, one("🌭")), S("Dog and bone", Scene::Grass, two("🐕", "🦴")),
                  S("Dog and cat", Scene::Warm, {{"🐕", 180, 120, 170}, {"🐈", 150, 295, 180}}),
                  S("Sleepy dog", Scene::Night, {{"🐕", 200, 180, 180}, {"💤", 100, 320, 70}}),
                  S("Dog and ball", Scene::Grass, {{"🐕", 190, 150, 165}, {"🎾", 80, 315, 225}}),
                  S("Paw prints", Scene::Snow, one("🐾", 220))}});
    c.push_back({"sport",
                 {S("Football", Scene::Grass, one("⚽")), S("Basketball", Scene::Warm, one("🏀")),
                  S("Tennis", Scene::Grass, one("🎾", 200)),
                  S("Rugby", Scene::Grass, one("🏉")), S("Baseball", Scene::Grass, one("⚾")),
                  S("Golf", Scene::Grass, one("⛳")), S("Swimming", Scene::Sea, one("🏊")),
                  S("Cycling", Scene::Grass, one("🚴")), S("Skiing", Scene::Snow, one("⛷️")),
                  S("Surfing", Scene::Sea, one("🏄")), S("Boxing", Scene::Stage, one("🥊")),
                  S("Bowling", Scene::Cool, one("🎳"))}});
    c.push_back({"movies",
                 {S("The Lion King", Scene::Desert, {{"🦁", 210, 200, 180}, {"👑", 100, 200, 50}}),
                  S("Finding Nemo", Scene::Sea, {{"🪸", 90, 340, 250}}, clownfish),
                  S("Jaws", Scene::Sea, {{"🦈", 220, 180, 185}, {"🏊", 80, 340, 150}}),
                  S("Jurassic Park", Scene::Grass, {{"🌴", 150, 320, 150}, {"🦖", 210, 160, 165}}),
                  S("Titanic", Scene::Sea, {{"🚢", 210, 170, 150}, {"🧊", 90, 335, 200}}),
                  S("E.T.", Scene::Night, {{"🌕", 230, 220, 140}, {"🚲", 120, 200, 175}, {"👽", 60, 200, 110}}),
                  S("King Kong", Scene::Sky, {{"🏢", 200, 200, 200}, {"🦍", 110, 200, 70}, {"✈️", 60, 330, 50}}),
                  S("Dumbo", Scene::Sky, {{"🎪", 130, 320, 220}, {"🐘", 180, 160, 120}, {"🪶", 60, 250, 60}}),
                  S("Kung Fu Panda", Scene::Mint, {{"🐼", 190, 160, 160}, {"🥋", 120, 315, 180}}),
                  S("Ratatouille", Scene::Warm, {{"🐀", 180, 150, 170}, {"🍲", 120, 310, 190}}),
                  S("Up", Scene::Sky, {{"🏠", 130, 200, 225}, {"🎈", 80, 140, 75}, {"🎈", 80, 260, 70}, {"🎈", 75, 200, 50}, {"🎈", 70, 170, 95}, {"🎈", 70, 230, 95}},
                    [](Picture& p) {
                        // One string runs from each balloon's x position near y 110 down to the
                        // point (200, 168).
                        for (double x : {140.0, 260.0, 200.0, 170.0, 230.0})
                            fill_line(p, {x, 110}, {200, 168}, 1.5, rgb(90, 90, 90));
                    }),
                  S("Cars", Scene::Desert, {{"🏎️", 220, 180, 190}, {"🏁", 100, 330, 70}})}});
    c.push_back({"countries",
                 {S("Australia", Scene::Desert, {{"🦘", 200, 150, 160}, {"🐨", 110, 315, 190}}),
                  S("China", Scene::Pink, {{"🐼", 180, 140, 160}, {"🥢", 90, 310, 110}, {"🥟", 90, 310, 220}}),
                  S("Japan", Scene::Cool, {{"🗻", 200, 140, 150}, {"🍣", 100, 310, 110}, {"🗾", 100, 310, 225}}),
                  S("France", Scene::Warm, {{"🥖", 180, 150, 160}, {"🥐", 100, 310, 100}, {"🧀", 90, 310, 215}}),
                  S("Italy", Scene::Warm, {{"🍕", 180, 140, 160}, {"🍝", 120, 310, 170}}),
                  S("Mexico", Scene::Desert, {{"🌵", 180, 130, 160}, {"🌮", 100, 300, 100}, {"🪅", 100, 310, 220}}),
                  S("India", Scene::Warm, {{"🐘", 180, 140, 160}, {"🍛", 100, 310, 110}, {"🪷", 90, 310, 220}}),
                  S("USA", Scene::Cool, {{"🦅", 170, 140, 150}, {"🍔", 100, 310, 105}, {"🏈", 90, 310, 220}}),
                  S("Canada", Scene::Snow, {{"🍁", 150, 120, 130}, {"🫎", 150, 290, 170}, {"🏒", 80, 100, 245}}),
                  S("Switzerland", Scene::Snow, {{"🏔️", 200, 140, 150}, {"🧀", 90, 310, 100}, {"🍫", 90, 310, 220}}),
                  S("Russia", Scene::Snow, {{"🪆", 190, 140, 160}, {"🐻", 110, 310, 180}}),
                  S("Netherlands", Scene::Grass, {{"🌷", 170, 120, 160}, {"🚲", 130, 300, 190}})}});
    c.push_back({"animals",
                 {S("Lion", Scene::Desert, one("🦁")), S("Elephant", Scene::Grass, one("🐘")),
                  S("Giraffe", Scene::Grass, one("🦒")), S("Zebra", Scene::Grass, one("🦓")),
                  S("Monkey", Scene::Mint, one("🐒")), S("Penguin", Scene::Snow, one("🐧")),
                  S("Bear", Scene::Grass, one("🐻")), S("Tiger", Scene::Mint, one("🐅")),
                  S("Crocodile", Scene::Sea, one("🐊", 260)), S("Hippo", Scene::Grass, one("🦛")),
                  S("Owl", Scene::Night, one("🦉")), S("Dolphin", Scene::Sea, one("🐬"))}});
    c.push_back({"landmarks",
                 {S("Eiffel Tower", Scene::Sky, {}, land(draw_eiffel)), S("Big Ben", Scene::Sky, {}, land(draw_big_ben)),
                  S("Pyramids", Scene::Desert, {}, land(draw_pyramids)), S("Tower of Pisa", Scene::Sky, {}, land(draw_pisa)),
                  S("Stonehenge", Scene::Grass, {}, land(draw_stonehenge)),
                  S("Opera House", Scene::Sea, {}, land(draw_opera_house)),
                  S("London Eye", Scene::Sky, {}, land(draw_london_eye)),
                  S("Great Wall", Scene::Sky, {}, land(draw_great_wall)),
                  S("Statue of Liberty", Scene::Sky, one("🗽", 260)), S("Mount Fuji", Scene::Sky, one("🗻", 250)),
                  S("Tokyo Tower", Scene::Sky, one("🗼", 260)), S("Easter Island", Scene::Grass, one("🗿", 230))}});
    c.push_back({"famous men",
                 {S("Neil Armstrong", Scene::Night, {{"🌕", 200, 270, 110}, {"👨‍🚀", 170, 130, 190}}),
                  S("Isaac Newton", Scene::Grass, {{"🌳", 200, 130, 130}, {"🍎", 60, 240, 100}, {"🧔", 140, 290, 210}}),
                  S("Albert Einstein", Scene::Cool, {{"👨‍🦳", 170, 100, 190}}, chalkboard),
                  S("Thomas Edison", Scene::Night, {{"💡", 200, 140, 140}, {"👨", 130, 310, 200}}),
                  S("Shakespeare", Scene::Paper, {{"🎭", 160, 130, 140}, {"🪶", 110, 300, 110}, {"📜", 100, 300, 225}}),
                  S("Mozart", Scene::Pink, {{"🎹", 190, 150, 180}, {"🎼", 130, 310, 100}}),
                  S("Columbus", Scene::Sea, {{"⛵", 190, 150, 160}, {"🌎", 110, 320, 90}}),
                  S("Charles Darwin", Scene::Grass, {{"🐢", 160, 120, 200}, {"🐒", 120, 300, 190}, {"👴", 100, 200, 70}}),
                  S("Galileo", Scene::Night, {{"🔭", 190, 140, 170}, {"🪐", 120, 310, 90}, {"🌙", 70, 320, 220}}),
                  S("Santa Claus", Scene::Snow, {{"🎅", 180, 140, 150}, {"🛷", 100, 310, 210}, {"🎁", 80, 310, 90}}),
                  S("Robin Hood", Scene::Grass, {{"🏹", 170, 140, 160}, {"🌳", 150, 310, 140}, {"🎯", 70, 80, 60}}),
                  S("Wright brothers", Scene::Sky, {{"🛩️", 190, 150, 120}, {"👬", 130, 300, 210}})}});
    c.push_back({"old testament",
                 {S("Noah's ark", Scene::Sea, {{"🦒", 90, 150, 110}, {"🐘", 80, 240, 120}, {"🌈", 120, 330, 60}}, ark),
                  S("Adam and Eve", Scene::Grass, {{"🌳", 220, 170, 140}, {"🍎", 70, 290, 180}, {"🐍", 100, 320, 250}}),
                  S("Jonah", Scene::Sea, {{"🐋", 240, 190, 200}, {"🧔", 90, 190, 70}}),
                  S("David", Scene::Grass, {{"🧔", 230, 130, 170}, {"🧒", 100, 300, 220}, {"🪨", 50, 300, 130}}),
                  S("Moses", Scene::Desert, {{"🧔", 170, 120, 170}}, tablets),
                  S("Daniel", Scene::Warm, {{"🦁", 130, 80, 190}, {"🧔", 130, 200, 160}, {"🦁", 130, 320, 190}}),
                  S("Joseph", Scene::Cool, {{"🧒", 90, 200, 82}}, coat),
                  S("Samson", Scene::Warm, {{"🏛️", 190, 150, 160}, {"💪", 130, 310, 170}}),
                  S("Jacob's ladder", Scene::Night, {{"🪜", 220, 160, 160}, {"👼", 100, 310, 90}, {"⭐", 60, 60, 60}}),
                  S("Burning bush", Scene::Desert, {{"🌳", 220, 200, 160}, {"🔥", 110, 150, 160}, {"🔥", 100, 250, 130}}),
                  S("Creation", Scene::Night, {{"🌍", 170, 200, 160}, {"☀️", 90, 70, 70}, {"🌙", 80, 330, 70}, {"🐦", 60, 70, 240}, {"🐟", 60, 330, 240}}),
                  S("Tower of Babel", Scene::Desert, {}, babel)}});
    c.push_back({"english history",
                 {S("The Vikings", Scene::Sea, {{"⛵", 190, 140, 160}, {"🪓", 100, 310, 100}, {"🛡️", 100, 310, 210}}),
                  S("The Romans", Scene::Warm, {{"🏛️", 190, 140, 160}, {"🛡️", 100, 310, 100}, {"⚔️", 100, 310, 210}}),
                  S("Hastings 1066", Scene::Grass, {{"🏰", 170, 130, 140}, {"🏹", 100, 310, 110}},
                    [](Picture& p) { put_text(p, "1066", Face::SansBold, 56, rgb(255, 245, 200), 300, 240, 3); }),
                  S("Magna Carta", Scene::Paper, {{"📜", 200, 160, 160}, {"🪶", 100, 310, 180}, {"👑", 90, 310, 70}}),
                  S("The Great Fire", Scene::Night, {{"🏘️", 200, 160, 190}, {"🔥", 130, 200, 90}},
                    [](Picture& p) { put_text(p, "1666", Face::SansBold, 50, rgb(255, 220, 120), 330, 250, 3); }),
                  S("Guy Fawkes", Scene::Night, {{"🎆", 160, 130, 110}, {"🎇", 120, 300, 90}, {"🔥", 120, 220, 220}}),
                  S("Henry VIII", Scene::Warm, {{"🤴", 190, 150, 160}, {"🍗", 100, 310, 200}, {"👑", 80, 310, 80}}),
                  S("Queen Victoria", Scene::Cool, {{"👵", 180, 150, 170}, {"👑", 110, 150, 55}, {"🚂", 110, 320, 200}}),
                  S("The Armada", Scene::Sea, {{"⛵", 140, 100, 160}, {"⛵", 110, 230, 150}, {"⛵", 90, 335, 160}, {"🇪🇸", 60, 340, 50}}),
                  S("Steam trains", Scene::Grass, {{"🚂", 230, 200, 170}}),
                  S("Stonehenge", Scene::Grass, {}, land(draw_stonehenge)),
                  S("King Arthur", Scene::Mint, {{"🪨", 170, 200, 220}, {"🗡️", 150, 200, 100}, {"👑", 80, 330, 60}})}});
    c.push_back({"famous women",
                 {S("Marie Curie", Scene::Cool, {{"👩‍🔬", 190, 140, 160}, {"⚗️", 100, 310, 110}, {"☢️", 80, 310, 220}}),
                  S("Rosa Parks", Scene::Warm, {{"👩🏾", 150, 120, 150}, {"🚌", 160, 300, 170}}),
                  S("Anne Frank", Scene::Paper, {{"👧", 170, 130, 150}, {"📔", 130, 300, 170}}),
                  S("Joan of Arc", Scene::Grass, {{"👩", 150, 120, 140}, {"🐎", 150, 300, 160}, {"🛡️", 80, 120, 250}}),
                  S("Cleopatra", Scene::Desert, {{"👸🏽", 170, 120, 150}, {"🐍", 110, 300, 220}}, land(draw_pyramids, 170, 20, 0.55)),
                  S("Boudicca", Scene::Grass, {{"👩‍🦰", 160, 130, 150}, {"🐎", 140, 300, 170}, {"⚔️", 80, 300, 60}}),
                  S("Jane Austen", Scene::Pink, {{"👩", 160, 130, 150}, {"📚", 120, 300, 190}, {"🪶", 80, 300, 70}}),
                  S("Grace Darling", Scene::Sea, {{"🚣‍♀️", 170, 140, 200}}, lighthouse),
                  S("Amelia Earhart", Scene::Sky, {{"👩‍✈️", 170, 120, 170}, {"✈️", 150, 300, 110}}),
                  S("Nightingale", Scene::Night, {{"👩‍⚕️", 180, 130, 160}, {"🪔", 120, 300, 190}}),
                  S("Mother Teresa", Scene::Cool, {{"👵", 170, 140, 150}, {"🙏", 110, 310, 190}}),
                  S("Queen Elizabeth", Scene::Pink, {{"👵", 160, 130, 160}, {"👑", 90, 130, 55}, {"🐕", 110, 310, 210}})}});
    c.push_back({"cartoon characters",
                 {S("Pinocchio", Scene::Warm, one("🤥")), S("Humpty Dumpty", Scene::Sky, {}, humpty),
                  S("Puss in Boots", Scene::Pink, {{"🐈", 180, 150, 150}, {"👢", 110, 310, 200}}),
                  S("Three Little Pigs", Scene::Grass, {{"🐷", 120, 80, 170}, {"🐷", 120, 200, 150}, {"🐷", 120, 320, 170}}),
                  S("Big Bad Wolf", Scene::Grass, {{"🐺", 190, 140, 160}, {"🏠", 110, 310, 200}, {"💨", 80, 270, 90}}),
                  S("Peter Rabbit", Scene::Grass, {{"🐇", 190, 150, 160}, {"🥕", 110, 310, 200}}),
                  S("Winnie the Pooh", Scene::Warm, {{"🐻", 190, 150, 160}, {"🍯", 110, 310, 200}, {"🐝", 60, 320, 70}}),
                  S("Frog Prince", Scene::Mint, {{"🐸", 200, 200, 180}, {"👑", 100, 200, 55}}),
                  S("Genie", Scene::Night, {{"🧞", 210, 180, 140}, {"🪔", 100, 310, 230}}),
                  S("Cinderella", Scene::Pink, {{"👸", 170, 130, 150}, {"🎃", 110, 310, 100}, {"👠", 90, 310, 220}}),
                  S("Snow White", Scene::Mint, {{"👸", 180, 140, 150}, {"🍎", 110, 310, 190}}),
                  S("Tinker Bell", Scene::Night, {{"🧚", 200, 180, 150}, {"✨", 100, 320, 80}})}});
    c.push_back({"cities",
                 {S("Paris", Scene::Sky, {{"🥐", 90, 330, 240}}, land(draw_eiffel, -20, 0, 1.0)),
                  S("London", Scene::Sky, {{"🚌", 150, 300, 220}, {"💂", 100, 320, 90}}, land(draw_big_ben, -70, 0, 1.0)),
                  S("New York", Scene::Sky, {{"🏙️", 220, 140, 160}, {"🗽", 140, 310, 150}, {"🚕", 80, 320, 260}}),
                  S("Tokyo", Scene::Sky, {{"🗼", 200, 130, 150}, {"🚅", 110, 300, 220}, {"🍣", 90, 310, 90}}),
                  S("Sydney", Scene::Sea, {{"🦘", 110, 330, 150}}, land(draw_opera_house, -30, 20, 0.9)),
                  S("Rome", Scene::Warm, {{"🏛️", 190, 140, 160}, {"🍝", 100, 310, 100}, {"🛵", 100, 310, 220}}),
                  S("Venice", Scene::Sea, {{"🛶", 200, 170, 210}, {"🎭", 110, 310, 90}}),
                  S("San Francisco", Scene::Sky, {{"🌉", 220, 160, 160}, {"🚋", 110, 320, 220}}),
                  S("Amsterdam", Scene::Grass, {{"🚲", 170, 140, 190}, {"🌷", 110, 310, 190}, {"🛶", 80, 300, 80}}),
                  S("Cairo", Scene::Desert, {{"🐪", 130, 320, 220}}, land(draw_pyramids, -40, 0, 1.0)),
                  S("Rio de Janeiro", Scene::Sea, {{"🏖️", 190, 140, 150}, {"🦜", 110, 310, 100}, {"⚽", 80, 310, 230}}),
                  S("Edinburgh", Scene::Cool, {{"🏰", 210, 160, 160}, {"🏴󠁧󠁢󠁳󠁣󠁴󠁿", 100, 320, 100}})}});
    c.push_back({"famous couples",
                 {S("Romeo and Juliet", Scene::Night, {{"💑", 200, 160, 160}, {"🌹", 110, 320, 190}}),
                  S("Jack and Jill", Scene::Sky, {{"👦", 100, 160, 105}, {"👧", 100, 255, 110}, {"🪣", 70, 330, 200}},
                    [](Picture& p) {
                        // A darker ellipse with a slightly smaller lighter one over it, centred
                        // well below the picture, making a green hill.
                        fill_ellipse(p, 210, 340, 250, 200, rgb(80, 165, 70));
                        fill_ellipse(p, 210, 345, 240, 192, rgb(110, 195, 90));
                    }),
                  S("Adam and Eve", Scene::Grass, {{"👫", 200, 160, 160}, {"🍎", 80, 310, 110}, {"🐍", 90, 320, 230}}),
                  S("Owl and Pussycat", Scene::Sea, {{"⛵", 220, 190, 180}, {"🦉", 80, 160, 150}, {"🐈", 80, 240, 160}, {"🌙", 70, 340, 50}}),
                  S("Hansel and Gretel", Scene::Grass,
                    {{"🌲", 150, 60, 130}, {"🌲", 150, 350, 130}, {"🏠", 130, 215, 130}, {"🍭", 60, 260, 80},
                     {"🍬", 50, 170, 85}, {"👦", 90, 120, 240}, {"👧", 90, 210, 245}}),
                  S("Tom and Jerry", Scene::Warm, {{"🐈", 190, 140, 160}, {"🐭", 110, 310, 200}, {"🧀", 70, 320, 80}}),
                  S("Mr and Mrs Claus", Scene::Snow, {{"🎅", 170, 120, 160}, {"🤶", 170, 280, 160}}),
                  S("Beauty and Beast", Scene::Pink, {{"👸", 160, 110, 160}, {"🦬", 160, 290, 160}, {"🌹", 70, 200, 250}}),
                  S("Kermit and Piggy", Scene::Mint, {{"🐸", 150, 110, 170}, {"🐷", 150, 290, 170}, {"💕", 80, 200, 70}}),
                  S("Wallace and Gromit", Scene::Warm, {{"👨", 150, 110, 160}, {"🐕", 150, 280, 170}, {"🧀", 80, 200, 250}}),
                  S("Mickey and Minnie", Scene::Pink, {{"🐭", 150, 110, 170}, {"🐭", 150, 290, 170}, {"🎀", 70, 290, 80}}),
                  S("Fred and Ginger", Scene::Stage, {{"🕺", 180, 130, 160}, {"💃", 180, 270, 160}})}});
    c.push_back({"movie stars",
                 {S("Lassie", Scene::Stage, {{"🦮", 210, 200, 170}, {"🎬", 60, 340, 60}}),
                  S("Flipper", Scene::Sea, {{"🐬", 230, 200, 160}, {"🎬", 60, 340, 60}}),
                  S("Bambi", Scene::Grass, {{"🦌", 210, 180, 160}, {"🐇", 80, 330, 230}}),
                  S("Babe", Scene::Grass, {{"🐖", 200, 160, 170}, {"🐑", 110, 320, 200}}),
                  S("Paddington", Scene::Cool, {{"🐻", 190, 150, 150}, {"🧳", 100, 310, 210}, {"🍊", 70, 310, 90}}),
                  S("Stuart Little", Scene::Warm, {{"🐭", 140, 130, 110}, {"🚗", 170, 250, 210}}),
                  S("Garfield", Scene::Warm, {{"🐈", 200, 160, 160}, {"🍝", 110, 320, 200}}),
                  S("Hedwig", Scene::Night, {{"🦉", 210, 170, 160}, {"✉️", 90, 320, 200}}),
                  S("Godzilla", Scene::Night, {{"🏙️", 160, 300, 210}, {"🦖", 220, 150, 150}}),
                  S("Scooby-Doo", Scene::Night, {{"🐕", 200, 160, 170}, {"👻", 110, 320, 100}, {"🥪", 70, 320, 230}}),
                  S("Shaun", Scene::Grass, {{"🐑", 200, 160, 170}, {"🚜", 110, 320, 210}}),
                  S("Mr Bean", Scene::Stage, {{"🧸", 170, 140, 170}, {"🚗", 120, 300, 210}, {"🤵", 90, 300, 90}})}});
    c.push_back({"super heros",
                 {S("Superman", Scene::Sky, {{"🦸‍♂️", 110, 330, 220}}, s_shield),
                  S("Batman", Scene::Night, {{"🦇", 200, 150, 130}, {"🦸‍♂️", 120, 310, 200}}),
                  S("Spider-Man", Scene::Cool, {{"🕸️", 230, 150, 150}, {"🕷️", 110, 300, 200}}),
                  S("Wonder Woman", Scene::Pink, {{"🦸‍♀️", 200, 160, 160}, {"⭐", 90, 320, 80}}),
                  S("Iron Man", Scene::Warm, {{"🦾", 190, 150, 160}, {"🤖", 110, 310, 200}}),
                  S("Hulk", Scene::Mint, {}, [](Picture& p) {
                      // Both emoji are recoloured into the same green with put_tinted, so a
                      // missing emoji here is still recorded as a fault.
                      put_tinted(p, "🦸‍♂️", 210, 160, 160, rgb(70, 170, 50));
                      put_tinted(p, "💪", 120, 310, 180, rgb(70, 170, 50));
                  }),
                  S("Catwoman", Scene::Night, {{"🦹‍♀️", 190, 150, 160}, {"🐈‍⬛", 120, 310, 200}}),
                  S("Aquaman", Scene::Sea, {{"🔱", 200, 140, 150}, {"🐠", 100, 310, 230}, {"🧜‍♂️", 110, 310, 100}}),
                  S("The Flash", Scene::Warm, {{"🏃", 200, 170, 160}, {"⚡", 130, 320, 110}}),
                  S("Captain America", Scene::Cool, {}, round_shield),
                  S("Thor", Scene::Night, {{"🔨", 190, 150, 160}, {"🌩️", 130, 310, 100}}),
                  S("Ant-Man", Scene::Grass, {{"🐜", 200, 170, 170}, {"🦸‍♂️", 80, 320, 90}})}});
    c.push_back({"people",
                 {S("Baby", Scene::Pink, one("👶")), S("Grandma", Scene::Warm, one("👵")),
                  S("Grandpa", Scene::Cool, one("👴")), S("Police officer", Scene::Cool, one("👮")),
                  S("Firefighter", Scene::Warm, two("🧑‍🚒", "🚒")), S("Doctor", Scene::Mint, two("🧑‍⚕️", "🩺")),
                  S("Chef", Scene::Warm, two("🧑‍🍳", "🍳")), S("Builder", Scene::Desert, two("👷", "🧱")),
                  S("Astronaut", Scene::Night, two("🧑‍🚀", "🚀")), S("Farmer", Scene::Grass, two("🧑‍🌾", "🚜")),
                  S("Teacher", Scene::Paper, two("🧑‍🏫", "📚")), S("Pilot", Scene::Sky, two("🧑‍✈️", "✈️"))}});
    struct Word {
        const char* shown;
        const char* answer;
    };
    // shown holds the scrambled letters drawn on the tiles, and answer is the word the shot
    // expects.
    static const Word words[] = {{"TAC", "Cat"},   {"GDO", "Dog"},   {"NUS", "Sun"},   {"SIFH", "Fish"},
                                 {"DIRB", "Bird"}, {"GORF", "Frog"}, {"KUDC", "Duck"}, {"KECA", "Cake"},
                                 {"NOOM", "Moon"}, {"NOIL", "Lion"}, {"ERTE", "Tree"}, {"PIHS", "Ship"}};
    std::vector<Shot> anagrams;
    for (const Word& w : words) {
        std::string letters = w.shown;
        // letters is captured by value, so each drawing keeps its own copy of the string after the
        // loop has moved on.
        anagrams.push_back(S(w.answer, Scene::Paper, {}, [letters](Picture& p) { tiles(p, letters); }));
    }
    c.push_back({"anagrams", anagrams});
    return c;
}

// Answers in these four categories are checked against a 18-point box instead of 22, matching the
// longer answers these categories hold.
bool small_font(const std::string& name) {
    return name == "landmarks" || name == "movies" || name == "cities" || name == "famous couples";
}

}  // namespace

DATA_MODULE(quiz) {
    const std::string base = root + "images/quiz/";
    // faults is cleared first, so that only emoji missing in this run are reported.
    faults().clear();
    bool ok = true;
    Picture bgd = program_background(gen::rgb(40, 90, 190), gen::rgb(110, 50, 160), gen::rgb(255, 255, 255), 11);
    ok = gen::save_jpg(base + "bgd.jpg", bgd, 92) && ok;
    Picture head = heading("Picture Quiz", 780, 130, 72, "❓", "💡");
    // The heading is flattened with gen::flatten_for_mask, the same call used for the lit lamps
    // drawn masked on pure black.
    gen::flatten_for_mask(head);
    ok = gen::save_png(base + "head.png", head) && ok;
    for (const Category& cat : categories()) {
        int size = small_font(cat.name) ? 18 : 22;
        for (const Shot& s : cat.shots)
            if (!fits_box(s.answer, size)) {
                std::fprintf(stderr, "make_data: the answer \"%s\" of %s is wider than its box\n", s.answer.c_str(),
                             cat.name);
                ok = false;
            }
        ok = write_set(base + cat.name + "/", cat.shots) && ok;
    }
    // Emoji recorded as missing during any category are reported here, after every set has been
    // written, and each one makes the result false.
    for (const std::string& e : faults()) {
        std::fprintf(stderr, "make_data: the emoji font has no picture for %s\n", e.c_str());
        ok = false;
    }
    return ok;
}
