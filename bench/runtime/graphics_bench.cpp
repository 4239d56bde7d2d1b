// What one frame of the programs costs: a full-screen picture drawn to the back buffer and shown,
// and a line of text.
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

void draw_and_show(benchmark::State& state, int w, int h, bool holes) {
    rt::test::Harness harness;
    harness.frame_limit = INT_MAX;
    rt::init();
    if (!rt::open_graphics(w, h, 0, 0)) {
        state.SkipWithError("no graphics");
        return;
    }
    rt::ImageRef pic = background(w, h, holes);
    for (auto _ : state) {
        rt::cls();
        rt::draw_image(pic, 0, 0);
        rt::flip();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Frame800x600(benchmark::State& state) { draw_and_show(state, 800, 600, false); }
void BM_Frame1024x768(benchmark::State& state) { draw_and_show(state, 1024, 768, false); }
void BM_Frame800x600MaskedHoles(benchmark::State& state) { draw_and_show(state, 800, 600, true); }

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
        benchmark::DoNotOptimize(rt::text_width(line));
    }
}

BENCHMARK(BM_Frame800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame800x600MaskedHoles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLine)->Unit(benchmark::kMicrosecond);

}  // namespace
