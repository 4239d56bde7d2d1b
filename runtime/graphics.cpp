// The graphics window and the back buffer: display modes, opening a full-screen mode or a window,
// showing the frame, the pointer, the drawing state and the plain shapes.
//
// All drawing goes to the back buffer, an ARGB8888 surface of the graphics size that keeps its
// contents after a frame is shown: shapes through SDL's software renderer made on that surface,
// pictures and text straight onto it (image.cpp), each call recorded first and run when its result
// is needed (frame.cpp). Showing a frame copies to the window's own surface the parts of the back
// buffer that differ from the frame shown before, kept in a copy of its own. Tests (the dummy video
// driver) and real runs so draw the same pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx.h"
#include "internal.h"
#include "rt.h"

namespace rt {
namespace {

struct Screen {
    SDL_Window* window = nullptr;
    SDL_Surface* back = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0, depth = 0, hertz = 0;

    bool modes_injected = false;
    std::vector<GraphicsMode> injected_modes;
    bool hertz_injected = false;
    int injected_hertz = 0;

    std::string title;
    bool mouse_hidden = false;
    uint32_t last_show = 0;  // SDL ticks of the last shown frame (real runs only)
    bool shown_once = false;

    SDL_Texture* white = nullptr;  // one white pixel: rectangles under a rotation

    SDL_Surface* shown = nullptr;  // the frame on the window, as the back buffer held it
    // The window's surface is made anew when the window changes size (SDL may put the new one
    // where the old one was): counted here, and the count that the shown frame was sent at.
    uint64_t surfaces = 0;
    uint64_t shown_on = 0;
    bool watching = false;
    detail::SentFrames sent;
};

// Never destroyed: pictures held in a program's globals may be freed at exit after this.
Screen& screen() {
    static Screen* s = new Screen;
    return *s;
}

int mode_depth(const SDL_DisplayMode& m) { return SDL_BYTESPERPIXEL(m.format) * 8; }

// The display's own list, in the display's order.
std::vector<SDL_DisplayMode> sdl_modes() {
    std::vector<SDL_DisplayMode> out;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) == 0) out.push_back(m);
    }
    return out;
}

void release_screen() {
    Screen& s = screen();
    gfx::drop_frames();
    if (s.shown) SDL_FreeSurface(s.shown);
    s.shown = nullptr;
    ++s.surfaces;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);  // takes every texture made on it along
    if (s.back) SDL_FreeSurface(s.back);
    if (s.window) {
        detail::x11_window_going(s.window);
        SDL_DestroyWindow(s.window);
    }
    s.renderer = nullptr;
    s.back = nullptr;
    s.window = nullptr;
    s.white = nullptr;
    s.width = s.height = s.depth = s.hertz = 0;
    s.shown_once = false;
}

// Colour, alpha and blend mode for the renderer's own shapes (rectangles, lines, points).
void use_shape_state() {
    Screen& s = screen();
    const gfx::DrawState& st = gfx::state();
    Uint8 a = gfx::draw_alpha();
    SDL_BlendMode mode = gfx::sdl_blend(st.blend);
    if (st.blend == Blend::Masked) mode = SDL_BLENDMODE_NONE;  // a shape is opaque everywhere
    SDL_SetRenderDrawColor(s.renderer, static_cast<Uint8>(st.color.r),
                           static_cast<Uint8>(st.color.g), static_cast<Uint8>(st.color.b), a);
    SDL_SetRenderDrawBlendMode(s.renderer, mode);
}

SDL_Texture* white_pixel() {
    Screen& s = screen();
    if (s.white) return s.white;
    SDL_Surface* one = gfx::new_surface(1, 1);
    if (!one) return nullptr;
    *static_cast<uint32_t*>(one->pixels) = 0xFFFFFFFFu;
    s.white = SDL_CreateTextureFromSurface(s.renderer, one);
    SDL_FreeSurface(one);
    return s.white;
}

// The rectangles where the back buffer differs from the frame shown, looked for within each of
// the areas (disjoint) alone: per band of rows of an area, from the first to the last row that
// differs and from its leftmost to its rightmost differing pixel.
std::vector<SDL_Rect> changed_rects(SDL_Surface* back, SDL_Surface* shown,
                                    const std::vector<SDL_Rect>& areas) {
    constexpr int kBand = 16;
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& area : areas) {
        const size_t bytes = static_cast<size_t>(area.w) * 4;
        const int end = area.y + area.h;
        for (int band = area.y; band < end; band += kBand) {
            int left = area.x + area.w, right = -1, top = -1, bottom = -1;
            for (int y = band; y < std::min(end, band + kBand); ++y) {
                const uint32_t* a = gfx::row_of(back, y) + area.x;
                const uint32_t* b = gfx::row_of(shown, y) + area.x;
                if (std::memcmp(a, b, bytes) == 0) continue;
                int l = 0, r = area.w - 1;
                while (a[l] == b[l]) ++l;
                while (a[r] == b[r]) --r;
                left = std::min(left, area.x + l);
                right = std::max(right, area.x + r);
                if (top < 0) top = y;
                bottom = y;
            }
            if (top >= 0) rects.push_back(SDL_Rect{left, top, right - left + 1, bottom - top + 1});
        }
    }
    return rects;
}

// Copies the rectangles of from to to, row by row, the bytes as they are (a 32-bit window's top
// byte is unused).
void copy_rects(SDL_Surface* from, SDL_Surface* to, const std::vector<SDL_Rect>& rects) {
    bool lock = SDL_MUSTLOCK(to);
    if (lock && SDL_LockSurface(to) != 0) return;
    for (const SDL_Rect& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(gfx::row_of(to, y) + r.x, gfx::row_of(from, y) + r.x, static_cast<size_t>(r.w) * 4);
    if (lock) SDL_UnlockSurface(to);
}

// Puts the rectangles of the frame (or, with none given, all of it) on the window.
void send(SDL_Surface* frame, std::vector<SDL_Rect> rects) {
    Screen& s = screen();
    SDL_Surface* ws = SDL_GetWindowSurface(s.window);
    if (!ws) return;
    bool whole = rects.empty() || s.shown_on != s.surfaces;
    if (whole) rects.assign(1, SDL_Rect{0, 0, frame->w, frame->h});
    bool same_size = ws->w == frame->w && ws->h == frame->h;
    Uint32 f = ws->format->format;
    if (same_size && (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888)) {
        copy_rects(frame, ws, rects);  // the usual 32-bit window: the same bytes
    } else if (same_size) {
        for (SDL_Rect r : rects) {
            SDL_Rect to = r;
            SDL_BlitSurface(frame, &r, ws, &to);
        }
    } else {
        SDL_BlitScaled(frame, nullptr, ws, nullptr);
        rects.assign(1, SDL_Rect{0, 0, ws->w, ws->h});
    }
    if (whole && same_size)
        SDL_UpdateWindowSurface(s.window);
    else
        SDL_UpdateWindowSurfaceRects(s.window, rects.data(), static_cast<int>(rects.size()));
    s.shown_on = s.surfaces;
    s.sent.updates += 1;
    s.sent.rects += static_cast<int>(rects.size());
    for (const SDL_Rect& r : rects) s.sent.pixels += static_cast<long long>(r.w) * r.h;
}

// Shows the back buffer: only what differs from the frame on the window is sent (all of it after
// a new mode or a new window surface). The back buffer can differ from it only within areas
// (empty: anywhere).
void show_back_buffer(std::vector<SDL_Rect> areas) {
    Screen& s = screen();
    std::vector<SDL_Rect> rects;
    const SDL_Rect whole{0, 0, s.back->w, s.back->h};
    if (!s.shown) {
        s.shown = gfx::new_surface(s.back->w, s.back->h);
        if (!s.shown) return send(s.back, {});
        // Sent as it is: a 16-bit or stretched window must get the pixels, not a blend by their
        // alpha over what it showed.
        SDL_SetSurfaceBlendMode(s.shown, SDL_BLENDMODE_NONE);
        ++s.surfaces;
        rects.assign(1, whole);
    } else {
        if (areas.empty()) areas.assign(1, whole);
        rects = changed_rects(s.back, s.shown, areas);
        if (rects.empty() && s.shown_on == s.surfaces) return;
    }
    copy_rects(s.back, s.shown, rects);
    send(s.shown, rects);
}

// Counts the window surfaces that SDL makes anew, as it drops the old one.
int count_new_surfaces(void*, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        ++screen().surfaces;
    return 0;
}

void pace_to_refresh_rate() {
    Screen& s = screen();
    if (detail::headless() || s.hertz <= 0) return;
    uint32_t period = 1000u / static_cast<uint32_t>(s.hertz);
    uint32_t now = SDL_GetTicks();
    if (s.shown_once && now - s.last_show < period) SDL_Delay(period - (now - s.last_show));
    s.last_show = SDL_GetTicks();
    s.shown_once = true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What the other graphics files share

namespace gfx {

DrawState& state() {
    static DrawState st;
    return st;
}

SDL_BlendMode sdl_blend(Blend b) {
    switch (b) {
        case Blend::Solid: return SDL_BLENDMODE_NONE;
        case Blend::Light: return SDL_BLENDMODE_ADD;
        case Blend::Masked:
        case Blend::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 draw_alpha() {
    const DrawState& st = state();
    if (st.blend == Blend::Masked || st.blend == Blend::Solid) return 255;
    return static_cast<Uint8>(std::clamp(pix(st.alpha * 255.0), 0, 255));
}

void flush() {
    if (screen().renderer) SDL_RenderFlush(screen().renderer);
}

SDL_Surface* target() { return screen().back; }

SDL_Rect on_screen(int64_t x, int64_t y, int64_t w, int64_t h) {
    const SDL_Surface* back = screen().back;
    if (!back || w <= 0 || h <= 0) return SDL_Rect{0, 0, 0, 0};
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + w, back->w), bottom = std::min<int64_t>(y + h, back->h);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

namespace {
SDL_Rect clip_rect;
bool clipped = false;
}  // namespace

const SDL_Rect* clip() { return clipped ? &clip_rect : nullptr; }

void set_clip(const SDL_Rect* r) {
    Screen& s = screen();
    flush();
    clipped = r != nullptr;
    if (r) clip_rect = *r;
    if (s.renderer) SDL_RenderSetClipRect(s.renderer, r);
    if (s.back) SDL_SetClipRect(s.back, r);
}

SDL_Surface* new_surface(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

SDL_Surface* to_argb(SDL_Surface* src) {
    if (!src) return nullptr;
    return SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
}

}  // namespace gfx

namespace {

// The unturned rectangle that is turned about the corner (x, y): scale first (a negative factor
// mirrors), then turn. With the corner within 2^28 pixels of the screen, no pixel of the screen is
// 2^29 pixels from it: a longer side is cut to that length, so that its sides and corners fit in an
// int. A corner further off is taken as off the screen (an empty rectangle).
SDL_Rect unturned_rect(int x, int y, int w, int h) {
    const gfx::DrawState& st = gfx::state();
    constexpr int kFar = 1 << 28;
    if (x < -kFar || x > kFar || y < -kFar || y > kFar) return SDL_Rect{0, 0, 0, 0};
    const double ax = std::min(std::fabs(st.scale_x), 2.0 * kFar / w);
    const double ay = std::min(std::fabs(st.scale_y), 2.0 * kFar / h);
    double cx = st.scale_x >= 0 ? 0 : w * ax, cy = st.scale_y >= 0 ? 0 : h * ay;
    int left = gfx::pix(x - cx), top = gfx::pix(y - cy);
    int right = gfx::pix(x - cx + w * ax), bottom = gfx::pix(y - cy + h * ay);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

// What a turned rectangle gives the renderer: the unturned rectangle and the point it is turned
// about, both in screen pixels.
struct TurnedPiece {
    SDL_Rect rect{};
    SDL_Point corner{};
};

// How far beyond the screen a turned rectangle may reach and still be given to the renderer whole.
// The renderer makes surfaces the size of the rectangle and of its turned box, so a longer one is
// cut to the part whose turned image lies within this margin of the screen: rows and columns
// further off cannot touch it. The cut one draws the same pixels as the whole one, but for turns
// within about a tenth of a degree of a quarter turn, where the renderer's placement of the
// turned box, which follows from the box's size, may move an edge by a pixel.
constexpr int kReach = 256;
// The renderer turns in 16.16 fixed point about the turning point: it must lie within this many
// pixels of every corner of what is turned. A piece cut further from the corner is turned about its
// own top-left corner, placed where the turn about (x, y) takes it, to the nearest pixel.
constexpr int kNearCorner = 1 << 13;

// The rectangle as the renderer is to turn it: unturned_rect, cut to the part that can meet the
// screen when it reaches beyond it (see kReach), and the point to turn it about.
TurnedPiece turned_piece(int x, int y, int w, int h) {
    const Screen& s = screen();
    TurnedPiece piece{unturned_rect(x, y, w, h), SDL_Point{x, y}};
    SDL_Rect& r = piece.rect;
    if (r.w <= 0) return piece;
    const double turn = gfx::state().rotation * M_PI / 180.0, c = std::cos(turn), sn = std::sin(turn);
    // The screen and the margin round it, in the unturned frame of the corner.
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    for (int k = 0; k < 4; ++k) {
        const double px = (k & 1 ? s.width + kReach : -kReach) - double(x);
        const double py = (k & 2 ? s.height + kReach : -kReach) - double(y);
        const double u = c * px + sn * py, v = c * py - sn * px;
        u0 = std::min(u0, u);
        u1 = std::max(u1, u);
        v0 = std::min(v0, v);
        v1 = std::max(v1, v);
    }
    const int64_t left = std::max<int64_t>(r.x, x + static_cast<int64_t>(std::floor(u0)));
    const int64_t right = std::min<int64_t>(int64_t{r.x} + r.w, x + static_cast<int64_t>(std::ceil(u1)));
    const int64_t top = std::max<int64_t>(r.y, y + static_cast<int64_t>(std::floor(v0)));
    const int64_t bottom = std::min<int64_t>(int64_t{r.y} + r.h, y + static_cast<int64_t>(std::ceil(v1)));
    if (left == r.x && top == r.y && right == int64_t{r.x} + r.w && bottom == int64_t{r.y} + r.h)
        return piece;  // within reach: whole, as always
    if (right <= left || bottom <= top) {
        r = SDL_Rect{0, 0, 0, 0};
        return piece;
    }
    r = SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top)};
    const auto near = [](int64_t d) { return d >= -kNearCorner && d <= kNearCorner; };
    if (near(left - x) && near(right - x) && near(top - y) && near(bottom - y)) return piece;
    // Far from the corner: turned about its own corner, moved to where that corner turns to.
    const double du = double(left - x), dv = double(top - y);
    piece.corner = SDL_Point{gfx::pix(x + c * du - sn * dv), gfx::pix(y + sn * du + c * dv)};
    r.x = piece.corner.x;
    r.y = piece.corner.y;
    return piece;
}

// A filled rectangle scaled and turned about its top-left corner (x, y), drawn as one white pixel
// stretched over it with the current colour, alpha and blend mode.
void turned_rect(int x, int y, int w, int h) {
    Screen& s = screen();
    SDL_Texture* tex = white_pixel();
    if (!tex) return;
    const gfx::DrawState& st = gfx::state();
    SDL_SetTextureColorMod(tex, static_cast<Uint8>(st.color.r), static_cast<Uint8>(st.color.g),
                           static_cast<Uint8>(st.color.b));
    SDL_SetTextureAlphaMod(tex, gfx::draw_alpha());
    SDL_SetTextureBlendMode(tex, gfx::sdl_blend(st.blend));
    const TurnedPiece piece = turned_piece(x, y, w, h);
    const SDL_Rect& dst = piece.rect;
    if (dst.w <= 0) return;
    SDL_Point corner{piece.corner.x - dst.x, piece.corner.y - dst.y};
    SDL_RenderCopyEx(s.renderer, tex, nullptr, &dst, st.rotation, &corner, SDL_FLIP_NONE);
}

// The screen pixels a turned rectangle can touch: round the turned corners of what the renderer
// is given, with two pixels to spare for the renderer's own rounding.
SDL_Rect turned_area(int x, int y, int w, int h) {
    const TurnedPiece piece = turned_piece(x, y, w, h);
    const SDL_Rect& r = piece.rect;
    if (r.w <= 0) return r;
    const double turn = gfx::state().rotation * M_PI / 180.0, c = std::cos(turn), sn = std::sin(turn);
    const double ox = piece.corner.x, oy = piece.corner.y;
    double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300;
    for (int k = 0; k < 4; ++k) {
        const double u = (k & 1 ? r.x + r.w : r.x) - ox, v = (k & 2 ? r.y + r.h : r.y) - oy;
        const double px = ox + c * u - sn * v, py = oy + sn * u + c * v;
        min_x = std::min(min_x, px);
        max_x = std::max(max_x, px);
        min_y = std::min(min_y, py);
        max_y = std::max(max_y, py);
    }
    const auto whole = [](double v) { return static_cast<int64_t>(std::clamp(v, -1e12, 1e12)); };
    const int64_t left = whole(std::floor(min_x)) - 2, top = whole(std::floor(min_y)) - 2;
    return gfx::on_screen(left, top, whole(std::ceil(max_x)) + 2 - left, whole(std::ceil(max_y)) + 2 - top);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The layer's shared graphics state

namespace detail {

SDL_Window* window() { return screen().window; }
SDL_Surface* back_buffer() {
    // Whoever reads or writes the pixels sees everything drawn so far.
    gfx::settle();
    gfx::flush();
    return screen().back;
}

void show_again() {
    Screen& s = screen();
    if (s.window && s.shown) send(s.shown, {});
}

const SentFrames& sent_frames() { return screen().sent; }
SDL_Renderer* renderer() { return screen().renderer; }

void shutdown_graphics() {
    release_screen();
    Screen& s = screen();
    if (s.watching && SDL_WasInit(SDL_INIT_EVENTS)) SDL_DelEventWatch(count_new_surfaces, nullptr);
    s.watching = false;
    s.sent = {};
    if (s.mouse_hidden && SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
    s.mouse_hidden = false;
    reset_draw_state();
    set_mask_color(0, 0, 0);
}

void reset_graphics() {
    Screen& s = screen();
    s.modes_injected = false;
    s.injected_modes.clear();
    s.hertz_injected = false;
    s.injected_hertz = 0;
    s.title.clear();
}

bool has_injected_modes() { return screen().modes_injected; }

void inject_modes(const std::vector<GraphicsMode>& modes) {
    screen().modes_injected = true;
    screen().injected_modes = modes;
}

void inject_desktop_hertz(int hertz) {
    screen().hertz_injected = true;
    screen().injected_hertz = hertz;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Window and modes

void set_app_title(const std::string& title) {
    screen().title = title;
    if (screen().window) SDL_SetWindowTitle(screen().window, title.c_str());
}

const std::string& app_title() { return screen().title; }

std::vector<GraphicsMode> graphics_modes() {
    Screen& s = screen();
    if (s.modes_injected) return s.injected_modes;
    init();
    std::vector<GraphicsMode> out;
    for (const SDL_DisplayMode& m : sdl_modes())
        out.push_back(GraphicsMode{m.w, m.h, mode_depth(m), m.refresh_rate});
    return out;
}

int desktop_hertz() {
    Screen& s = screen();
    if (s.hertz_injected) return s.injected_hertz;
    init();
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return 0;
    return std::max(m.refresh_rate, 0);
}

bool open_graphics(int width, int height, int depth, int hertz) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    if (depth != 0 && depth != 16 && depth != 32) return false;
    init();
    Screen& s = screen();
    bool full = depth != 0;
    bool real_full = full && !detail::headless() && !s.modes_injected;
    SDL_DisplayMode mode{};
    if (full) {
        // The mode must be listed; the first of the size and depth at the asked rate wins, else
        // the first of the size and depth at any rate (displays that report no rate).
        bool found = false;
        if (real_full) {
            std::vector<SDL_DisplayMode> list = sdl_modes();
            for (int pass = 0; pass < 2 && !found; ++pass) {
                for (const SDL_DisplayMode& m : list) {
                    if (m.w == width && m.h == height && mode_depth(m) == depth &&
                        (pass == 1 || m.refresh_rate == hertz)) {
                        mode = m;
                        found = true;
                        break;
                    }
                }
            }
        } else {
            for (const GraphicsMode& m : graphics_modes())
                if (m.width == width && m.height == height && m.depth == depth) found = true;
        }
        if (!found) return false;
    }

    release_screen();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (real_full) flags |= SDL_WINDOW_FULLSCREEN;
    // A window is centred on the desktop; a full-screen one lies at the display's origin, where
    // the switched mode shows it whole (the desktop it would be centred on is about to change).
    int wx = SDL_WINDOWPOS_CENTERED, wy = SDL_WINDOWPOS_CENTERED;
    SDL_Rect bounds{0, 0, 0, 0};
    if (real_full && SDL_GetDisplayBounds(0, &bounds) == 0) {
        wx = bounds.x;
        wy = bounds.y;
    }
    s.window = SDL_CreateWindow(s.title.c_str(), wx, wy, width, height, flags);
    if (!s.window) {
        std::fprintf(stderr, "cannot open a %dx%d window: %s\n", width, height, SDL_GetError());
        return false;
    }
    detail::x11_window_made(s.window);
    if (real_full && SDL_SetWindowDisplayMode(s.window, &mode) != 0) {
        std::fprintf(stderr, "cannot set the mode %dx%dx%d: %s\n", width, height, depth,
                     SDL_GetError());
        release_screen();
        return false;
    }
    if (!s.watching) {
        SDL_AddEventWatch(count_new_surfaces, nullptr);
        s.watching = true;
    }
    SDL_ShowWindow(s.window);
    s.back = gfx::new_surface(width, height);
    if (s.back) {
        SDL_SetSurfaceBlendMode(s.back, SDL_BLENDMODE_NONE);
        s.renderer = SDL_CreateSoftwareRenderer(s.back);
    }
    if (!s.renderer) {
        std::fprintf(stderr, "cannot make the back buffer: %s\n", SDL_GetError());
        release_screen();
        return false;
    }
    s.width = width;
    s.height = height;
    s.depth = depth;
    s.hertz = hertz > 0 ? hertz : 60;
    SDL_FillRect(s.back, nullptr, 0xFF000000u);
    if (s.mouse_hidden) SDL_ShowCursor(SDL_DISABLE);
    reset_draw_state();
    return true;
}

void close_graphics() { release_screen(); }

bool graphics_open() { return screen().renderer != nullptr; }
int graphics_width() { return screen().width; }
int graphics_height() { return screen().height; }
int graphics_depth() { return screen().depth; }
int graphics_hertz() { return screen().hertz; }

void flip() {
    Screen& s = screen();
    if (s.renderer) {
        std::vector<SDL_Rect> areas;
        bool changed = gfx::finish_frame(areas);
        pace_to_refresh_rate();
        if (changed) show_back_buffer(std::move(areas));
    }
    detail::frame_shown();
}

void hide_mouse() {
    screen().mouse_hidden = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

void show_mouse() {
    screen().mouse_hidden = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void move_mouse(int x, int y) {
    Screen& s = screen();
    if (detail::headless()) {
        detail::set_mouse_position(x, y);
        return;
    }
    if (!s.window || SDL_GetMouseFocus() != s.window) return;
    int ww = s.width, wh = s.height;
    SDL_GetWindowSize(s.window, &ww, &wh);
    int wx = s.width > 0 ? x * ww / s.width : x;
    int wy = s.height > 0 ? y * wh / s.height : y;
    SDL_WarpMouseInWindow(s.window, wx, wy);
    detail::set_mouse_position(x, y);
}

// ---------------------------------------------------------------------------------------------
// Drawing state

void reset_draw_state() {
    gfx::state() = gfx::DrawState{};
    set_font(nullptr);
}

void set_cls_color(int r, int g, int b) {
    gfx::state().cls_color = Color{std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
}

void cls() {
    if (!screen().renderer) return;
    gfx::Command c(gfx::Command::Op::Cls, {});
    c.covers = true;
    c.area = gfx::on_screen(0, 0, screen().width, screen().height);
    c.run = [] {
        const Color& k = gfx::state().cls_color;
        if (const SDL_Rect* part = gfx::clip()) {
            // The renderer's clear ignores the clip; the same pixels, within it.
            gfx::flush();
            SDL_FillRect(screen().back, part,
                         0xFF000000u | static_cast<Uint32>(k.r) << 16 | static_cast<Uint32>(k.g) << 8 |
                             static_cast<Uint32>(k.b));
            return;
        }
        SDL_SetRenderDrawColor(screen().renderer, static_cast<Uint8>(k.r), static_cast<Uint8>(k.g),
                               static_cast<Uint8>(k.b), 255);
        SDL_RenderClear(screen().renderer);
    };
    gfx::record(std::move(c));
}

void set_color(int r, int g, int b) {
    gfx::state().color = Color{std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
}
Color get_color() { return gfx::state().color; }
void set_blend(Blend b) { gfx::state().blend = b; }
Blend get_blend() { return gfx::state().blend; }
void set_alpha(double a) { gfx::state().alpha = std::isnan(a) ? 1.0 : std::clamp(a, 0.0, 1.0); }
double get_alpha() { return gfx::state().alpha; }

void set_scale(double sx, double sy) {
    gfx::state().scale_x = std::isfinite(sx) ? sx : 1.0;
    gfx::state().scale_y = std::isfinite(sy) ? sy : 1.0;
}

void set_rotation(double degrees) { gfx::state().rotation = std::isfinite(degrees) ? degrees : 0.0; }

void set_transform(double degrees, double sx, double sy) {
    set_scale(sx, sy);
    set_rotation(degrees);
}

double get_scale_x() { return gfx::state().scale_x; }
double get_scale_y() { return gfx::state().scale_y; }
double get_rotation() { return gfx::state().rotation; }

namespace {

// The pixels of an unturned rectangle with the current scale: those whose centre lies in it,
// held to the screen and a pixel round it.
SDL_Rect plain_rect(int x, int y, int w, int h) {
    const Screen& s = screen();
    const gfx::DrawState& st = gfx::state();
    const double x2 = x + w * st.scale_x, y2 = y + h * st.scale_y;
    const int left = gfx::pix_within(std::min<double>(x, x2), -1, s.width + 1);
    const int right = gfx::pix_within(std::max<double>(x, x2), -1, s.width + 1);
    const int top = gfx::pix_within(std::min<double>(y, y2), -1, s.height + 1);
    const int bottom = gfx::pix_within(std::max<double>(y, y2), -1, s.height + 1);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left, bottom - top};
}

void rect_now(int x, int y, int w, int h) {
    Screen& s = screen();
    const gfx::DrawState& st = gfx::state();
    if (st.rotation != 0.0) {
        // Turned about its top-left corner, like an image with its handle there.
        turned_rect(x, y, w, h);
        return;
    }
    SDL_Rect r = plain_rect(x, y, w, h);
    if (r.w <= 0) return;
    use_shape_state();
    SDL_RenderFillRect(s.renderer, &r);
}

// The points of the line from (x1, y1) to (x2, y2) that lie within the rectangle, as the plain
// walk from the first end (Bresenham's, both ends included) gives them, in its order.
//
// On a line whose major axis is x (|x2 - x1| >= |y2 - y1|) every step of the walk moves x, and
// after i steps y has moved floor((2 * |y2 - y1| * i + |x2 - x1|) / (2 * |x2 - x1|)) times (and
// likewise with the axes swapped): so the steps that fall within the rectangle are found in
// closed form, and the walk starts at the first of them, with the error term it has there.
// Products reach 2^65: they are worked in 128 bits.
std::vector<SDL_Point> line_points(int x1, int y1, int x2, int y2, const SDL_Rect& within) {
    using Wide = __int128;
    std::vector<SDL_Point> points;
    if (within.w <= 0 || within.h <= 0) return points;
    const int64_t dx = std::abs(int64_t{x2} - x1), dy = -std::abs(int64_t{y2} - y1);
    const int stepx = x1 < x2 ? 1 : -1, stepy = y1 < y2 ? 1 : -1;
    const bool x_major = dx >= -dy;
    const int64_t major = x_major ? dx : -dy, minor = x_major ? -dy : dx;  // the moves on each axis
    // Steps i of [first, last] put the major coordinate within [lo, hi].
    int64_t first = 0, last = major;
    const auto keep_major = [&](int64_t from, int step, int64_t lo, int64_t hi) {
        // from + step * i within [lo, hi]
        const int64_t a = step > 0 ? lo - from : from - hi, b = step > 0 ? hi - from : from - lo;
        first = std::max(first, a);
        last = std::min(last, b);
    };
    // Steps i whose minor move count m(i) = floor((2 * minor * i + major) / (2 * major)) lies within
    // [lo, hi]: m(i) >= t from i = ceil((2 * major * t - major) / (2 * minor)), and m(i) <= t up
    // to one step before ceil((2 * major * (t + 1) - major) / (2 * minor)).
    const auto ceil_div = [](Wide a, Wide b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); };
    const auto keep_minor = [&](int64_t lo, int64_t hi) {
        if (hi < 0 || lo > minor) {
            last = -1;
            return;
        }
        if (minor == 0) return;  // m(i) is 0 throughout, which is within [lo, hi]
        const Wide m2 = Wide{2} * major, n2 = Wide{2} * minor;
        const Wide from = ceil_div(m2 * lo - major, n2);
        const Wide to = ceil_div(m2 * (Wide{hi} + 1) - major, n2) - 1;
        first = std::max<int64_t>(first, static_cast<int64_t>(std::clamp<Wide>(from, -1, major + 1)));
        last = std::min<int64_t>(last, static_cast<int64_t>(std::clamp<Wide>(to, -1, major + 1)));
    };
    // The minor coordinate's moves that keep it within the rectangle.
    const auto minor_moves = [](int64_t from, int step, int64_t lo, int64_t hi, int64_t& a, int64_t& b) {
        a = step > 0 ? lo - from : from - hi;
        b = step > 0 ? hi - from : from - lo;
    };
    const int64_t left = within.x, right = int64_t{within.x} + within.w - 1;
    const int64_t top = within.y, bottom = int64_t{within.y} + within.h - 1;
    int64_t lo = 0, hi = 0;
    if (x_major) {
        keep_major(x1, stepx, left, right);
        minor_moves(y1, stepy, top, bottom, lo, hi);
    } else {
        keep_major(y1, stepy, top, bottom);
        minor_moves(x1, stepx, left, right, lo, hi);
    }
    keep_minor(lo, hi);
    if (first > last) return points;

    // The walk's state after first steps: the moves made on each axis, and the error term
    // dx * (y moves + 1) + dy * (x moves + 1), which stays within a few times dx and dy.
    const int64_t moved = major == 0 ? 0 : static_cast<int64_t>((Wide{2} * minor * first + major) / (Wide{2} * major));
    const int64_t xs = x_major ? first : moved, ys = x_major ? moved : first;
    int64_t x = x1 + stepx * xs, y = y1 + stepy * ys;
    int64_t err = static_cast<int64_t>(Wide{dx} * (ys + 1) + Wide{dy} * (xs + 1));
    points.reserve(static_cast<size_t>(last - first + 1));
    for (int64_t i = first;; ++i) {
        points.push_back(SDL_Point{static_cast<int>(x), static_cast<int>(y)});
        if (i == last) break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += stepx;
        }
        if (e2 <= dx) {
            err += dx;
            y += stepy;
        }
    }
    return points;
}

void line_now(int x1, int y1, int x2, int y2) {
    Screen& s = screen();
    // Every pixel of the line once, both ends included (blending must not hit a pixel twice).
    const std::vector<SDL_Point> points = line_points(x1, y1, x2, y2, SDL_Rect{0, 0, s.width, s.height});
    if (points.empty()) return;
    use_shape_state();
    SDL_RenderDrawPoints(s.renderer, points.data(), static_cast<int>(points.size()));
}

// A recorded shape: its routine, four whole numbers and the part of the screen it keeps to.
void record_shape(gfx::Command::Op op, int a, int b, int c, int d, void (*now)(int, int, int, int),
                  const SDL_Rect& area) {
    gfx::Command k(op, {double(a), double(b), double(c), double(d)});
    k.area = area;
    k.run = [=] { now(a, b, c, d); };
    gfx::record(std::move(k));
}

}  // namespace

void draw_rect(int x, int y, int w, int h) {
    if (!screen().renderer || w <= 0 || h <= 0) return;
    SDL_Rect area;
    if (gfx::state().rotation != 0.0) {
        area = turned_area(x, y, w, h);
    } else {
        const SDL_Rect r = plain_rect(x, y, w, h);
        area = gfx::on_screen(r.x, r.y, r.w, r.h);
    }
    record_shape(gfx::Command::Op::Rect, x, y, w, h, rect_now, area);
}

void draw_line(int x1, int y1, int x2, int y2) {
    if (!screen().renderer) return;
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const SDL_Rect area = gfx::on_screen(left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1);
    record_shape(gfx::Command::Op::Line, x1, y1, x2, y2, line_now, area);
}

void plot(int x, int y) {
    if (!screen().renderer) return;
    const SDL_Rect area = gfx::on_screen(x, y, 1, 1);
    record_shape(gfx::Command::Op::Plot, x, y, 0, 0, [](int px, int py, int, int) {
        use_shape_state();
        SDL_RenderDrawPoint(screen().renderer, px, py);
    }, area);
}

uint32_t back_pixel(int x, int y) {
    Screen& s = screen();
    if (!s.back || x < 0 || y < 0 || x >= s.back->w || y >= s.back->h) return 0;
    gfx::settle();
    gfx::flush();
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.back->pixels) +
                                                        static_cast<size_t>(y) * s.back->pitch);
    return row[x] | 0xFF000000u;
}

}  // namespace rt
