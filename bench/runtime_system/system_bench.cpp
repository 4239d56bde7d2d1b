// Start-up of a minimal program to its first shown frame, headless and in a real window, and the
// idle cost of a minimal program redrawing its 800 by 600 frame at 50 Hz in a real window (share
// of a core and peak resident memory over 10 s). The real-window cases need an X display (run
// under Xvfb); without one they are skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>

#include "rt.h"
#include "rt_test.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_StartupToFirstFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        rt::test::Harness harness;
        harness.on_frame = [](int) { rt::end_program(0); };
        auto t0 = Clock::now();
        harness.run([] {
            rt::init();
            rt::open_graphics(800, 600, 0, 60);
            rt::TimerRef timer = rt::create_timer(50);
            rt::cls();
            rt::flip();
        });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}
BENCHMARK(BM_StartupToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond);

struct ChildRun {
    bool ok = false;
    double wall_s = 0, cpu_s = 0, peak_mb = 0;
};

ChildRun run_probe(int run_ms) {
    ChildRun r;
    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        std::string arg = std::to_string(run_ms);
        execl(IDLE_PROBE, IDLE_PROBE, arg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return r;
    r.wall_s = std::chrono::duration<double>(Clock::now() - t0).count();
    r.cpu_s = use.ru_utime.tv_sec + use.ru_stime.tv_sec +
              (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    r.peak_mb = use.ru_maxrss / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

void BM_StartupToFirstFrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display (run under Xvfb)");
        return;
    }
    for (auto _ : state) {
        ChildRun r = run_probe(0);
        if (!r.ok) {
            state.SkipWithError("the probe program failed");
            return;
        }
        state.SetIterationTime(r.wall_s);
    }
}
BENCHMARK(BM_StartupToFirstFrameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleAt50HzWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display (run under Xvfb)");
        return;
    }
    ChildRun r;
    for (auto _ : state) {
        r = run_probe(10000);
        if (!r.ok) {
            state.SkipWithError("the probe program failed");
            return;
        }
        state.SetIterationTime(r.wall_s);
    }
    state.counters["core_share_pct"] = 100.0 * r.cpu_s / r.wall_s;
    state.counters["peak_rss_MB"] = r.peak_mb;
}
BENCHMARK(BM_IdleAt50HzWindow)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace
