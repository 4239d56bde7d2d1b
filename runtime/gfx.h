// What the graphics files of the run-time layer (graphics.cpp, image.cpp, text.cpp) share: the
// drawing state, pictures (the frames of images and the glyphs of fonts) and how they are drawn.
// Not for use outside runtime/.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "rt.h"

namespace rt::gfx {

struct DrawState {
    Color color;
    Color cls_color{0, 0, 0};
    Blend blend = Blend::Masked;
    double alpha = 1.0;
    double scale_x = 1.0, scale_y = 1.0;
    double rotation = 0.0;
    bool operator==(const DrawState&) const = default;
};

DrawState& state();

// A number from one counter for the whole run, taken by every picture, pixel map and font when it
// is made and again whenever its pixels change: two draws of equal stamps draw the same pixels,
// even when one object was freed and another made in its place.
uint64_t new_stamp();

// The SDL blend mode of one of ours (masked draws binary alpha with SDL's blending).
SDL_BlendMode sdl_blend(Blend b);
// The alpha that the current blend mode draws with, 0..255: the masked and solid modes draw at
// full strength whatever the alpha is set to.
Uint8 draw_alpha();

// Makes the renderer's pending shapes land in the back buffer's pixels (before reading them or
// writing them directly).
void flush();

// The back buffer as the drawing routines write it (nothing recorded is run first); nullptr
// while no graphics mode is open.
SDL_Surface* target();
// While a command is run for a part of the screen alone: that part, else nullptr. Set for the
// renderer and the back buffer's own blits by set_clip; the routines that write pixels themselves
// keep to it.
const SDL_Rect* clip();
void set_clip(const SDL_Rect* r);

// The frame's drawing list (frame.cpp). A drawing call is not done at once: it is recorded with
// the drawing state and the stamp of what it draws, and run, in order, when its result is needed:
// before anything reads or changes the back buffer or a picture or pixel map, and at flip. A
// frame whose list is the last frame's list again, and which starts by setting every pixel, is
// already in the back buffer and on the window: flip then runs and sends nothing.
struct Command {
    enum class Op { Cls, Rect, Line, Plot, Picture, Text, Pixmap } op;
    DrawState state;
    double num[6] = {};         // the call's arguments
    uint64_t stamp = 0;         // of the picture, pixel map or font drawn; 0 for shapes
    std::string text;
    bool covers = false;        // sets every pixel of the screen, whatever was there
    // The pixels it may touch, within the screen (empty when it draws nothing). Every call keeps
    // to it, and every call can be done for a part of the screen alone (see clip()).
    SDL_Rect area{};
    std::function<void()> run;  // does it, with state as the drawing state; dropped once done

    Command(Op o, std::initializer_list<double> args, uint64_t of = 0) : op(o), stamp(of) {
        std::copy(args.begin(), args.begin() + std::min<size_t>(args.size(), 6), num);
    }

    bool same_as(const Command& o) const {
        return op == o.op && state == o.state && std::equal(num, num + 6, o.num) &&
               stamp == o.stamp && text == o.text && covers == o.covers;
    }
};
// Records a drawing call with the current drawing state.
void record(Command c);
// Runs every recorded command not yet run.
void settle();
// Runs them for the rectangle only, where the back buffer is about to be read; the rest of the
// screen follows when needed, and never when the next call sets every pixel anew.
void settle_within(const SDL_Rect& r);
// At flip: runs what is left of the frame and returns true, or returns false when the frame is
// the last one again and so already in the back buffer and on the window. When the frame's list
// lines up with the last frame's call for call, only the parts of the screen where the calls
// differ are run: areas then holds them (disjoint), and it is empty when all of it was run.
bool finish_frame(std::vector<SDL_Rect>& areas);
// Forgets the frame's list and the last frame's (the back buffer goes, or a new one comes).
void drop_frames();
// The screen pixels that drawing has been run for since the layer started (each part of a frame
// run for a part of the screen counts its pixels, a frame run whole the screen's).
long long composed_pixels();
// The calls this frame's list and the last frame's hold, and those they have room for.
struct ListSizes {
    size_t calls = 0, room = 0;
};
ListSizes list_sizes();

// Scaled and turned pictures sampled for one frame are kept for the next (image.cpp): those not
// drawn in the last two frames run in full are dropped after each of them, and all of them with
// the screen.
void trim_samples(uint64_t frame);
void drop_samples();
// What the kept samples cost, counted afresh from what each holds.
size_t kept_sample_bytes();

// A picture held as an ARGB8888 surface that we own (so it outlives graphics modes), with what
// drawing needs of it made on first use: a copy with the alpha forced to 0 or 255 for the masked
// blend, and the opacity mask of the overlap test.
class Picture {
public:
    Picture() = default;
    explicit Picture(SDL_Surface* owned) : surface_(owned) {}
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& o) noexcept;
    Picture& operator=(Picture&& o) noexcept;

    SDL_Surface* surface() const { return surface_; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // The pixels were changed: what was made from them is made again on next use.
    void changed();
    // The surface to draw from: the picture itself, or with binary a copy whose alpha is 0 or
    // 255 (the picture itself when its alpha is binary already).
    SDL_Surface* source(bool binary);
    // One byte a pixel, 1 where the pixel counts as drawn (alpha >= 128).
    const std::vector<uint8_t>& opacity();
    // No pixel is less than fully opaque.
    bool opaque();
    uint64_t stamp() const { return stamp_; }

private:
    void scan();
    void release();
    SDL_Surface* surface_ = nullptr;
    SDL_Surface* binary_copy_ = nullptr;
    uint64_t stamp_ = new_stamp();
    std::vector<uint8_t> opacity_;
    bool scanned_ = false;
    bool binary_ = false;  // every alpha is 0 or 255
    bool opaque_ = false;  // every alpha is 255
};

// Records the drawing of a picture (holder keeps it alive until it is drawn).
void record_picture(Picture& p, std::shared_ptr<const void> holder, bool filtered, double x,
                    double y, double hx, double hy);
// Draws a picture so that its point (hx, hy) lands at (x, y), with the current colour (a tint),
// alpha, blend mode, and the current scale and rotation about that point; filtered samples it
// smoothly when it is scaled or turned.
void draw_picture(Picture& p, bool filtered, double x, double y, double hx, double hy);

// A new ARGB8888 surface (pixels 0); nullptr on failure.
SDL_Surface* new_surface(int w, int h);
// A copy of any surface converted to ARGB8888; nullptr on failure.
SDL_Surface* to_argb(SDL_Surface* src);

// The first pixel of row y of a 32-bit surface.
inline uint32_t* row_of(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                       static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
}

// Round to the nearest pixel (halves up).
inline int pix(double v) { return static_cast<int>(std::floor(v + 0.5)); }
// The same, for a place that may lie anywhere: held within [lo, hi] first, so that the part of
// a call that is on the screen is drawn whatever lies beyond it.
inline int pix_within(double v, int lo, int hi) {
    return pix(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

// The part of the rectangle (x, y, w, h) that lies on the screen (empty when none does, or while
// no graphics mode is open), worked in 64 bits so that no sum wraps.
SDL_Rect on_screen(int64_t x, int64_t y, int64_t w, int64_t h);
// The screen pixels that drawing the picture so would touch, with the current drawing state.
SDL_Rect picture_area(const Picture& p, double x, double y, double hx, double hy);

}  // namespace rt::gfx
