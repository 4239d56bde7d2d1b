// Frames of the kaleidoscope with the default data set: the plain picture, and the pattern (the
// picture drawn plain and turned, the square cut through the mask, eight copies and the ring).
#include <benchmark/benchmark.h>

#include <climits>
#include <functional>

#include "framework.h"
#include "kaleidoscope.h"
#include "rt_test.h"

using namespace kaleido;

namespace {

// Runs body with the first picture of the default data set loaded, as after the start-up.
void with_picture(benchmark::State& state, const std::function<void()>& body) {
    rt::test::Harness h;
    h.frame_limit = INT_MAX;
    for (const char* path : {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/kaleidoscope"}) h.copy_data(path);
    h.on_frame = [](int) {
        if (picture_name.empty() && rt::test::pending_events() == 0) rt::test::push_click(100, 100);
    };
    h.run([&] {
        kaleidoscope_start_up();
        if (!img_picture) {
            state.SkipWithError("no picture");
            return;
        }
        rt::test::set_mouse(400, 300);
        body();
    });
}

void frames(benchmark::State& state, int on) {
    with_picture(state, [&] {
        kaleido_on = on;
        for (auto _ : state) {
            rt::test::advance(51);  // a new angle every frame
            draw_kaleidoscope();
            if (kaleido_on == 0) draw_pointer();
            rt::flip();
        }
    });
}

void BM_PlainFrame(benchmark::State& state) { frames(state, 0); }
void BM_PatternFrame(benchmark::State& state) { frames(state, 1); }

BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternFrame)->Unit(benchmark::kMillisecond);

}  // namespace
