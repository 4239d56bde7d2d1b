// A minimal program on the framework, following the standard start-up and loop, for the tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework.h"
#include "rt_test.h"

namespace shell {

// What the program's own set-up does after the standard start-up (e.g. makes buttons).
extern std::function<void()> setup;
// The name of every button the loop's left presses returned in this run, "" included.
extern std::vector<std::string> clicks;

// Title "Shell", version "1.5", all three button sizes, a key list of three lines.
void shell_main();
void shell_event(const rt::Event& event);

// A script of one step a frame: step k runs after frame k + 1 is shown (the first loop frame is
// frame 1 when the program shows no wait text). After the last step the program is sent Escape.
struct Script {
    std::vector<std::function<void()>> steps;
    void attach(rt::test::Harness& h);
};

}  // namespace shell

// The framework's data files copied into the harness's folder.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    rt::test::Harness h;
};

// Colour parts of a back-buffer pixel.
inline int red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int blue(uint32_t p) { return static_cast<int>(p & 0xFF); }
// Whether pixel p is (r, g, b) give or take tol in each part.
bool near_colour(uint32_t p, int r, int g, int b, int tol = 2);
