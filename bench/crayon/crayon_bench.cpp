// The colouring program's flood fill on a picture of the largest size shown (600 by 560): one
// open area, and an area of thin stripes joined at alternate ends (a seed for every row run); and
// one frame of the program on the default data set.
#include <benchmark/benchmark.h>

#include <climits>
#include <functional>

#include "crayon.h"
#include "framework.h"
#include "rt_test.h"

namespace {

constexpr int kW = 600, kH = 560;
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

void in_harness(const std::function<void()>& body) {
    rt::test::Harness h;
    h.frame_limit = INT_MAX;
    h.run(body);
}

// Fills the area with two colours in turn, so that every pass paints the whole area again.
void fill_back_and_forth(benchmark::State& state, const rt::PixmapRef& pm, int x, int y) {
    uint32_t colour = 0xFFFF0000;
    for (auto _ : state) {
        flood_fill(colour, x, y, pm);
        colour = colour == 0xFFFF0000 ? 0xFF0000FF : 0xFFFF0000;
    }
}

void BM_FillOpenArea(benchmark::State& state) {
    in_harness([&] {
        rt::PixmapRef pm = rt::create_pixmap(kW, kH);
        rt::clear_pixels(pm, kWhite);
        fill_back_and_forth(state, pm, kW / 2, kH / 2);
    });
}
BENCHMARK(BM_FillOpenArea)->Unit(benchmark::kMillisecond);

void BM_FillSerpentine(benchmark::State& state) {
    in_harness([&] {
        rt::PixmapRef pm = rt::create_pixmap(kW, kH);
        rt::clear_pixels(pm, kWhite);
        // Black columns every other column, open at the top or the bottom in turn.
        for (int x = 1; x < kW; x += 2)
            for (int y = 0; y < kH; ++y) {
                if ((x / 2) % 2 == 0 ? y == 0 : y == kH - 1) continue;
                rt::write_pixel(pm, x, y, kBlack);
            }
        fill_back_and_forth(state, pm, 0, 0);
    });
}
BENCHMARK(BM_FillSerpentine)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state) {
    rt::test::Harness h;
    h.frame_limit = INT_MAX;
    for (const char* path : {"fonts", "images", "sounds"}) h.copy_data(path);
    h.run([&] {
        init_imports();
        load_message_font();
        load_buttons(true);
        set_graphics_or_window();
        crayon::crayon_setup();
        crayon::swatch_count = 15;
        for (auto _ : state) {
            crayon::draw_colouring();
            rt::flip();
        }
    });
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

}  // namespace
