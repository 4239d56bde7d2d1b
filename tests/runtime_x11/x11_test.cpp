// The layer on a real X server: an X error about a message to a window that the program has
// replaced or closed lets the program go on; every other X error still ends it as Xlib ends a
// program, with its message and exit code 1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "rt.h"
#include "rt_test.h"

extern char** environ;

namespace {

namespace t = rt::test;

// An Xvfb of the test's own, on the first free display number, which it tells through a pipe.
class XServer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A death test's program runs the test anew in a process of its own: on the same server.
        if (const char* display = getenv(kServerVariable)) {
            setenv("DISPLAY", display, 1);
            return;
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // It keeps no other file of ours open (a death test waits for its pipe to close), and
        // it does not start afresh when its last client goes (it would refuse clients a while).
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen",
                              "0", "640x480x24", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addclosefrom_np(&actions, 4);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr,
                                         const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        ASSERT_EQ(spawned, 0) << "cannot start Xvfb (Debian: xvfb)";
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb told no display number";
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv(kServerVariable, (":" + number).c_str(), 1);
    }
    void TearDown() override {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            unsetenv(kServerVariable);
        }
    }
    static constexpr const char* kServerVariable = "RUNTIME_X11_TESTS_SERVER";
    // Runs body as a program of the suite runs: the layer started, and shut down at the end.
    static int run(const std::function<void()>& body) {
        char name[] = "runtime_x11_tests";
        char* argv[] = {name, nullptr};
        return rt::run_program(1, argv, body);
    }
    pid_t server_ = 0;
};

using XErrors = XServer;

TEST_F(XErrors, AMessageToAReplacedOrClosedWindowLetsTheProgramGoOn) {
    bool went_on = false;
    unsigned long last = 0;
    EXPECT_EQ(run([&] {
                  ASSERT_TRUE(rt::open_graphics(200, 150, 0, 60));
                  const unsigned long first = t::x11_window();
                  ASSERT_NE(first, 0u);
                  ASSERT_TRUE(rt::open_graphics(200, 150, 0, 60));  // a new window for the old
                  const unsigned long second = t::x11_window();
                  ASSERT_NE(second, first);
                  t::x11_send_message(first);
                  rt::close_graphics();
                  t::x11_send_message(second);
                  ASSERT_TRUE(rt::open_graphics(200, 150, 0, 60));
                  t::x11_send_message(first);
                  rt::cls();
                  rt::flip();
                  went_on = true;
                  last = t::x11_window();
              }),
              0);
    EXPECT_TRUE(went_on);
    // The window closed at the end: SDL's connections report what is left as they close, after
    // SDL's own handler has gone.
    t::x11_send_message(last);
}

struct OtherError {
    const char* name;
    void (*provoke)(unsigned long replaced);
    const char* request;
};

void PrintTo(const OtherError& e, std::ostream* os) { *os << e.name; }

class OtherErrors : public XServer, public ::testing::WithParamInterface<OtherError> {};

TEST_P(OtherErrors, EndTheProgramAsXlibDoes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run([] {
                    ASSERT_TRUE(rt::open_graphics(200, 150, 0, 60));
                    const unsigned long replaced = t::x11_window();
                    ASSERT_TRUE(rt::open_graphics(200, 150, 0, 60));
                    GetParam().provoke(replaced);
                    std::exit(0);  // not reached
                }),
                ::testing::ExitedWithCode(1),
                std::string("X Error of failed request:  BadWindow \\(invalid Window parameter\\)"
                            "\n.*Major opcode of failed request:  [0-9]+ \\(") +
                    GetParam().request + "\\)");
}

INSTANTIATE_TEST_SUITE_P(
    Table, OtherErrors,
    ::testing::Values(
        // A message to a window that never was the program's.
        OtherError{"AMessageToAWindowNotOurs", [](unsigned long) { t::x11_send_message(0x1fffffff); },
                   "X_SendEvent"},
        // Another request about the replaced window.
        OtherError{"AnotherRequestAboutTheReplacedWindow", [](unsigned long w) { t::x11_map_window(w); },
                   "X_MapWindow"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
