// Images and pixel maps.
//
// An image keeps its frames as ARGB8888 surfaces of its own, so it outlives graphics modes. Drawn
// as it is, a frame is copied onto the back buffer with SDL's blitters; scaled, mirrored or
// turned, it is sampled for every screen pixel that it covers, and the samples are kept while the
// same drawing comes again frame after frame. A pixel map is plain ARGB words in memory.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "gfx.h"
#include "internal.h"
#include "png_writer.h"
#include "rt.h"

namespace rt {

class Image {
public:
    int width = 0, height = 0, flags = 0;
    double handle_x = 0, handle_y = 0;
    std::vector<gfx::Picture> frames;

    gfx::Picture* frame(int f) {
        if (f < 0 || f >= static_cast<int>(frames.size())) return nullptr;
        return &frames[static_cast<size_t>(f)];
    }
};

class Pixmap {
public:
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint64_t stamp = gfx::new_stamp();

    // About to be changed: drawing recorded so far is done with the pixels as they were.
    void changing() {
        gfx::settle();
        stamp = gfx::new_stamp();
    }
};

namespace {

constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 1LL << 28;  // 1 GiB of pixels in one object at most

bool sane_size(int w, int h, int frames = 1) {
    return w > 0 && h > 0 && frames > 0 && w <= kMaxSide && h <= kMaxSide &&
           static_cast<long long>(w) * h * frames <= kMaxPixels;
}

uint32_t mask_rgb = 0x000000;  // the mask colour as 0xRRGGBB

using gfx::row_of;

// Pixels of the mask colour become transparent.
void apply_mask(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        uint32_t* row = row_of(s, y);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & 0x00FFFFFFu) == mask_rgb) row[x] &= 0x00FFFFFFu;
    }
}

// The decoded file as an ARGB8888 surface; nullptr when it cannot be read.
SDL_Surface* load_argb(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = nullptr;
    if (sane_size(raw->w, raw->h)) s = gfx::to_argb(raw);
    SDL_FreeSurface(raw);
    return s;
}

ImageRef image_of_surface(SDL_Surface* s, int flags) {
    if (flags & kMasked) apply_mask(s);
    auto img = std::make_shared<Image>();
    img->width = s->w;
    img->height = s->h;
    img->flags = flags;
    img->frames.emplace_back(s);
    return img;
}

// Where an image's top-left pixel lands when drawn at (x, y) without a transform.
int placed(double pos, double handle) { return gfx::pix(pos - handle); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Picture

namespace gfx {

Picture::~Picture() { release(); }

void Picture::release() {
    if (binary_copy_) SDL_FreeSurface(binary_copy_);
    if (surface_) SDL_FreeSurface(surface_);
    binary_copy_ = surface_ = nullptr;
}

Picture::Picture(Picture&& o) noexcept { *this = std::move(o); }

Picture& Picture::operator=(Picture&& o) noexcept {
    if (this != &o) {
        release();
        surface_ = o.surface_;
        binary_copy_ = o.binary_copy_;
        opacity_ = std::move(o.opacity_);
        scanned_ = o.scanned_;
        binary_ = o.binary_;
        opaque_ = o.opaque_;
        stamp_ = o.stamp_;
        o.surface_ = o.binary_copy_ = nullptr;
        o.scanned_ = false;
    }
    return *this;
}

void Picture::changed() {
    stamp_ = new_stamp();
    if (binary_copy_) SDL_FreeSurface(binary_copy_);
    binary_copy_ = nullptr;
    scanned_ = false;
}

void Picture::scan() {
    if (scanned_ || !surface_) return;
    opacity_.assign(static_cast<size_t>(surface_->w) * surface_->h, 0);
    binary_ = true;
    opaque_ = true;
    size_t i = 0;
    for (int y = 0; y < surface_->h; ++y) {
        const uint32_t* row = row_of(surface_, y);
        for (int x = 0; x < surface_->w; ++x, ++i) {
            uint32_t a = row[x] >> 24;
            opacity_[i] = a >= 128 ? 1 : 0;
            if (a != 0 && a != 255) binary_ = false;
            if (a != 255) opaque_ = false;
        }
    }
    scanned_ = true;
}

const std::vector<uint8_t>& Picture::opacity() {
    scan();
    return opacity_;
}

bool Picture::opaque() {
    scan();
    return opaque_;
}

SDL_Surface* Picture::source(bool binary) {
    if (!surface_) return nullptr;
    scan();
    if (!binary || binary_) return surface_;
    if (!binary_copy_) {
        binary_copy_ = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!binary_copy_) return surface_;
        for (int y = 0; y < binary_copy_->h; ++y) {
            uint32_t* row = row_of(binary_copy_, y);
            for (int x = 0; x < binary_copy_->w; ++x)
                row[x] = (row[x] & 0x00FFFFFFu) | ((row[x] >> 24) >= 128 ? 0xFF000000u : 0u);
        }
    }
    return binary_copy_;
}

namespace {

// The colour and opacity that a turned or scaled picture gives one pixel of the screen.
struct Sample {
    uint32_t r, g, b, a;  // 0..255, not premultiplied
};

uint32_t pixel_at(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<size_t>(y) * s->pitch)[x];
}

// The picture at (u, v) in 16.16 fixed point: its nearest pixel, or with filtered the four pixels
// around the point weighted by their distance (outside the picture counts as transparent, so
// edges come out smooth).
Sample sample(const SDL_Surface* s, int64_t u, int64_t v, bool filtered) {
    if (!filtered) {
        uint32_t p = pixel_at(s, static_cast<int>(u >> 16), static_cast<int>(v >> 16));
        return {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24};
    }
    int64_t pu = u - 32768, pv = v - 32768;
    int x0 = static_cast<int>(pu >> 16), y0 = static_cast<int>(pv >> 16);
    uint32_t fx = static_cast<uint32_t>((pu >> 8) & 0xFF), fy = static_cast<uint32_t>((pv >> 8) & 0xFF);
    if (fx == 0 && fy == 0) {
        uint32_t p = pixel_at(s, x0, y0);
        return {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24};
    }
    uint32_t px[4];
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < s->w && y0 + 1 < s->h) {
        const auto* r0 = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                           static_cast<size_t>(y0) * s->pitch) + x0;
        const auto* r1 = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(r0) + s->pitch);
        px[0] = r0[0];
        px[1] = r0[1];
        px[2] = r1[0];
        px[3] = r1[1];
    } else {
        px[0] = pixel_at(s, x0, y0);
        px[1] = pixel_at(s, x0 + 1, y0);
        px[2] = pixel_at(s, x0, y0 + 1);
        px[3] = pixel_at(s, x0 + 1, y0 + 1);
    }
    if ((px[0] & px[1] & px[2] & px[3]) >> 24 == 0xFF) {
        // All four opaque (inside a picture): two channels at a time, no alpha to weigh by.
        auto lerp = [](uint32_t p, uint32_t q, uint32_t f) {
            uint32_t rb = (((p & 0xFF00FFu) * (256 - f) + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
            uint32_t ag = (((p >> 8) & 0xFF00FFu) * (256 - f) + ((q >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
            return rb | ag;
        };
        uint32_t m = lerp(lerp(px[0], px[1], fx), lerp(px[2], px[3], fx), fy);
        return {(m >> 16) & 0xFF, (m >> 8) & 0xFF, m & 0xFF, 255};
    }
    const uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    uint64_t a = 0, r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        uint64_t wa = static_cast<uint64_t>(w[i]) * (px[i] >> 24);
        a += wa;
        r += wa * ((px[i] >> 16) & 0xFF);
        g += wa * ((px[i] >> 8) & 0xFF);
        b += wa * (px[i] & 0xFF);
    }
    if (a == 0) return {0, 0, 0, 0};
    return {static_cast<uint32_t>(r / a), static_cast<uint32_t>(g / a), static_cast<uint32_t>(b / a),
            static_cast<uint32_t>(a >> 16)};
}

// What the samples of one scaled, mirrored or turned drawing of a picture depend on.
struct SampleKey {
    uint64_t stamp = 0;
    bool smooth = false;
    double sx = 0, sy = 0, turn = 0, x = 0, y = 0, hx = 0, hy = 0;
    int start = 0;  // the column where each row's stepping starts
    bool operator==(const SampleKey&) const = default;
};

struct SampleKeyHash {
    size_t operator()(const SampleKey& k) const {
        uint64_t h = k.stamp * 0x9E3779B97F4A7C15ull ^ (k.smooth ? 1u : 0u) ^
                     static_cast<uint64_t>(static_cast<uint32_t>(k.start)) << 1;
        for (double v : {k.sx, k.sy, k.turn, k.x, k.y, k.hx, k.hy}) {
            uint64_t bits = 0;
            const double d = v == 0.0 ? 0.0 : v;  // -0 and 0 are equal keys
            std::memcpy(&bits, &d, sizeof bits);
            h = (h ^ bits) * 0x100000001B3ull;
        }
        return static_cast<size_t>(h ^ h >> 29);
    }
};

// A part of the screen, from left to right and top to bottom (ends excluded).
struct Region {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool holds(const Region& o) const {
        return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom;
    }
};

// The samples of one drawing, for a region of the screen: for each screen row from its top, the
// span of pixels whose centre falls inside the placed picture, where that row's samples start,
// and the picture's colour and opacity at each pixel of the span (0xAARRGGBB, not
// premultiplied), the spans one after another.
struct Sampled {
    Region region;
    std::vector<int> first, end;  // per row: the span [first, end)
    std::vector<size_t> at;       // per row: the index of its first sample
    std::vector<uint32_t> colour;
    uint64_t used = 0;            // the last frame run in full before it was last drawn

    // What keeping it costs, in bytes.
    size_t bytes() const {
        return sizeof(std::pair<const SampleKey, Sampled>) + 2 * sizeof(void*) +
               colour.capacity() * sizeof(uint32_t) + (first.capacity() + end.capacity()) * sizeof(int) +
               at.capacity() * sizeof(size_t);
    }
};

struct SampleCache {
    std::unordered_map<SampleKey, Sampled, SampleKeyHash> kept;
    size_t bytes = 0;  // what kept costs
    uint64_t frame = 0;
};

SampleCache& samples() {
    static SampleCache* c = new SampleCache;  // never destroyed, like the screen
    return *c;
}

constexpr size_t kMaxSampleBytes = size_t(16) << 20;  // 16 MB kept at most

void forget_sampled(std::unordered_map<SampleKey, Sampled, SampleKeyHash>::iterator it) {
    SampleCache& c = samples();
    c.bytes -= it->second.bytes();
    c.kept.erase(it);
}

}  // namespace

void trim_samples(uint64_t frame) {
    SampleCache& c = samples();
    c.frame = frame;
    for (auto it = c.kept.begin(); it != c.kept.end();) {
        auto next = std::next(it);
        if (it->second.used + 2 < frame) forget_sampled(it);
        it = next;
    }
}

size_t kept_sample_bytes() {
    size_t n = 0;
    for (const auto& [key, kept] : samples().kept) n += kept.bytes();
    return n;
}

void drop_samples() {
    samples().kept.clear();
    samples().bytes = 0;
}

namespace {

// Samples the picture for the region of the drawing that key describes (screen to picture:
// (u, v) = handle + inverse scale of the inverse turn of (X - x, Y - y), stepped in 16.16 fixed
// point along a row from key.start, so that a pixel gets the same sample whatever the region).
Sampled take_samples(const SampleKey& key, const Region& region, const SDL_Surface* src, double c,
                     double s) {
    Sampled out;
    out.region = region;
    const double du = c / key.sx, dv = -s / key.sy;
    const int64_t step_u = std::llround(du * 65536.0), step_v = std::llround(dv * 65536.0);
    const int64_t end_u = static_cast<int64_t>(src->w) << 16, end_v = static_cast<int64_t>(src->h) << 16;
    const auto rows = static_cast<size_t>(region.bottom - region.top);
    out.first.resize(rows);
    out.end.resize(rows);
    out.at.resize(rows);
    for (int Y = region.top; Y < region.bottom; ++Y) {
        const auto row = static_cast<size_t>(Y - region.top);
        double ry = Y + 0.5 - key.y, rx = key.start + 0.5 - key.x;
        int64_t u = std::llround((key.hx + (c * rx + s * ry) / key.sx) * 65536.0);
        int64_t v = std::llround((key.hy + (-s * rx + c * ry) / key.sy) * 65536.0);
        u += (region.left - key.start) * step_u;
        v += (region.left - key.start) * step_v;
        auto inside = [&] { return u >= 0 && v >= 0 && u < end_u && v < end_v; };
        int X = region.left;
        // Each bound holds on one side of a row only, so the picture covers one span of it.
        for (; X < region.right && !inside(); ++X, u += step_u, v += step_v) {
        }
        out.first[row] = X;
        out.at[row] = out.colour.size();
        for (; X < region.right && inside(); ++X, u += step_u, v += step_v) {
            Sample k = sample(src, u, v, key.smooth);
            out.colour.push_back(k.a << 24 | k.r << 16 | k.g << 8 | k.b);
        }
        out.end[row] = X;
    }
    return out;
}

// The samples of the drawing that key describes, for at least the region: kept ones, or new ones
// (kept for the next frames while there is room; else made in spare).
const Sampled& sampled(const SampleKey& key, const Region& region, const SDL_Surface* src, double c,
                       double s, Sampled& spare) {
    SampleCache& cache = samples();
    auto it = cache.kept.find(key);
    if (it != cache.kept.end() && it->second.region.holds(region)) {
        it->second.used = cache.frame;
        return it->second;
    }
    if (it != cache.kept.end()) forget_sampled(it);
    Sampled got = take_samples(key, region, src, c, s);
    got.used = cache.frame;
    if (got.bytes() > kMaxSampleBytes) {
        spare = std::move(got);
        return spare;
    }
    while (cache.bytes + got.bytes() > kMaxSampleBytes && !cache.kept.empty()) {
        auto oldest = cache.kept.begin();
        for (auto k = cache.kept.begin(); k != cache.kept.end(); ++k)
            if (k->second.used < oldest->second.used) oldest = k;
        forget_sampled(oldest);
    }
    cache.bytes += got.bytes();
    return cache.kept.emplace(key, std::move(got)).first->second;
}

// The turn of the drawing state as an angle in (-360, 360) and its cosine and sine, quarter turns
// exactly, so that mirrored and turned copies meet pixel for pixel.
double turn_of(double& c, double& s) {
    const double turn = std::fmod(state().rotation, 360.0);
    c = std::cos(turn * M_PI / 180.0);
    s = std::sin(turn * M_PI / 180.0);
    for (int q = -3; q <= 4; ++q)
        if (std::fabs(turn - 90.0 * q) < 1e-9) {
            const double cs[4] = {1, 0, -1, 0};
            c = cs[(q + 8) % 4];
            s = cs[(q + 7) % 4];
        }
    return turn;
}

// The screen pixels that a scaled, mirrored or turned drawing of a w x h picture can touch: the
// whole pixels round its turned corners, held to the screen (empty when it misses the screen),
// and the column where its rows are stepped from.
Region transformed_region(int w, int h, double x, double y, double hx, double hy, double c, double s,
                          int& start) {
    const DrawState& st = state();
    const SDL_Surface* back = target();
    double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300;
    for (int corner = 0; corner < 4; ++corner) {
        double u = ((corner & 1) ? w : 0) - hx, v = ((corner & 2) ? h : 0) - hy;
        double px = x + c * st.scale_x * u - s * st.scale_y * v, py = y + s * st.scale_x * u + c * st.scale_y * v;
        min_x = std::min(min_x, px);
        max_x = std::max(max_x, px);
        min_y = std::min(min_y, py);
        max_y = std::max(max_y, py);
    }
    // Worked in doubles and held to the screen before they become whole numbers.
    const double sw = back->w, sh = back->h;
    Region r;
    r.left = static_cast<int>(std::clamp(std::floor(min_x), 0.0, sw));
    r.right = static_cast<int>(std::clamp(std::ceil(max_x), 0.0, sw));
    r.top = static_cast<int>(std::clamp(std::floor(min_y), 0.0, sh));
    r.bottom = static_cast<int>(std::clamp(std::ceil(max_y), 0.0, sh));
    if (!(r.left < r.right && r.top < r.bottom)) r = Region{};
    start = r.left;
    return r;
}

// Less than a ten-thousandth of a pixel across: nothing to draw.
bool too_thin() { return std::fabs(state().scale_x) < 1e-4 || std::fabs(state().scale_y) < 1e-4; }

bool transformed() {
    const DrawState& st = state();
    return st.rotation != 0.0 || st.scale_x != 1.0 || st.scale_y != 1.0;
}

// Nowhere near the screen, or no place at all: not drawn.
bool far_off(double x, double y, double hx, double hy) {
    return !std::isfinite(x - hx) || !std::isfinite(y - hy) || std::fabs(x - hx) > 1e9 ||
           std::fabs(y - hy) > 1e9;
}

// A scaled, mirrored or turned picture: every pixel of the screen whose centre falls inside the
// placed picture takes the picture's colour there (scale first, then a clockwise turn about the
// handle), blended in the current mode. Only the part on the screen is worked.
void draw_transformed(Picture& p, bool filtered, double x, double y, double hx, double hy) {
    SDL_Surface* back = target();
    SDL_Surface* src = p.surface();
    const DrawState& st = state();
    if (!back || !src || too_thin()) return;
    double c = 1, s = 0;
    SampleKey key;
    key.turn = turn_of(c, s);
    Region want = transformed_region(p.width(), p.height(), x, y, hx, hy, c, s, key.start);
    if (const SDL_Rect* part = clip()) {
        want.left = std::max(want.left, part->x);
        want.right = std::min(want.right, part->x + part->w);
        want.top = std::max(want.top, part->y);
        want.bottom = std::min(want.bottom, part->y + part->h);
    }
    if (want.left >= want.right || want.top >= want.bottom) return;
    key.stamp = p.stamp();
    key.smooth = filtered && st.blend != Blend::Solid;
    key.sx = st.scale_x;
    key.sy = st.scale_y;
    key.x = x;
    key.y = y;
    key.hx = hx;
    key.hy = hy;
    Sampled spare;
    const Sampled& got = sampled(key, want, src, c, s, spare);

    flush();
    const Blend blend = st.blend;
    const uint32_t tr = static_cast<uint32_t>(st.color.r), tg = static_cast<uint32_t>(st.color.g),
                   tb = static_cast<uint32_t>(st.color.b);
    const uint32_t alpha = draw_alpha();
    for (int Y = want.top; Y < want.bottom; ++Y) {
        uint32_t* row = row_of(back, Y);
        const auto i = static_cast<size_t>(Y - got.region.top);
        const int from = std::max(got.first[i], want.left), to = std::min(got.end[i], want.right);
        const uint32_t* colour = got.colour.data() + got.at[i] + (from - got.first[i]);
        for (int X = from; X < to; ++X, ++colour) {
            const uint32_t k = *colour, ka = k >> 24;
            uint32_t r = ((k >> 16) & 0xFF) * tr / 255, g = ((k >> 8) & 0xFF) * tg / 255,
                     b = (k & 0xFF) * tb / 255;
            uint32_t& d = row[X];
            switch (blend) {
                case Blend::Masked:
                    if (ka >= 128) d = 0xFF000000u | r << 16 | g << 8 | b;
                    break;
                case Blend::Solid:
                    d = 0xFF000000u | r << 16 | g << 8 | b;
                    break;
                case Blend::Alpha: {
                    uint32_t e = ka * alpha / 255, f = 255 - e;
                    uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
                    d = 0xFF000000u | ((r * e + dr * f) / 255) << 16 | ((g * e + dg * f) / 255) << 8 |
                        ((b * e + db * f) / 255);
                    break;
                }
                case Blend::Light: {
                    uint32_t e = ka * alpha / 255;
                    uint32_t dr = std::min(255u, ((d >> 16) & 0xFF) + r * e / 255);
                    uint32_t dg = std::min(255u, ((d >> 8) & 0xFF) + g * e / 255);
                    uint32_t db = std::min(255u, (d & 0xFF) + b * e / 255);
                    d = 0xFF000000u | dr << 16 | dg << 8 | db;
                    break;
                }
            }
        }
    }
}

// Drawing the picture there sets every pixel of the screen, whatever was there before.
bool covers_screen(Picture& p, double x, double y, double hx, double hy) {
    const DrawState& st = state();
    const SDL_Surface* back = target();
    if (!back || transformed() || far_off(x, y, hx, hy)) return false;
    bool copy = st.blend == Blend::Solid ||
                (p.opaque() && (st.blend == Blend::Masked || (st.blend == Blend::Alpha && st.alpha >= 1.0)));
    int left = pix(x - hx), top = pix(y - hy);
    return copy && left <= 0 && top <= 0 && left + p.width() >= back->w && top + p.height() >= back->h;
}

}  // namespace

SDL_Rect picture_area(const Picture& p, double x, double y, double hx, double hy) {
    if (!target() || !p.surface() || far_off(x, y, hx, hy)) return SDL_Rect{0, 0, 0, 0};
    if (!transformed()) return on_screen(pix(x - hx), pix(y - hy), p.width(), p.height());
    if (too_thin()) return SDL_Rect{0, 0, 0, 0};
    double c = 1, s = 0;
    int start = 0;
    turn_of(c, s);
    const Region r = transformed_region(p.width(), p.height(), x, y, hx, hy, c, s, start);
    return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void record_picture(Picture& p, std::shared_ptr<const void> holder, bool filtered, double x,
                    double y, double hx, double hy) {
    if (!target() || !p.surface()) return;
    Command c(Command::Op::Picture, {x, y, hx, hy, filtered ? 1.0 : 0.0}, p.stamp());
    c.covers = covers_screen(p, x, y, hx, hy);
    c.area = picture_area(p, x, y, hx, hy);
    c.run = [&p, holder = std::move(holder), filtered, x, y, hx, hy] {
        draw_picture(p, filtered, x, y, hx, hy);
    };
    record(std::move(c));
}

void draw_picture(Picture& p, bool filtered, double x, double y, double hx, double hy) {
    DrawState& st = state();
    SDL_Surface* back = target();
    flush();
    if (!back || !p.surface() || far_off(x, y, hx, hy)) return;
    if (transformed()) {
        draw_transformed(p, filtered, x, y, hx, hy);
        return;
    }
    // Straight onto the back buffer with SDL's blitters. A picture with no transparent pixel
    // drawn at full strength is a plain copy.
    Blend blend = st.blend;
    if (p.opaque() && (blend == Blend::Masked || (blend == Blend::Alpha && st.alpha >= 1.0)))
        blend = Blend::Solid;
    SDL_Surface* src = p.source(st.blend == Blend::Masked);
    const Color& c = st.color;
    SDL_SetSurfaceColorMod(src, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                           static_cast<Uint8>(c.b));
    SDL_SetSurfaceAlphaMod(src, draw_alpha());
    SDL_SetSurfaceBlendMode(src, sdl_blend(blend));
    SDL_Rect dst{pix(x - hx), pix(y - hy), p.width(), p.height()};
    SDL_BlitSurface(src, nullptr, back, &dst);
}

}  // namespace gfx

// ---------------------------------------------------------------------------------------------
// Images

void set_mask_color(int r, int g, int b) {
    mask_rgb = (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) |
               (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
               static_cast<uint32_t>(std::clamp(b, 0, 255));
}

ImageRef load_image(const std::string& path, int flags) {
    SDL_Surface* s = load_argb(path);
    if (!s) return nullptr;
    return image_of_surface(s, flags);
}

ImageRef create_image(int w, int h, int frames, int flags) {
    if (!sane_size(w, h, frames)) return nullptr;
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->flags = flags;
    for (int f = 0; f < frames; ++f) {
        SDL_Surface* s = gfx::new_surface(w, h);
        if (!s) return nullptr;
        SDL_FillRect(s, nullptr, 0);
        img->frames.emplace_back(s);
    }
    return img;
}

void grab_image(const ImageRef& img, int x, int y, int frame) {
    if (!img) return;
    gfx::Picture* p = img->frame(frame);
    // All drawing done first: some of it may draw the picture that is about to change.
    SDL_Surface* back = detail::back_buffer();
    if (!p || !back) return;
    SDL_Surface* s = p->surface();
    bool masked = (img->flags & kMasked) != 0;
    for (int r = 0; r < s->h; ++r) {
        uint32_t* dst = row_of(s, r);
        const int64_t by = int64_t{y} + r;
        bool row_in = by >= 0 && by < back->h;
        const uint32_t* src = row_in ? row_of(back, static_cast<int>(by)) : nullptr;
        for (int c = 0; c < s->w; ++c) {
            const int64_t bx = int64_t{x} + c;
            uint32_t v = 0;
            if (row_in && bx >= 0 && bx < back->w) {
                v = src[bx] | 0xFF000000u;
                if (masked && (v & 0x00FFFFFFu) == mask_rgb) v &= 0x00FFFFFFu;
            }
            dst[c] = v;
        }
    }
    p->changed();
}

int image_width(const ImageRef& img) { return img ? img->width : 0; }
int image_height(const ImageRef& img) { return img ? img->height : 0; }
int image_frames(const ImageRef& img) { return img ? static_cast<int>(img->frames.size()) : 0; }

void set_image_handle(const ImageRef& img, double hx, double hy) {
    if (!img) return;
    img->handle_x = hx;
    img->handle_y = hy;
}

void mid_handle_image(const ImageRef& img) {
    if (!img) return;
    // Whole pixels, so that a centred image still lands on the pixel grid.
    img->handle_x = img->width / 2;
    img->handle_y = img->height / 2;
}

double image_handle_x(const ImageRef& img) { return img ? img->handle_x : 0; }
double image_handle_y(const ImageRef& img) { return img ? img->handle_y : 0; }

void draw_image(const ImageRef& img, double x, double y, int frame) {
    if (!img) return;
    gfx::Picture* p = img->frame(frame);
    if (!p) return;
    gfx::record_picture(*p, img, (img->flags & kFiltered) != 0, x, y, img->handle_x, img->handle_y);
}

bool images_collide(const ImageRef& a, int ax, int ay, int aframe, const ImageRef& b, int bx,
                    int by, int bframe) {
    if (!a || !b) return false;
    gfx::Picture* pa = a->frame(aframe);
    gfx::Picture* pb = b->frame(bframe);
    if (!pa || !pb) return false;
    long long al = placed(ax, a->handle_x), at = placed(ay, a->handle_y);
    long long bl = placed(bx, b->handle_x), bt = placed(by, b->handle_y);
    long long left = std::max(al, bl), right = std::min(al + a->width, bl + b->width);
    long long top = std::max(at, bt), bottom = std::min(at + a->height, bt + b->height);
    if (left >= right || top >= bottom) return false;
    const std::vector<uint8_t>& ma = pa->opacity();
    const std::vector<uint8_t>& mb = pb->opacity();
    for (long long y = top; y < bottom; ++y) {
        const uint8_t* ra = ma.data() + (y - at) * a->width;
        const uint8_t* rb = mb.data() + (y - bt) * b->width;
        for (long long x = left; x < right; ++x)
            if (ra[x - al] && rb[x - bl]) return true;
    }
    return false;
}

uint32_t image_pixel(const ImageRef& img, int x, int y, int frame) {
    if (!img) return 0;
    gfx::Picture* p = img->frame(frame);
    if (!p || x < 0 || y < 0 || x >= img->width || y >= img->height) return 0;
    return row_of(p->surface(), y)[x];
}

// ---------------------------------------------------------------------------------------------
// Pixel maps

PixmapRef load_pixmap(const std::string& path) {
    SDL_Surface* s = load_argb(path);
    if (!s) return nullptr;
    auto pm = std::make_shared<Pixmap>();
    pm->width = s->w;
    pm->height = s->h;
    pm->pixels.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(pm->pixels.data() + static_cast<size_t>(y) * s->w, row_of(s, y),
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return pm;
}

PixmapRef create_pixmap(int w, int h) {
    if (!sane_size(w, h)) return nullptr;
    auto pm = std::make_shared<Pixmap>();
    pm->width = w;
    pm->height = h;
    pm->pixels.assign(static_cast<size_t>(w) * h, 0);
    return pm;
}

PixmapRef grab_pixmap(int x, int y, int w, int h) {
    PixmapRef pm = create_pixmap(w, h);
    SDL_Surface* back = gfx::target();
    if (!pm || !back) return pm;
    // Only the rectangle needs to be drawn yet; no drawing so far can use the new pixel map.
    const SDL_Rect part = gfx::on_screen(x, y, w, h);
    if (part.w <= 0) return pm;
    gfx::settle_within(part);
    for (int by = part.y; by < part.y + part.h; ++by) {
        const uint32_t* src = row_of(back, by) + part.x;
        uint32_t* dst = pm->pixels.data() + static_cast<size_t>(by - int64_t{y}) * w + (part.x - int64_t{x});
        for (int c = 0; c < part.w; ++c) dst[c] = src[c] | 0xFF000000u;
    }
    return pm;
}

int pixmap_width(const PixmapRef& pm) { return pm ? pm->width : 0; }
int pixmap_height(const PixmapRef& pm) { return pm ? pm->height : 0; }

uint32_t read_pixel(const PixmapRef& pm, int x, int y) {
    if (!pm || x < 0 || y < 0 || x >= pm->width || y >= pm->height) return 0;
    return pm->pixels[static_cast<size_t>(y) * pm->width + x];
}

void write_pixel(const PixmapRef& pm, int x, int y, uint32_t argb) {
    if (!pm || x < 0 || y < 0 || x >= pm->width || y >= pm->height) return;
    pm->changing();
    pm->pixels[static_cast<size_t>(y) * pm->width + x] = argb;
}

void clear_pixels(const PixmapRef& pm, uint32_t argb) {
    if (!pm) return;
    pm->changing();
    std::fill(pm->pixels.begin(), pm->pixels.end(), argb);
}

uint32_t* pixmap_pixels(const PixmapRef& pm) {
    if (!pm) return nullptr;
    // Handed out for writing: counted as changed now.
    pm->changing();
    return pm->pixels.data();
}

namespace {

// An SDL surface over the pixel map's own words (no copy); free with SDL_FreeSurface.
SDL_Surface* view_of(const PixmapRef& pm) {
    return SDL_CreateRGBSurfaceWithFormatFrom(pm->pixels.data(), pm->width, pm->height, 32,
                                              pm->width * 4, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

PixmapRef resize_pixmap(const PixmapRef& pm, int w, int h) {
    if (!pm) return nullptr;
    PixmapRef out = create_pixmap(w, h);
    if (!out) return nullptr;
    SDL_Surface* src = view_of(pm);
    SDL_Surface* dst = view_of(out);
    if (src && dst) SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    return out;
}

namespace {

void pixmap_now(const Pixmap& pm, int x, int y) {
    SDL_Surface* back = gfx::target();
    if (!back) return;
    gfx::flush();
    SDL_Rect part = gfx::on_screen(x, y, pm.width, pm.height);
    const SDL_Rect whole = part;
    if (const SDL_Rect* c = gfx::clip(); c && !SDL_IntersectRect(&whole, c, &part)) return;
    if (part.w <= 0 || part.h <= 0) return;
    for (int by = part.y; by < part.y + part.h; ++by)
        std::memcpy(row_of(back, by) + part.x,
                    pm.pixels.data() + static_cast<size_t>(by - int64_t{y}) * pm.width + (part.x - int64_t{x}),
                    static_cast<size_t>(part.w) * 4);
}

}  // namespace

void draw_pixmap(const PixmapRef& pm, int x, int y) {
    const SDL_Surface* back = gfx::target();
    if (!pm || !back) return;
    gfx::Command c(gfx::Command::Op::Pixmap, {double(x), double(y)}, pm->stamp);
    c.covers = x <= 0 && y <= 0 && int64_t{x} + pm->width >= back->w && int64_t{y} + pm->height >= back->h;
    c.area = gfx::on_screen(x, y, pm->width, pm->height);
    c.run = [pm, x, y] { pixmap_now(*pm, x, y); };
    gfx::record(std::move(c));
}

ImageRef image_from_pixmap(const PixmapRef& pm, int flags) {
    if (!pm) return nullptr;
    SDL_Surface* view = view_of(pm);
    if (!view) return nullptr;
    SDL_Surface* s = SDL_DuplicateSurface(view);
    SDL_FreeSurface(view);
    if (!s) return nullptr;
    return image_of_surface(s, flags);
}

bool save_pixmap_png(const PixmapRef& pm, const std::string& path, int level) {
    return pm && detail::write_png_file(path, pm->pixels.data(), pm->width, pm->height, level);
}

}  // namespace rt
