#include "pix.h"

#include "framework.h"

std::deque<Point> fill_queue;

// ---------------------------------------------------------------------------------------------
// Boxes

pix_type load_pix(const std::string& path, int x, int y) {
    pix_type pix;
    pix.pixmap = rt::load_pixmap(path);
    pix.x = x;
    pix.y = y;
    if (pix.pixmap) {
        pix.w = rt::pixmap_width(pix.pixmap);
        pix.h = rt::pixmap_height(pix.pixmap);
    }
    return pix;
}

pix_type make_swatch(int x, int y, int w, int h, uint32_t colour) {
    pix_type pix;
    pix.pixmap = rt::create_pixmap(w, h);
    pix.x = x;
    pix.y = y;
    pix.w = w;
    pix.h = h;
    set_swatch_colour(pix, colour);
    return pix;
}

void set_swatch_colour(pix_type& pix, uint32_t colour) {
    if (pix.pixmap) rt::clear_pixels(pix.pixmap, colour);
    pix.rgb = colour;
}

int mouse_on_pix(const pix_type& pix) { return mouse_in(pix.x, pix.y, pix.x + pix.w, pix.y + pix.h); }

int pix_holds_screen_point(const pix_type& pix, int sx, int sy) {
    return pix.pixmap && sx >= pix.x && sy >= pix.y && sx < pix.x + pix.w && sy < pix.y + pix.h;
}

void draw_pix(const pix_type& pix) {
    if (pix.pixmap) rt::draw_pixmap(pix.pixmap, pix.x, pix.y);
}

uint32_t read_pix_at_screen(const pix_type& pix, int sx, int sy) {
    if (!pix_holds_screen_point(pix, sx, sy)) return 0;
    return rt::read_pixel(pix.pixmap, sx - pix.x, sy - pix.y);
}

void fill_pix_at_screen(pix_type& pix, int sx, int sy, uint32_t colour) {
    if (pix_holds_screen_point(pix, sx, sy)) flood_fill(colour, sx - pix.x, sy - pix.y, pix.pixmap);
    pix.rgb = colour;
}

// ---------------------------------------------------------------------------------------------
// Flood fill

namespace {

// One of the two runs along a seed's row: it paints target pixels in its direction and follows
// the stretches of target pixels in the rows above and below with a mark each (-1: none).
struct Run {
    int col;
    int dir;
    int up = -1;
    int down = -1;
    bool done = false;
};

struct Fill {
    uint32_t* px;
    int w, h;
    uint32_t target, colour;

    uint32_t& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }

    // Follows the stretch in row `row` at column col; queues the stretch's seed where it ends.
    void follow(int& mark, int col, int row) const {
        if (at(col, row) == target) {
            mark = col;
        } else if (mark >= 0) {
            fill_queue.push_back(Point{mark, row});
            mark = -1;
        }
    }

    void step(Run& run, int r) const {
        if (run.done) return;
        if (run.col >= 0 && run.col < w && at(run.col, r) == target) {
            at(run.col, r) = colour;
            if (r > 0) follow(run.up, run.col, r - 1);
            if (r < h - 1) follow(run.down, run.col, r + 1);
            run.col += run.dir;
            return;
        }
        run.done = true;
        if (run.up >= 0) fill_queue.push_back(Point{run.up, r - 1});
        if (run.down >= 0) fill_queue.push_back(Point{run.down, r + 1});
        run.up = run.down = -1;
    }
};

// Whether Escape was hit. Asking takes in the window's pending input, which costs far more than
// painting a pixel, so the fill asks after its first pass and from then on at most once a
// millisecond, looking at the clock only every few hundred passes.
class EscapeWatch {
public:
    bool hit() {
        if (asked_ && ++passes_ < kPassesPerClockLook) return false;
        passes_ = 0;
        const int now = rt::millisecs();
        if (asked_ && now == last_ask_) return false;
        asked_ = true;
        last_ask_ = now;
        return rt::key_hit(rt::kKeyEscape) > 0;
    }

private:
    static constexpr int kPassesPerClockLook = 256;
    bool asked_ = false;
    int passes_ = 0;
    int last_ask_ = 0;
};

}  // namespace

void flood_fill(uint32_t colour, int x, int y, const rt::PixmapRef& pixmap) {
    if (!pixmap) return;
    const int w = rt::pixmap_width(pixmap);
    const int h = rt::pixmap_height(pixmap);
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    Fill fill{rt::pixmap_pixels(pixmap), w, h, 0, colour};
    fill.target = fill.at(x, y);
    if (fill.target == colour) return;

    EscapeWatch escape;
    fill_queue.push_back(Point{x, y});
    while (!fill_queue.empty()) {
        const Point seed = fill_queue.front();
        Run left{seed.x, -1};
        Run right{seed.x + 1, 1};
        while (!(left.done && right.done)) {
            fill.step(left, seed.y);
            fill.step(right, seed.y);
            if (!(left.done && right.done) && escape.hit()) {
                fill_queue.clear();
                return;
            }
        }
        fill_queue.pop_front();
        if (!fill_queue.empty() && escape.hit()) {
            fill_queue.clear();
            return;
        }
    }
}
