// A headless window for the graphics tests and small helpers to look at pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "rt.h"
#include "rt_test.h"

namespace gfx_test {

inline int red(uint32_t p) { return (p >> 16) & 0xFF; }
inline int green(uint32_t p) { return (p >> 8) & 0xFF; }
inline int blue(uint32_t p) { return p & 0xFF; }
inline int alpha(uint32_t p) { return (p >> 24) & 0xFF; }

// True when each channel of the pixel is within tol of (r, g, b).
inline ::testing::AssertionResult near_rgb(uint32_t p, int r, int g, int b, int tol = 2) {
    if (std::abs(red(p) - r) <= tol && std::abs(green(p) - g) <= tol && std::abs(blue(p) - b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << red(p) << ", " << green(p) << ", "
                                         << blue(p) << ") is not (" << r << ", " << g << ", " << b
                                         << ")";
}

// An opened 200 x 150 window in headless mode; the layer is shut down afterwards.
class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        rt::init();
        ASSERT_TRUE(rt::open_graphics(200, 150, 0, 0));
    }
    rt::test::Harness harness;
};

// A w x h pixel map filled with argb.
inline rt::PixmapRef filled(int w, int h, uint32_t argb) {
    rt::PixmapRef pm = rt::create_pixmap(w, h);
    rt::clear_pixels(pm, argb);
    return pm;
}

// The bytes of a 24-bit BMP file of w x h pixels, rgb(x, y) giving 0xRRGGBB.
template <typename F>
std::string bmp24(int w, int h, F rgb) {
    int row = (w * 3 + 3) / 4 * 4;
    int size = 54 + row * h;
    std::string b(static_cast<size_t>(size), '\0');
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    put32(34, static_cast<uint32_t>(row * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = rgb(x, y);
            size_t at = static_cast<size_t>(54 + (h - 1 - y) * row + x * 3);
            b[at] = static_cast<char>(v & 0xFF);
            b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
            b[at + 2] = static_cast<char>((v >> 16) & 0xFF);
        }
    return b;
}

}  // namespace gfx_test
