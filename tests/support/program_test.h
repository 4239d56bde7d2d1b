// Helpers shared by the program test suites: the sounds played, the framework's data files copied
// into a fixture, one-colour BMP files, button presses, a run that ends through the fatal notice
// and the table of a program's files that end it there when missing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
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

// How a run that should stop at the fatal notice ended, and whether its last frame looked like the
// notice: a black screen (its corner) with the box in the middle.
struct FatalEnd {
    int code = 0;
    int frames = 0;
    std::string err;
    bool black_corner = false;
    bool lit_middle = false;
};

// Runs body, first calling lead after each shown frame until it returns false (nullptr: none),
// then pressing Space on every frame (to pass the notice); counts the frames, looks at each and
// keeps what went to stderr.
inline FatalEnd run_to_fatal_notice(rtt::Harness& h, const std::function<void()>& body,
                                    std::function<bool(int frame)> lead = nullptr) {
    FatalEnd end;
    h.on_frame = [&](int n) {
        ++end.frames;
        const int mx = rt::graphics_width() / 2, my = rt::graphics_height() / 2;
        end.black_corner = rt::back_pixel(5, 5) == 0xFF000000u;
        end.lit_middle = false;
        for (int x = mx - 10; x <= mx + 10; ++x) end.lit_middle = end.lit_middle || rt::back_pixel(x, my) != 0xFF000000u;
        if (lead && lead(n)) return;
        lead = nullptr;
        rtt::push_key(rt::kKeySpace);
    };
    auto [code, err] = run_capturing_stderr(h, body);
    end.code = code;
    end.err = std::move(err);
    return end;
}

// One of a program's data files spoilt before the start, for a table of the files that the program
// cannot do without. The fixture is made by the test, then arrange runs, then the file at path is
// taken away (a folder with all it holds) or replaced by bytes.
struct FileCase {
    const char* name;                                     // the case's name in the test list
    const char* path = nullptr;                           // nullptr: arrange spoils the fixture
    std::optional<std::string> bytes = std::nullopt;      // written in place of the file
    const char* notice = nullptr;                         // nullptr: "Can't find " + path
    std::function<void(rtt::Harness&)> arrange = nullptr;  // more of the fixture, or its spoiling
    // Called after each shown frame, from the first, until it returns false: the input that leads
    // the program to the file. A copy is made for each run, so it may keep a count of its own.
    // From then on Space is pressed on every frame, to pass the notice.
    std::function<bool(int frame)> lead = nullptr;
    int frames = 0;                                       // frames shown in all; 0: not checked
};

inline void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
inline std::string file_case_name(const ::testing::TestParamInfo<FileCase>& info) {
    return info.param.name;
}

// For the table of a program: TEST_P(ItsTable, ...) { expect_fatal_notice(GetParam(), ...); }
class FileCaseTest : public ::testing::TestWithParam<FileCase> {};

// Runs body on a fixture made by prepare and spoilt by the case, and checks that the program ends
// through the fatal notice: exit code 1, the notice's text on stderr, and on the last frame the
// notice's black screen with its box in the middle. Returns how the run ended, for checks of the
// program's own.
inline FatalEnd expect_fatal_notice(const FileCase& c, const std::function<void(rtt::Harness&)>& prepare,
                                    const std::function<void()>& body) {
    rtt::Harness h;
    prepare(h);
    if (c.arrange) c.arrange(h);
    if (c.path != nullptr && c.bytes) {
        h.write_file(c.path, *c.bytes);
    } else if (c.path != nullptr) {
        std::filesystem::remove_all(h.dir() + c.path);
    }
    const FatalEnd end = run_to_fatal_notice(h, body, c.lead);  // a copy of lead for this run
    const std::string notice = c.notice ? c.notice : std::string("Can't find ") + c.path;
    EXPECT_EQ(end.code, 1);
    EXPECT_NE(end.err.find(notice), std::string::npos) << end.err;
    EXPECT_TRUE(end.black_corner) << "the last frame is not the notice's black screen";
    EXPECT_TRUE(end.lit_middle) << "the last frame has no box in the middle";
    if (c.frames != 0) {
        EXPECT_EQ(end.frames, c.frames);
    }
    return end;
}

}  // namespace suite_test
