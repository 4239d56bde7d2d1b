// Frames of the picture jigsaw at 1024 by 768 with a twelve-piece puzzle of the default data set:
// a full frame (board, twelve pieces with their shadows, sparkles), a frame while a group of six
// is carried, and one frame of the glide.
#include <benchmark/benchmark.h>

#include <climits>
#include <functional>

#include "pendra.h"
#include "rt_test.h"

namespace {

// Runs body inside the program, after its start-up with the twelve-piece "ocean" puzzle.
void with_jigsaw(benchmark::State& state, const std::function<void()>& body) {
    rt::test::Harness h;
    h.frame_limit = INT_MAX;
    for (const char* path : {"fonts", "images", "sounds", "jigsaw/ocean"}) h.copy_data(path);
    h.run([&] {
        jigsaw_start_up();
        if (n_pieces != 12) {
            state.SkipWithError("the ocean puzzle is not a twelve-piece puzzle");
            return;
        }
        body();
    });
}

// Joins pieces 1 to n into group 1 and carries the group by piece 1, half-way off its home.
void carry_group(int n) {
    for (int k = 1; k <= n_pieces; ++k) pieces[k].gp = k <= n ? 1 : 0;
    drag_piece = 1;
    pieces[1].x = pieces[1].x0 + 90;
    pieces[1].y = pieces[1].y0 + 60;
    move_group(1, 1);
}

// Six sparkles at their largest, kept alive.
void keep_sparkles() {
    while (sparkles.size() < 6) add_sparkle(pieces[int(sparkles.size()) + 1], pieces[12]);
    for (sparkle_type& sp : sparkles) sp.i = 19;
}

void BM_FullFrame(benchmark::State& state) {
    with_jigsaw(state, [&] {
        carry_group(12);
        for (auto _ : state) {
            keep_sparkles();
            draw_jigsaw();
            rt::flip();
        }
    });
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_CarryingSixFrame(benchmark::State& state) {
    with_jigsaw(state, [&] {
        carry_group(6);
        for (auto _ : state) {
            draw_jigsaw();
            rt::flip();
        }
    });
}
BENCHMARK(BM_CarryingSixFrame)->Unit(benchmark::kMillisecond);

void BM_GlideFrame(benchmark::State& state) {
    with_jigsaw(state, [&] {
        place_on_slots();
        for (int k = 1; k <= n_pieces; ++k) {
            piece_anim_type& a = anims[k];
            a = piece_anim_type{};
            a.x1 = float(pieces[k].x);
            a.y1 = float(pieces[k].y);
            a.x2 = float(pieces[k].x0);
            a.y2 = float(pieces[k].y0);
            a.dx = (a.x2 - a.x1) / float(anim_steps);
            a.dy = (a.y2 - a.y1) / float(anim_steps);
        }
        for (auto _ : state) {
            // A glide that never arrives: each frame starts from the slots again.
            for (int k = 1; k <= n_pieces; ++k) {
                anims[k].anim = 1;
                anims[k].x1 = float(slot_table[k].x);
                anims[k].y1 = float(slot_table[k].y);
            }
            benchmark::DoNotOptimize(glide_step());
        }
    });
}
BENCHMARK(BM_GlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
