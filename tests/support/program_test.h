// Helpers shared by the program test suites: the sounds played, the framework's data files copied
// into a fixture, one-colour BMP files, button presses, and a run that ends through the fatal notice.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "framework.h"
#include "rt_test.h"

namespace suite_test {

namespace rtt = rt::test;

// How many of the sounds played so far have a path ending in file.
inline int count_sounds(const std::string& file) {
    const auto& played = rtt::sounds_played();
    return int(std::count_if(played.begin(), played.end(), [&](const std::string& path) {
        return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
    }));
}

// Copies each path (a file or a folder) of the built default data set into the fixture.
inline void copy_data(rtt::Harness& h, std::initializer_list<const char*> paths) {
    for (const char* path : paths) h.copy_data(path);
}

// A 24-bit BMP of one colour. The loaders go by the bytes, not by the name, so it may be stored
// under any picture name.
inline std::string solid_bmp(int w, int h, uint32_t rgb) {
    const int row = (w * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + uint32_t(row) * uint32_t(h);
    std::string b(size, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t at = 54 + size_t(y) * size_t(row) + size_t(x) * 3;
            b[at] = char(rgb & 0xFF);
            b[at + 1] = char((rgb >> 8) & 0xFF);
            b[at + 2] = char((rgb >> 16) & 0xFF);
        }
    }
    return b;
}

// The first button of that name, active or not; null when there is none.
inline const button_type* find_button(const std::string& name) {
    for (const button_type& b : button_list) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

// A click in the middle of the first button of that name, active or not; fails without one.
inline void click_button(const std::string& name) {
    const button_type* b = find_button(name);
    if (b == nullptr) {
        FAIL() << "no button " << name;
    }
    rtt::push_click((b->x1 + b->x2) / 2, (b->y1 + b->y2) / 2);
}

// A click in the middle of the first active button of that name; fails without one.
inline void click_active_button(const std::string& name) {
    for (const button_type& b : button_list) {
        if (b.name == name && b.active) {
            rtt::push_click((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
            return;
        }
    }
    FAIL() << "no active button " << name;
}

// The names of the active buttons, in creation order, joined by "|".
inline std::string active_buttons() {
    std::string names;
    for (const button_type& b : button_list) {
        if (b.active) names += (names.empty() ? "" : "|") + b.name;
    }
    return names;
}

// A data file taken away (or, when broken, replaced by a few bad bytes) before the start.
struct MissingCase {
    const char* name;
    const char* path;
    bool broken;
};

inline void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.path; }

// The exit code of a run and what it wrote to stderr.
struct CapturedRun {
    int code = 0;
    std::string err;
};

// A run that fails (an exception out of the harness) stops the capture on its way out, so that
// the next test can capture again.
inline CapturedRun run_capturing_stderr(rtt::Harness& h, const std::function<void()>& body) {
    CapturedRun run;
    ::testing::internal::CaptureStderr();
    try {
        run.code = h.run(body);
    } catch (...) {
        ::testing::internal::GetCapturedStderr();
        throw;
    }
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}

// A fixture spoilt before the start (a file taken away, cut short or emptied) and the notice the
// program should end with.
struct SpoilCase {
    const char* name;
    std::function<void(rtt::Harness&)> spoil;
    const char* notice;
};

inline void PrintTo(const SpoilCase& c, std::ostream* os) { *os << c.name; }

// How a run that should stop at the fatal notice ended.
struct FatalEnd {
    int code = 0;
    int frames = 0;
    std::string err;
};

// Runs body with Space pressed on every frame (to pass the notice), counting the frames and
// keeping what went to stderr.
inline FatalEnd run_to_fatal_notice(rtt::Harness& h, const std::function<void()>& body) {
    FatalEnd end;
    h.on_frame = [&](int) {
        ++end.frames;
        rtt::push_key(rt::kKeySpace);
    };
    auto [code, err] = run_capturing_stderr(h, body);
    end.code = code;
    end.err = std::move(err);
    return end;
}

}  // namespace suite_test
