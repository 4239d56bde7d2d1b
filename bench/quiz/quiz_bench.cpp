// The quiz screen of a round in play, drawn and shown as one pass of the loop draws it, and one
// frame of a finale flight (drawn into both buffers, moved and bounced, without its 31 ms wait).
#include <benchmark/benchmark.h>

#include <functional>

#include "quiz.h"
#include "rt_test.h"

namespace {

// Runs body inside a headless program with the category quiz's fonts and the set "flags" of the
// default data loaded, a round in play with a red frame and the pointer over a slot.
void in_quiz(const std::function<void()>& body) {
    rt::test::Harness h;
    for (const char* path : {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/quiz/bgd.jpg",
                             "images/quiz/flags", "sounds/bounce.wav"})
        h.copy_data(path);
    h.frame_limit = 1 << 30;
    h.run([&] {
        init_imports();
        load_message_font();
        set_graphics_or_window();
        load_pointer();
        use_settings(category_quiz_settings);
        load_quiz_fonts(true);
        img_bgd = load_needed_image("images/quiz/bgd.jpg", rt::kDefaultFlags);
        category = "flags";
        load_set();
        pic_done[pic_order[2]] = 1;
        answered = 1;
        wrong_pick = 3;
        rt::test::set_mouse(700, slot_rect(6).y1 + 20);
        body();
    });
}

void BM_QuizFrame(benchmark::State& state) {
    in_quiz([&] {
        for (auto _ : state) {
            draw_quiz();
            draw_pointer();
            rt::flip();
        }
    });
}
BENCHMARK(BM_QuizFrame)->Unit(benchmark::kMicrosecond);

void BM_FinaleFrame(benchmark::State& state) {
    in_quiz([&] {
        rt::ImageRef img = load_needed_image("images/quiz/flags/small/1.jpg", 0);
        rt::set_cls_color(0, 0, 0);
        rt::cls();
        flight_type f = start_flight(rt::image_width(img), rt::image_height(img));
        for (auto _ : state) {
            if (flight_step(f, img)) f = start_flight(rt::image_width(img), rt::image_height(img));
        }
    });
}
BENCHMARK(BM_FinaleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
