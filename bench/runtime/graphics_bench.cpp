// What one frame of the programs costs: a full-screen picture drawn to the back buffer and shown
// (with one pixel different from the frame before, and the same frame again), and a line of text.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>

#include "rt.h"
#include "rt_test.h"

namespace {

// A screen-sized picture with no pure black pixel, loaded with the default flags the way the
// programs load their backgrounds.
rt::ImageRef background(int w, int h, bool holes) {
    rt::PixmapRef pm = rt::create_pixmap(w, h);
    uint32_t* p = rt::pixmap_pixels(pm);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = 0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) << 16 |
                         static_cast<uint32_t>((y * 3) & 0xFF) << 8 | static_cast<uint32_t>((x + y) | 1);
            if (holes && ((x / 40 + y / 40) % 2 == 0)) v = 0xFF000000u;  // black squares: transparent
            p[y * w + x] = v;
        }
    rt::save_pixmap_png(pm, "background.png");
    return rt::load_image("background.png");
}

// Each frame differs from the one before in one pixel, unless same.
void draw_and_show(benchmark::State& state, int w, int h, bool holes, bool same = false) {
    rt::test::Harness harness;
    harness.frame_limit = INT_MAX;
    rt::init();
    if (!rt::open_graphics(w, h, 0, 0)) {
        state.SkipWithError("no graphics");
        return;
    }
    rt::ImageRef pic = background(w, h, holes);
    int n = 0;
    for (auto _ : state) {
        rt::cls();
        rt::draw_image(pic, 0, 0);
        if (!same) rt::plot(n++ % w, h / 2);
        rt::flip();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Frame800x600(benchmark::State& state) { draw_and_show(state, 800, 600, false); }
void BM_Frame1024x768(benchmark::State& state) { draw_and_show(state, 1024, 768, false); }
void BM_Frame800x600MaskedHoles(benchmark::State& state) { draw_and_show(state, 800, 600, true); }
void BM_Frame800x600Unchanged(benchmark::State& state) { draw_and_show(state, 800, 600, false, true); }

// The kaleidoscope's frame: the picture drawn plain and again turned about the centre, a square
// of the screen made into a tile and drawn eight times mirrored and turned.
void BM_KaleidoscopeFrame(benchmark::State& state) {
    rt::test::Harness harness;
    harness.frame_limit = INT_MAX;
    rt::init();
    rt::open_graphics(800, 600, 0, 0);
    rt::ImageRef pic = background(800, 600, false);
    rt::mid_handle_image(pic);
    const int s = 100, h = s / 2, mx = 400, my = 300;
    const double copies[8][5] = {{0, 1, 1, -1, -1}, {0, -1, 1, 1, -1}, {0, 1, -1, -1, 1},
                                 {0, -1, -1, 1, 1}, {90, 1, 1, 1, -1}, {90, -1, 1, 1, 1},
                                 {-90, 1, 1, -1, 1}, {-90, -1, 1, -1, -1}};
    int angle = 0;
    for (auto _ : state) {
        rt::draw_image(pic, 400, 300);
        rt::set_rotation(angle);
        rt::draw_image(pic, 400, 300);
        rt::set_rotation(0);
        rt::PixmapRef square = rt::grab_pixmap(mx - s, my - s, s, s);
        rt::set_mask_color(255, 255, 255);
        rt::ImageRef tile = rt::image_from_pixmap(square);
        rt::set_mask_color(0, 0, 0);
        rt::mid_handle_image(tile);
        rt::cls();
        for (const auto& c : copies) {
            rt::set_transform(c[0], c[1], c[2]);
            rt::draw_image(tile, mx + (c[3] > 0 ? s - h : -h), my + (c[4] > 0 ? s - h : -h));
        }
        rt::set_transform(0, 1, 1);
        rt::flip();
        angle = (angle + 1) % 360;
    }
}

// A still screen of a program (a background, a dozen pictures, a line of text) under a moving
// pointer, or with a picture carried; whole: each frame is run in full, as when it is read
// before it is shown.
void moving(benchmark::State& state, int carried, bool whole) {
    rt::test::Harness harness;
    harness.frame_limit = INT_MAX;
    harness.copy_data("fonts/Tahoma.ttf");
    rt::init();
    rt::open_graphics(800, 600, 0, 0);
    rt::ImageRef pic = background(800, 600, false);
    rt::ImageRef card = background(90, 120, true);
    rt::ImageRef pointer = background(32, 32, true);
    rt::ImageRef piece = background(carried > 0 ? carried : 1, carried > 0 ? carried : 1, true);
    rt::FontRef font = rt::load_font("fonts/Tahoma.ttf", 24);
    int n = 0;
    for (auto _ : state) {
        rt::cls();
        rt::draw_image(pic, 0, 0);
        for (int i = 0; i < 12; ++i) rt::draw_image(card, 40 + (i % 6) * 120, 100 + (i / 6) * 200);
        rt::set_font(font);
        rt::draw_text("Find the pairs", 300, 20);
        const int x = 200 + (n * 3) % 400, y = 200 + (n * 2) % 200;
        if (carried > 0) rt::draw_image(piece, x - carried / 2, y - carried / 2);
        rt::draw_image(pointer, x, y);
        if (whole) benchmark::DoNotOptimize(rt::back_pixel(0, 0));
        rt::flip();
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PointerMoved(benchmark::State& state) { moving(state, 0, false); }
void BM_PointerMovedRunWhole(benchmark::State& state) { moving(state, 0, true); }
void BM_PieceCarried(benchmark::State& state) { moving(state, static_cast<int>(state.range(0)), false); }

void BM_TextLine(benchmark::State& state) {
    rt::test::Harness harness;
    harness.copy_data("fonts/Tahoma.ttf");
    rt::init();
    rt::open_graphics(800, 600, 0, 0);
    rt::FontRef font = rt::load_font("fonts/Tahoma.ttf", 24);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    rt::set_font(font);
    rt::set_blend(rt::Blend::Alpha);
    const char* line = "F1 - show the keys   N - new picture   Escape - end";
    for (auto _ : state) {
        rt::draw_text(line, 20, 300);
        benchmark::DoNotOptimize(rt::back_pixel(20, 300));  // drawn now, not at the next frame
        benchmark::DoNotOptimize(rt::text_width(line));
    }
}

BENCHMARK(BM_Frame800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame800x600MaskedHoles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame800x600Unchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KaleidoscopeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerMoved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerMovedRunWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PieceCarried)->Arg(64)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
