// What the graphics files of the run-time layer (graphics.cpp, image.cpp, text.cpp) share: the
// drawing state, pictures (the frames of images and the glyphs of fonts) and how they are drawn.
// Not for use outside runtime/.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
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
};

DrawState& state();

// The SDL blend mode of one of ours (masked draws binary alpha with SDL's blending).
SDL_BlendMode sdl_blend(Blend b);
// The alpha that the current blend mode draws with, 0..255: the masked and solid modes draw at
// full strength whatever the alpha is set to.
Uint8 draw_alpha();

// Makes the drawing target's pending work land in the back buffer's pixels (before reading them
// or writing them directly).
void flush();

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

private:
    void scan();
    void release();
    SDL_Surface* surface_ = nullptr;
    SDL_Surface* binary_copy_ = nullptr;
    std::vector<uint8_t> opacity_;
    bool scanned_ = false;
    bool binary_ = false;  // every alpha is 0 or 255
    bool opaque_ = false;  // every alpha is 255
};

// Draws a picture so that its point (hx, hy) lands at (x, y), with the current colour (a tint),
// alpha, blend mode, and the current scale and rotation about that point; filtered samples it
// smoothly when it is scaled or turned.
void draw_picture(Picture& p, bool filtered, double x, double y, double hx, double hy);

// A new ARGB8888 surface (pixels 0); nullptr on failure.
SDL_Surface* new_surface(int w, int h);
// A copy of any surface converted to ARGB8888; nullptr on failure.
SDL_Surface* to_argb(SDL_Surface* src);

// Round to the nearest pixel (halves up).
inline int pix(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace rt::gfx
