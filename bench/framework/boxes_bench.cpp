// The message box and the key list drawn over an 800 by 600 frame, per frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "framework.h"
#include "rt_test.h"

namespace {

const std::vector<std::string> kKeyList = {
    "F1 or H - show or hide this list", "Escape - exit", "X - about", "F12 - graphics mode",
    "Space - next picture", "Enter - check the answer", "Arrows - move", "N - new game",
    "S - save the picture"};

// Runs body inside a headless program with the font loaded and the 800 by 600 window open.
void in_program(benchmark::State& state, const std::function<void()>& frame) {
    rt::test::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    h.frame_limit = 1 << 30;
    h.run([&] {
        init_imports();
        load_message_font();
        set_graphics_or_window();
        rt::set_cls_color(0, 127, 127);
        for (auto _ : state) {
            rt::cls();
            frame();
            rt::flip();
        }
    });
}

void BM_MessageBox(benchmark::State& state) {
    in_program(state, [] { show_message("width:800 height:600 depth:0 freq:60", 0); });
}
BENCHMARK(BM_MessageBox)->Unit(benchmark::kMicrosecond);

void BM_KeyList(benchmark::State& state) {
    in_program(state, [] { show_lines(kKeyList); });
}
BENCHMARK(BM_KeyList)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    in_program(state, [] {});
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
