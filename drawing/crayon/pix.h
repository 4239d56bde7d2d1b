// Pixel maps placed on the screen (the picture being coloured, the palette and the colour boxes)
// and the queue-based scanline flood fill that colours them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "rt.h"

// A fill seed: a pixel of the pixel map being filled.
struct Point {
    int x = 0;
    int y = 0;
};

// The seeds that the running fill has still to work on, the one being worked on first. Empty
// whenever no fill runs.
extern std::deque<Point> fill_queue;

// A pixel map shown with its top-left pixel at (x, y).
struct pix_type {
    rt::PixmapRef pixmap;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    uint32_t rgb = 0;  // a box's colour; for a picture, the colour of its last fill
};

// The picture file at path placed at (x, y); no pixel map (w and h 0) when it cannot be loaded.
pix_type load_pix(const std::string& path, int x, int y);
// A w by h box of one colour at (x, y).
pix_type make_swatch(int x, int y, int w, int h, uint32_t colour);
void set_swatch_colour(pix_type& pix, uint32_t colour);
// 1 when the mouse lies in (x, y) to (x + w, y + h), both corners included.
int mouse_on_pix(const pix_type& pix);
// 1 when the screen point lies over a pixel of the pixel map (the hit test above reaches one
// column and one row further).
int pix_holds_screen_point(const pix_type& pix, int sx, int sy);
void draw_pix(const pix_type& pix);
// The pixel under a screen point; 0 where no pixel lies under it.
uint32_t read_pix_at_screen(const pix_type& pix, int sx, int sy);
// Floods the area under a screen point with colour and remembers colour in rgb. A point over no
// pixel paints nothing.
void fill_pix_at_screen(pix_type& pix, int sx, int sy, uint32_t colour);

// Repaints the 4-connected area of the colour of pixel (x, y) with colour, a row run at a time.
// An Escape press stops it where it is. A start outside the pixel map paints nothing.
void flood_fill(uint32_t colour, int x, int y, const rt::PixmapRef& pixmap);
