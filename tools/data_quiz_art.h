// Drawing helpers shared by the quiz, set quiz, pairs and recall data modules: picture scenes
// built from emoji, text and simple shapes, and the writer of one quiz set folder.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gen.h"

namespace art {

using gen::Picture;

struct Pt {
    double x, y;
};

// Anti-aliased polygon (even-odd rule), 4x4 samples a pixel.
void fill_polygon(Picture& p, const std::vector<Pt>& pts, uint32_t colour);
// A straight band of the given width from a to b.
void fill_line(Picture& p, Pt a, Pt b, double width, uint32_t colour);
void fill_ellipse(Picture& p, double cx, double cy, double rx, double ry, uint32_t colour);
// A ring between radii r - width / 2 and r + width / 2.
void stroke_circle(Picture& p, double cx, double cy, double r, double width, uint32_t colour);

// Mixes two colours; t 0 gives a, 1 gives b.
uint32_t mix(uint32_t a, uint32_t b, double t);

// One emoji (UTF-8, may be a sequence) from the colour emoji font, scaled smoothly to fit a box of
// size x size, centred, transparent around it, with clean edges.
Picture emoji(const std::string& utf8, int size);
// One emoji placed with its centre at (cx, cy) in a box of size pixels. Records a fault (see
// faults()) when the font has no picture for it.
void put(Picture& p, const std::string& emoji, int size, int cx, int cy);
// Text centred on (cx, cy) with a soft dark outline of radius outline (0 for none).
void put_text(Picture& p, const std::string& text, gen::Face face, int size, uint32_t colour, int cx, int cy,
              int outline = 0, uint32_t outline_colour = gen::rgb(40, 30, 60));

// An emoji that renders as nothing, or as two glyphs side by side where one picture was meant,
// lands here with its text; the modules fail when the list is not empty.
std::vector<std::string>& faults();
// True when the rendered emoji looks like one picture (not empty, not a row of fallback glyphs).
bool emoji_ok(const std::string& emoji, double max_aspect = 1.6);

// Scene backgrounds for a 400x300 picture.
enum class Scene { Sky, Grass, Sea, Night, Desert, Snow, Stage, Paper, Warm, Cool, Pink, Mint };
void background(Picture& p, Scene s);

// One quiz picture: a background and the items composed on it.
struct Item {
    std::string emoji;
    int size;
    int cx, cy;
};
struct Shot {
    std::string answer;
    Scene scene;
    std::vector<Item> items;
    std::function<void(Picture&)> draw;  // drawn before the items when set
};

// Common layouts on a 400x300 picture.
std::vector<Item> one(const std::string& a, int size = 230);
std::vector<Item> two(const std::string& a, const std::string& b, int sa = 190, int sb = 120);
std::vector<Item> three(const std::string& a, const std::string& b, const std::string& c, int sa = 160,
                        int sb = 100);

Picture render(const Shot& s);

// Writes one set folder: folder + i + ".jpg" (400x300), folder + "small/" + i + ".jpg" (120x90) and
// folder + "ans.txt", for the twelve shots. folder ends with '/'.
bool write_set(const std::string& folder, const std::vector<Shot>& shots);

// The quiz programs' answer boxes are 190 pixels wide; true when text at this size fits.
bool fits_box(const std::string& text, int size);

// A heading picture: a title in big coloured letters with a dark outline, emoji at its sides,
// on transparent (the caller flattens it for the mask).
Picture heading(const std::string& title, int w, int h, int letter_size, const std::string& left_emoji,
                const std::string& right_emoji);

// A cheerful 800x600 background with soft circles; base colours top and bottom.
Picture program_background(uint32_t top, uint32_t bottom, uint32_t spots, uint64_t seed);

// Landmarks drawn with shapes, each in a box with top-left (x, y) and scale k (1.0 = 400x300 box).
void draw_eiffel(Picture& p, double x, double y, double k);
void draw_big_ben(Picture& p, double x, double y, double k);
void draw_pyramids(Picture& p, double x, double y, double k);
void draw_pisa(Picture& p, double x, double y, double k);
void draw_stonehenge(Picture& p, double x, double y, double k);
void draw_opera_house(Picture& p, double x, double y, double k);
void draw_london_eye(Picture& p, double x, double y, double k);
void draw_great_wall(Picture& p, double x, double y, double k);

}  // namespace art
