// The kaleidoscope: the pointer range, the angle's steps, the eight copies of the cut square pixel
// by pixel, the keys and presses of the loop, a whole session through the program's main, and the
// notices for missing and unusable pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework.h"
#include "kaleidoscope.h"
#include "picture_files.h"
#include "program_test.h"
#include "rt_test.h"

using namespace kaleido;
namespace rtt = rt::test;

namespace {

constexpr int kS = 40;  // the side of the test mask
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRingColour = 0xFF20C040u;
constexpr uint32_t kRed = 0xFFC83C3Cu, kBlue = 0xFF3C3CC8u;

// A picture whose every pixel of the screen has its own colour, never pure black or white.
uint32_t picture_colour(int x, int y) {
    return 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 |
           uint32_t(0x40 | (x >> 8) << 2 | (y >> 8));
}

// A ring that leaves the 2S by 2S square round the pointer alone: opaque only in a band 4 pixels
// wide outside it.
std::string ring_png() {
    const int side = 2 * kS + 8;
    return fixture::png(side, side, [side](int x, int y) {
        const bool band = x < 4 || y < 4 || x >= side - 4 || y >= side - 4;
        return band ? kRingColour : 0u;
    });
}

std::string solid_png(int w, int h, uint32_t argb) { return fixture::png(w, h, fixture::solid(argb)); }

// The framework files the program reads, and the test mask and ring.
void copy_program_data(rtt::Harness& h, const fixture::pixel_fn& mask = fixture::solid(kBlack)) {
    h.copy_data("fonts/Tahoma.ttf");
    h.copy_data("images/pointer.bmp");
    h.write_file("images/kaleidoscope/mask2.png", fixture::png(kS, kS, mask));
    h.write_file("images/kaleidoscope/ring.png", ring_png());
}

// A window with the state of a loaded picture, without the chooser.
void open_with(const std::string& picture, const std::function<void()>& body) {
    reset_kaleidoscope_state();
    init_imports();
    set_title_and_version("Kaleidoscope", "1.6");
    set_graphics_or_window();
    load_message_font();
    load_pointer();
    load_mask_and_ring();
    picture_name = picture;
    load_picture();
    body();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up pieces

TEST(KaleidoscopeLoad, MaskGivesTheTileSizeAndLoadingAPictureGoesBackToPlain) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/p.png", solid_png(8, 6, 0xFF336699u));
    h.run([] {
        open_with("p.png", [] {
            EXPECT_EQ(tile_size, kS);
            EXPECT_EQ(tile_half, kS / 2);
            EXPECT_EQ(rt::image_handle_x(img_ring), kS + 4);
            EXPECT_EQ(rt::image_handle_x(img_mask), 0);
            EXPECT_EQ(rt::image_handle_x(img_picture), 4);
            EXPECT_EQ(rt::image_handle_y(img_picture), 3);
            help_on = 1;
            kaleido_on = 1;
            angle = 77;
            rtt::advance(10);
            load_picture();
            EXPECT_EQ(kaleido_on, 0);
            EXPECT_EQ(help_on, 0);
            EXPECT_EQ(last_tick, rtt::now());
            EXPECT_EQ(angle, 77);  // a new picture keeps the angle
        });
    });
}

TEST(KaleidoscopeLoad, OddMaskHalvesDownwards) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/mask2.png", solid_png(31, 31, kBlack));
    h.write_file("images/kaleidoscope/p.png", solid_png(8, 6, 0xFF336699u));
    h.run([] {
        open_with("p.png", [] {
            EXPECT_EQ(tile_size, 31);
            EXPECT_EQ(tile_half, 15);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// The pointer range

namespace {

struct RangeCase {
    const char* name;
    int x, y;
    int want_x, want_y;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class KaleidoscopeRange : public ::testing::TestWithParam<RangeCase> {};

}  // namespace

TEST_P(KaleidoscopeRange, EveryFrameBringsThePointerBackWithThePatternOnOrOff) {
    const RangeCase& c = GetParam();
    for (const int on : {0, 1}) {
        rtt::Harness h;
        copy_program_data(h);
        h.write_file("images/kaleidoscope/p.png", fixture::png(800, 600, picture_colour));
        h.run([&] {
            open_with("p.png", [&] {
                kaleido_on = on;
                rtt::set_mouse(c.x, c.y);
                draw_kaleidoscope();
                EXPECT_EQ(rt::mouse_x(), c.want_x) << "pattern " << on;
                EXPECT_EQ(rt::mouse_y(), c.want_y) << "pattern " << on;
            });
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KaleidoscopeRange,
    ::testing::Values(RangeCase{"Inside", 400, 300, 400, 300},
                      RangeCase{"ExactlyAtTheLowEdges", kS, kS, kS, kS},
                      RangeCase{"ExactlyAtTheHighEdges", 800 - kS, 600 - kS, 800 - kS, 600 - kS},
                      RangeCase{"OnePixelTooFarLeftAndUp", kS - 1, kS - 1, kS, kS},
                      RangeCase{"OnePixelTooFarRightAndDown", 801 - kS, 601 - kS, 800 - kS, 600 - kS},
                      RangeCase{"TopLeftCorner", 0, 0, kS, kS},
                      RangeCase{"BottomRightCorner", 799, 599, 800 - kS, 600 - kS},
                      RangeCase{"LeftEdgeOnly", 3, 300, kS, 300},
                      RangeCase{"BottomEdgeOnly", 500, 590, 500, 600 - kS}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The angle

TEST(KaleidoscopeAngle, StepsOneDegreeOnlyAfterMoreThanFiftyMilliseconds) {
    rtt::Harness h;
    h.run([] {
        reset_kaleidoscope_state();
        angle = 10;
        last_tick = rt::millisecs();
        rtt::advance(kStepMs);
        step_angle();
        EXPECT_EQ(angle, 10);  // exactly 50 ms is not more than 50
        rtt::advance(1);
        step_angle();
        EXPECT_EQ(angle, 11);
        EXPECT_EQ(last_tick, rtt::now());
        step_angle();
        EXPECT_EQ(angle, 11);
        rtt::advance(500);  // a long pause is still one step
        step_angle();
        EXPECT_EQ(angle, 12);
        angle = 359;
        rtt::advance(51);
        step_angle();
        EXPECT_EQ(angle, 0);
    });
}

TEST(KaleidoscopeAngle, TurnsInTheLoopWhileThePlainPictureIsShownToo) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/p.png", solid_png(800, 600, 0xFF336699u));
    h.run([] {
        open_with("p.png", [] {
            for (int i = 0; i < 10; ++i) {
                rtt::advance(51);
                draw_kaleidoscope();
            }
            EXPECT_EQ(angle, 10);
            EXPECT_EQ(kaleido_on, 0);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// The pattern, pixel by pixel

namespace {

// Where tile point (u, v), relative to the tile's centre, lands relative to that copy's centre;
// and the copy's centre relative to the pointer. The eight symmetries of the square.
struct Copy {
    int cx, cy;  // the centre: 0 is the pointer less half the side, 1 the pointer plus it
    double (*x)(double u, double v);
    double (*y)(double u, double v);
};

const Copy kCopies[8] = {
    {0, 0, [](double u, double) { return u; }, [](double, double v) { return v; }},
    {1, 0, [](double u, double) { return -u; }, [](double, double v) { return v; }},
    {0, 1, [](double u, double) { return u; }, [](double, double v) { return -v; }},
    {1, 1, [](double u, double) { return -u; }, [](double, double v) { return -v; }},
    {1, 0, [](double, double v) { return -v; }, [](double u, double) { return u; }},
    {1, 1, [](double, double v) { return -v; }, [](double u, double) { return -u; }},
    {0, 1, [](double, double v) { return v; }, [](double u, double) { return -u; }},
    {0, 0, [](double, double v) { return v; }, [](double u, double) { return u; }},
};

// The 2S by 2S square round (mx, my) as the eight copies of tile should make it (0: black).
std::vector<uint32_t> expected_square(const std::vector<uint32_t>& tile, int mx, int my) {
    const int h = kS / 2;
    std::vector<uint32_t> square(size_t(4 * kS * kS), kBlack);
    for (const Copy& c : kCopies) {
        const double centre_x = mx + c.cx * kS - h, centre_y = my + c.cy * kS - h;
        for (int ty = 0; ty < kS; ++ty)
            for (int tx = 0; tx < kS; ++tx) {
                const uint32_t p = tile[size_t(ty * kS + tx)];
                if (p == 0) continue;  // transparent
                const double u = tx + 0.5 - h, v = ty + 0.5 - h;
                const int sx = int(std::floor(centre_x + c.x(u, v))) - (mx - kS);
                const int sy = int(std::floor(centre_y + c.y(u, v))) - (my - kS);
                if (sx < 0 || sy < 0 || sx >= 2 * kS || sy >= 2 * kS) {
                    ADD_FAILURE() << "a copy lands outside the square";
                    continue;
                }
                square[size_t(sy * 2 * kS + sx)] = p;
            }
    }
    return square;
}

void expect_square(const std::vector<uint32_t>& want, int mx, int my) {
    int wrong = 0;
    for (int y = 0; y < 2 * kS; ++y)
        for (int x = 0; x < 2 * kS; ++x) {
            const uint32_t got = rt::back_pixel(mx - kS + x, my - kS + y);
            if (got != want[size_t(y * 2 * kS + x)] && ++wrong <= 5) {
                ADD_FAILURE() << "at (" << x << ", " << y << ") of the square: " << std::hex << got
                              << " instead of " << want[size_t(y * 2 * kS + x)];
            }
        }
    EXPECT_EQ(wrong, 0);
}

// The mask: black (the picture shows) but for a white corner (cut away) and a red stripe (covers
// the picture).
constexpr uint32_t kMaskRed = 0xFFE02020u;
uint32_t mask_pixel(int x, int y) {
    if (x >= 30 && y < 10) return 0xFFFFFFFFu;
    if (y == 25) return kMaskRed;
    return kBlack;
}

// The picture with a pure white block at screen (305..308, 225..228), tile pixels (15..18,
// 15..18) with the pointer at (330, 250).
uint32_t picture_with_white(int x, int y) {
    if (x >= 305 && x <= 308 && y >= 225 && y <= 228) return 0xFFFFFFFFu;
    return picture_colour(x, y);
}

}  // namespace

TEST(KaleidoscopePattern, FirstFrameMirrorsTheUnturnedSquareIntoEightCopies) {
    rtt::Harness h;
    copy_program_data(h, mask_pixel);
    h.write_file("images/kaleidoscope/p.png", fixture::png(800, 600, picture_with_white));
    h.run([] {
        open_with("p.png", [] {
            const int mx = 330, my = 250;
            std::vector<uint32_t> tile;
            for (int y = 0; y < kS; ++y)
                for (int x = 0; x < kS; ++x) {
                    const uint32_t m = mask_pixel(x, y);
                    const uint32_t seen = m == kBlack ? picture_with_white(mx - kS + x, my - kS + y) : m;
                    tile.push_back(seen == 0xFFFFFFFFu ? 0 : seen);
                }
            kaleido_on = 1;
            rtt::set_mouse(mx, my);
            draw_kaleidoscope();
            expect_square(expected_square(tile, mx, my), mx, my);
            // The white block of the picture lies on the tile's diagonal, so both copies of each
            // square are cut there: a black hole, as where the mask is.
            EXPECT_EQ(rt::back_pixel(306, 226), kBlack);
            // Outside the square only the ring and black.
            EXPECT_EQ(rt::back_pixel(mx - kS - 2, my), kRingColour);
            EXPECT_EQ(rt::back_pixel(mx - kS - 6, my), kBlack);
            EXPECT_EQ(rt::back_pixel(700, 500), kBlack);
            EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);
            EXPECT_EQ(rt::get_rotation(), 0.0);
            EXPECT_EQ(rt::get_scale_x(), 1.0);
        });
    });
}

TEST(KaleidoscopePattern, LaterLoadsMaskBlackAgain) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/p.png", fixture::png(800, 600, picture_colour));
    h.write_file("probe.png", fixture::png(2, 1, [](int x, int) { return x == 0 ? kBlack : 0xFFFFFFFFu; }));
    h.run([] {
        open_with("p.png", [] {
            kaleido_on = 1;
            rtt::set_mouse(400, 300);
            draw_kaleidoscope();
            const rt::ImageRef probe = rt::load_image("probe.png");
            EXPECT_EQ(rt::image_pixel(probe, 0, 0) >> 24, 0u);     // black transparent
            EXPECT_EQ(rt::image_pixel(probe, 1, 0) >> 24, 0xFFu);  // white kept
        });
    });
}

TEST(KaleidoscopePattern, TheCutComesFromThePictureTurnedClockwiseAboutTheCentre) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/p.png", fixture::png(800, 600, picture_colour));
    h.run([] {
        open_with("p.png", [] {
            kaleido_on = 1;
            angle = 90;
            rtt::set_mouse(400, 300);
            draw_kaleidoscope();
            // Copy 8 lies on top in the top-left square; its screen pixel (360 + a, 260 + b) is
            // tile pixel (b, a). A quarter turn clockwise shows picture pixel (360 + ty, 339 - tx)
            // at screen pixel (360 + tx, 260 + ty).
            for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, 0}, {5, 17}, {39, 2}, {20, 39}}) {
                const int tx = b, ty = a;
                EXPECT_EQ(rt::back_pixel(360 + a, 260 + b), picture_colour(360 + ty, 339 - tx))
                    << a << ", " << b;
            }
            EXPECT_EQ(angle, 90);  // no 50 ms have passed
        });
    });
}

TEST(KaleidoscopePattern, BlackPixelsOfThePictureLetBlackThroughRoundASmallPicture) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/p.png", fixture::png(100, 80, [](int x, int) {
                     return x < 50 ? kBlack : 0xFF808040u;
                 }));
    h.run([] {
        open_with("p.png", [] {
            rt::set_cls_color(255, 255, 192);
            rt::cls();  // what the chooser leaves behind
            draw_kaleidoscope();
            EXPECT_EQ(rt::back_pixel(10, 10), kBlack);
            EXPECT_EQ(rt::back_pixel(360, 300), kBlack);  // a black pixel of the picture
            EXPECT_EQ(rt::back_pixel(420, 300), 0xFF808040u);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Keys and presses

namespace {

struct InputCase {
    const char* name;
    rt::EventType type;
    int code;
    int help_before, on_before;
    int help_after, on_after;
    int angle_after;
    const char* message_start;  // what message starts with afterwards
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class KaleidoscopeInput : public ::testing::TestWithParam<InputCase> {};

}  // namespace

TEST_P(KaleidoscopeInput, HandlesTheLoopsKeysAndPresses) {
    const InputCase& c = GetParam();
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/p.png", solid_png(800, 600, 0xFF336699u));
    h.run([&] {
        open_with("p.png", [&] {
            message = "old";
            help_on = c.help_before;
            kaleido_on = c.on_before;
            angle = 33;
            kaleidoscope_event({c.type, c.code});
            EXPECT_EQ(help_on, c.help_after);
            EXPECT_EQ(kaleido_on, c.on_after);
            EXPECT_EQ(angle, c.angle_after);
            EXPECT_EQ(message.rfind(c.message_start, 0), 0u) << message;
            if (std::string(c.message_start).empty()) {
                EXPECT_EQ(message, "");
            }
        });
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, KaleidoscopeInput,
    ::testing::Values(
        InputCase{"F1ShowsTheKeyList", rt::EventType::KeyDown, rt::kKeyF1, 0, 0, 1, 0, 33, ""},
        InputCase{"HHidesTheKeyList", rt::EventType::KeyDown, 'H', 1, 1, 0, 1, 33, ""},
        InputCase{"XShowsTheAboutText", rt::EventType::KeyDown, 'X', 0, 1, 0, 1, 33, "Kaleidoscope 1.6 from "},
        InputCase{"F12ShowsTheGraphicsMode", rt::EventType::KeyDown, rt::kKeyF12, 0, 0, 0, 0, 33, "width:800 height:600"},
        InputCase{"OtherKeyOnlyClearsTheMessage", rt::EventType::KeyDown, 'A', 1, 1, 1, 1, 33, ""},
        InputCase{"LeftPressShowsThePattern", rt::EventType::MouseDown, 1, 1, 0, 1, 1, 0, ""},
        InputCase{"LeftPressShowsThePlainPicture", rt::EventType::MouseDown, 1, 0, 1, 0, 0, 0, ""},
        InputCase{"RightPressOnlyClearsTheMessage", rt::EventType::MouseDown, 2, 1, 1, 1, 1, 33, ""},
        InputCase{"TimerTickDoesNothing", rt::EventType::TimerTick, 0, 1, 1, 1, 1, 33, "old"}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST(KaleidoscopeInputEnd, EscapeAndWindowCloseEndTheProgram) {
    for (const bool close : {false, true}) {
        rtt::Harness h;
        copy_program_data(h);
        h.write_file("images/kaleidoscope/p.png", solid_png(800, 600, 0xFF336699u));
        int frames = 0;
        h.on_frame = [&](int) {
            if (++frames != 3) return;
            if (close) {
                rtt::push_close();
            } else {
                rtt::push_key(rt::kKeyEscape);
            }
        };
        EXPECT_EQ(h.run(kaleidoscope_main), 0);
        EXPECT_EQ(frames, 3) << (close ? "close" : "escape");
    }
}

TEST(KaleidoscopeInputEnd, PendingCloseRequestEndsAfterTheEvent) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/p.png", solid_png(800, 600, 0xFF336699u));
    h.run([] {
        open_with("p.png", [] {
            rtt::push_key('A');
            rtt::push_close();  // the event waits behind the key; the pending request ends it
            EXPECT_THROW(kaleidoscope_pass(), rt::ProgramEnd);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// A whole session through the main

TEST(KaleidoscopeProgram, SessionOfPicturesPatternsAndTheChooser) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/a.png", solid_png(800, 600, kRed));
    h.write_file("images/kaleidoscope/b.png", solid_png(800, 600, kBlue));
    h.write_file("images/kaleidoscope/Picture.PNG", solid_png(800, 600, kBlue));  // not offered

    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // The loop's frames, not the chooser's: the chooser's last frame ("please wait") is the one
    // right after its grid, so two frames after the grid the loop is drawing.
    int frame = 0, last_grid = 0;
    const auto in_loop = [&] { return !picture_name.empty() && frame >= last_grid + 2; };
    size_t step = 0;
    std::vector<Step> steps = {
        // The chooser's grid: a.png, b.png. The first cell.
        {[] { return picture_name.empty(); }, [] { rtt::push_click(100, 100); }},
        {in_loop,
         [] {
             EXPECT_EQ(picture_name, "a.png");
             EXPECT_EQ(kaleido_on, 0);
             EXPECT_EQ(rt::back_pixel(700, 500), kRed);
             EXPECT_EQ(rt::back_pixel(rt::mouse_x() + 1, rt::mouse_y() + 1) == kRed, false)
                 << "the pointer image is drawn";
             rtt::push_key('H');
         }},
        {[] { return help_on == 1; },
         [] {
             EXPECT_NE(rt::back_pixel(400, 300), kRed);  // the key list
             rtt::push_click(300, 250);
         }},
        {[] { return kaleido_on == 1; },
         [] {
             EXPECT_EQ(angle, 0);
             EXPECT_EQ(help_on, 1);  // presses leave the key list alone; it shows over the pattern
             EXPECT_EQ(rt::back_pixel(300 - kS + 1, 250 + kS - 2), kRed);
             EXPECT_EQ(rt::back_pixel(700, 100), kBlack);
             EXPECT_EQ(rt::back_pixel(300 - kS - 2, 250), kRingColour);
             rtt::push_mouse_move(5, 590);
         }},
        {[] { return rt::mouse_x() == kS; },
         [] {
             EXPECT_EQ(rt::mouse_y(), 600 - kS);
             // No pointer image over the pattern: the square by the pointer is the picture's.
             EXPECT_EQ(rt::back_pixel(kS + 1, 600 - kS + 1), kRed);
             rtt::push_key('N');
         }},
        {[] { return picture_name.empty(); }, [] { rtt::push_click(100, 100); }},  // a.png again
        {in_loop,
         [] {
             EXPECT_EQ(picture_name, "a.png");
             EXPECT_EQ(kaleido_on, 1);  // the same picture keeps the pattern
             EXPECT_EQ(help_on, 1);
             rtt::push_key('N');
         }},
        {[] { return picture_name.empty(); }, [] { rtt::push_click(300, 100); }},  // b.png
        {in_loop,
         [] {
             EXPECT_EQ(picture_name, "b.png");
             EXPECT_EQ(kaleido_on, 0);
             EXPECT_EQ(help_on, 0);
             EXPECT_EQ(rt::back_pixel(700, 500), kBlue);
             rtt::push_key('N');
         }},
        // Escape in the chooser keeps the picture.
        {[] { return picture_name.empty(); }, [] { rtt::push_key(rt::kKeyEscape); }},
        {in_loop,
         [] {
             EXPECT_EQ(picture_name, "b.png");
             EXPECT_EQ(rt::back_pixel(700, 500), kBlue);
             rtt::push_key(rt::kKeyEscape);
         }},
    };
    h.on_frame = [&](int n) {
        frame = n;
        if (picture_name.empty()) last_grid = n;
        if (rtt::pending_events() > 0 || step >= steps.size()) return;
        if (!steps[step].ready()) return;
        steps[step].act();
        ++step;
    };
    EXPECT_EQ(h.run(kaleidoscope_main), 0);
    EXPECT_EQ(step, steps.size());
    EXPECT_EQ(rtt::window_title(), "Kaleidoscope");
    EXPECT_EQ(version, "1.6");
    EXPECT_EQ(help_lines, std::vector<std::string>{"N - New picture"});
    EXPECT_TRUE(rtt::sounds_played().empty());
}

TEST(KaleidoscopeProgram, OnlyPictureIsTakenWithoutAGrid) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/only.png", solid_png(800, 600, 0xFF336699u));
    int frames = 0;
    h.on_frame = [&](int) {
        ++frames;
        if (frames == 3) {
            EXPECT_EQ(picture_name, "only.png");
            EXPECT_EQ(rt::back_pixel(700, 500), 0xFF336699u);
            rtt::push_key(rt::kKeyEscape);
        }
    };
    EXPECT_EQ(h.run(kaleidoscope_main), 0);
    EXPECT_EQ(frames, 3);  // "please wait", "please wait" again, the picture
}

// ---------------------------------------------------------------------------------------------
// Missing and unusable pictures

namespace {

using suite_test::FileCase;

const std::string kBrokenPng = "\x89PNG\r\n\x1a\n truncated";

class KaleidoscopeFiles : public suite_test::FileCaseTest {};

}  // namespace

TEST_P(KaleidoscopeFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(
        GetParam(),
        [](rtt::Harness& h) {
            copy_program_data(h);
            h.write_file("images/kaleidoscope/p.png", solid_png(800, 600, 0xFF336699u));
        },
        kaleidoscope_main);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KaleidoscopeFiles,
    ::testing::Values(
        FileCase{.name = "NoMask", .path = "images/kaleidoscope/mask2.png"},
        FileCase{.name = "NoRing", .path = "images/kaleidoscope/ring.png"},
        FileCase{.name = "BrokenMask", .path = "images/kaleidoscope/mask2.png", .bytes = kBrokenPng},
        FileCase{.name = "BrokenPicture", .path = "images/kaleidoscope/p.png", .bytes = kBrokenPng},
        FileCase{.name = "EmptyPicture", .path = "images/kaleidoscope/p.png", .bytes = ""},
        FileCase{.name = "NoPicture", .path = "images/kaleidoscope/p.png", .notice = "Unable to find a picture"},
        FileCase{.name = "MaskWiderThanHalfTheScreenHeight",
                 .notice = "images/kaleidoscope/mask2.png is wider than 300 pixels",
                 .arrange = [](rtt::Harness& h) {
                     h.write_file("images/kaleidoscope/mask2.png", solid_png(301, 10, kBlack));
                 }}),
    suite_test::file_case_name);

TEST(KaleidoscopeNoticeEdge, MaskOfHalfTheScreenHeightIsStillUsable) {
    rtt::Harness h;
    copy_program_data(h);
    h.write_file("images/kaleidoscope/mask2.png", solid_png(300, 300, kBlack));
    h.write_file("images/kaleidoscope/p.png", solid_png(800, 600, 0xFF336699u));
    h.run([] {
        open_with("p.png", [] {
            kaleido_on = 1;
            rtt::set_mouse(100, 100);
            draw_kaleidoscope();
            EXPECT_EQ(rt::mouse_x(), 300);
            EXPECT_EQ(rt::mouse_y(), 300);
            EXPECT_EQ(rt::back_pixel(1, 1), 0xFF336699u);
            EXPECT_EQ(rt::back_pixel(598, 598), 0xFF336699u);
        });
    });
}
