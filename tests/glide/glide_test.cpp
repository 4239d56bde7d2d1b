// The pointer-movement pictures: the four regions and their edges, a whole run through the loop
// with pictures of our own, the keys, the presses that do nothing and the missing pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework.h"
#include "glide.h"
#include "program_test.h"
#include "rt_test.h"

using namespace glide;
namespace rtt = rt::test;

namespace {

using suite_test::solid_bmp;

constexpr uint32_t kScene = 0x336699;
// Overlay i is a 30 by 30 square of this colour; pure black in one of them must still show.
constexpr uint32_t kOverlay[5] = {0, 0x000000, 0x00FF00, 0x0000FF, 0xFFFF00};
constexpr int kPlaces[5][2] = {{0, 0}, {19, 20}, {547, 11}, {16, 258}, {476, 276}};

// Our own scene and overlays, stored under the program's names (BMP bytes load whatever the name).
void write_pictures(rtt::Harness& h, int scene_w = 800, int scene_h = 600) {
    h.write_file("images/glide/bgd.png", solid_bmp(scene_w, scene_h, kScene));
    for (int i = 1; i <= 4; ++i) {
        h.write_file("images/glide/" + std::to_string(i) + ".png", solid_bmp(30, 30, kOverlay[i]));
    }
}

void copy_framework_data(rtt::Harness& h) {
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp"});
}

void reset_globals() {
    message = "";
    hover = 0;
}

// The overlay whose square shows at its place, 0 when only the scene shows there.
int overlay_shown() {
    int shown = 0;
    for (int i = 1; i <= 4; ++i) {
        const uint32_t p = rt::back_pixel(kPlaces[i][0] + 15, kPlaces[i][1] + 15);
        if (p == (0xFF000000u | kOverlay[i])) {
            EXPECT_EQ(shown, 0) << "two overlays";
            shown = i;
        } else {
            EXPECT_EQ(p, 0xFF000000u | kScene) << "overlay " << i;
        }
    }
    return shown;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Regions

struct RegionCase {
    int x, y;
    int hover;
};

class GlideRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(GlideRegion, PointsOnAndBesideTheEdges) {
    const RegionCase c = GetParam();
    EXPECT_EQ(region_at(c.x, c.y), c.hover);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GlideRegion,
    ::testing::Values(RegionCase{400, 300, 0},
                      // circle 1: exactly at the radius is outside
                      RegionCase{220, 122, 0}, RegionCase{219, 122, 1}, RegionCase{119, 122, 1},
                      RegionCase{119, 21, 0}, RegionCase{119, 22, 1}, RegionCase{18, 122, 0},
                      // rectangle 2: edges included
                      RegionCase{553, 13, 2}, RegionCase{771, 231, 2}, RegionCase{772, 231, 0},
                      RegionCase{553, 12, 0}, RegionCase{552, 100, 0},
                      // rectangle 3
                      RegionCase{16, 590, 3}, RegionCase{348, 258, 3}, RegionCase{16, 591, 0},
                      RegionCase{15, 300, 0}, RegionCase{349, 300, 0},
                      // circle 4
                      RegionCase{628, 277, 0}, RegionCase{628, 278, 4}, RegionCase{779, 429, 4},
                      RegionCase{780, 429, 0}, RegionCase{628, 581, 0}, RegionCase{628, 580, 4},
                      // far off the screen
                      RegionCase{-100000, -100000, 0}, RegionCase{100000, 100000, 0}));

// ---------------------------------------------------------------------------------------------
// A whole run through the program's main

TEST(GlideSession, OverlaysFollowThePointerAndPressesChangeNothing) {
    rtt::Harness h;
    copy_framework_data(h);
    write_pictures(h);
    reset_globals();
    // Each step: the input to give after the frame, and the overlay expected on the next frame.
    struct Step {
        int x, y;       // a pointer movement there, unless press or key
        int press;      // a mouse press at the current place
        int key;
        int overlay;    // expected after it
        bool message;   // the about text expected after it
    };
    const Step steps[] = {
        {219, 122, 0, 0, 1, false},
        {220, 122, 0, 0, 0, false},
        {600, 100, 0, 0, 2, false},
        {0, 0, 0, 'X', 2, true},      // the about text over the picture
        {0, 0, 1, 0, 2, true},        // presses neither clear it nor change the picture
        {0, 0, 2, 0, 2, true},
        {601, 100, 0, 0, 2, false},   // movement clears it
        {100, 400, 0, 0, 3, false},
        {628, 429, 0, 0, 4, false},
        {628, 277, 0, 0, 0, false},
        {0, 0, 0, rt::kKeyEscape, 0, false},
    };
    size_t next = 0;
    int expected = 0;
    bool expect_message = false;
    h.on_frame = [&](int frame) {
        if (rtt::pending_events() > 0) return;  // the given input is still to come
        EXPECT_EQ(hover, expected) << "frame " << frame;
        EXPECT_EQ(!message.empty(), expect_message) << "frame " << frame;
        if (frame == 1) {
            EXPECT_EQ(rt::mouse_x(), 400);
            EXPECT_EQ(rt::mouse_y(), 300);
        }
        if (!expect_message) {
            EXPECT_EQ(overlay_shown(), expected) << "frame " << frame;
        }
        if (next == std::size(steps)) return;
        const Step& s = steps[next++];
        if (s.key != 0) {
            rtt::push_key(s.key);
        } else if (s.press != 0) {
            rtt::push_mouse_down(s.press);
        } else {
            rtt::push_mouse_move(s.x, s.y);
        }
        expected = s.overlay;
        expect_message = s.message;
    };
    EXPECT_EQ(h.run(glide_main), 0);
    EXPECT_EQ(next, std::size(steps));
    EXPECT_EQ(rtt::window_title(), "Glide");
    EXPECT_EQ(version, "1.4");
    EXPECT_TRUE(rtt::sounds_played().empty());
}

TEST(GlideSession, TheAboutTextShowsInTheMiddleOfTheScene) {
    rtt::Harness h;
    copy_framework_data(h);
    write_pictures(h);
    reset_globals();
    int changed = -1;
    h.on_frame = [&](int frame) {
        if (frame == 1) {
            rtt::push_key('X');
            return;
        }
        if (changed >= 0) return;
        changed = 0;
        for (int x = 200; x < 600; ++x) changed += rt::back_pixel(x, 300) != (0xFF000000u | kScene);
        EXPECT_EQ(message, about_text());
        rtt::push_key(rt::kKeyEscape);
    };
    EXPECT_EQ(h.run(glide_main), 0);
    EXPECT_GT(changed, 100);
}

TEST(GlideSession, ASmallSceneStandsOnBlack) {
    rtt::Harness h;
    copy_framework_data(h);
    write_pictures(h, 400, 300);
    reset_globals();
    h.on_frame = [&](int frame) {
        EXPECT_EQ(rt::back_pixel(100, 100), 0xFF000000u | kScene);
        // the pointer drawn on the last frame at (400, 300) has gone
        EXPECT_EQ(rt::back_pixel(500, 500), 0xFF000000u);
        EXPECT_EQ(rt::back_pixel(402, 305), frame == 1 ? rt::back_pixel(402, 305) : 0xFF000000u);
        if (frame == 1) rtt::push_mouse_move(10, 10);
        if (frame == 2) rtt::push_key(rt::kKeyEscape);
    };
    EXPECT_EQ(h.run(glide_main), 0);
}

// ---------------------------------------------------------------------------------------------
// Keys

struct KeyCase {
    const char* name;
    int key;
    const char* message;  // what message starts with afterwards; "" for cleared
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class GlideKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GlideKey, ClearsTheMessageAndAnswersTheSharedKeys) {
    const KeyCase c = GetParam();
    rtt::Harness h;
    h.run([&] {
        reset_glide_state();
        init_imports();
        set_title_and_version("Glide", "1.4");
        set_graphics_or_window();
        hover = 3;
        message = "old";
        glide_event(rt::Event{rt::EventType::KeyDown, c.key});
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        if (std::string(c.message).empty()) {
            EXPECT_EQ(message, "");
        }
        EXPECT_EQ(help_on, 0);
        EXPECT_EQ(hover, 3);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, GlideKey,
    ::testing::Values(KeyCase{"About", 'X', "Glide 1.4 from "}, KeyCase{"Graphics", rt::kKeyF12, "width:800"},
                      KeyCase{"F1ShowsNothing", rt::kKeyF1, ""}, KeyCase{"HShowsNothing", 'H', ""},
                      KeyCase{"Other", 'A', ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(GlideEnd, EscapeAndTheCloseRequestEndTheProgram) {
    for (const bool escape : {true, false}) {
        rtt::Harness h;
        copy_framework_data(h);
        write_pictures(h);
        reset_globals();
        h.on_frame = [&](int) { escape ? rtt::push_key(rt::kKeyEscape) : rtt::push_close(); };
        EXPECT_EQ(h.run(glide_main), 0);
        EXPECT_EQ(rtt::frames_shown(), 1);
    }
}

// ---------------------------------------------------------------------------------------------
// The default data: every overlay lies over its own region

TEST(GlideData, EachOverlayCoversItsRegion) {
    rtt::Harness h;
    h.copy_data("images/glide");
    h.run([] {
        reset_glide_state();
        init_imports();
        set_graphics_or_window();
        glide_setup();
        EXPECT_EQ(rt::image_width(img_bgd), 800);
        EXPECT_EQ(rt::image_height(img_bgd), 600);
        const int inside[5][2] = {{0, 0}, {119, 122}, {662, 122}, {182, 424}, {628, 429}};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(overlay_x[i], kPlaces[i][0]);
            EXPECT_EQ(overlay_y[i], kPlaces[i][1]);
            const int x = inside[i][0] - overlay_x[i];
            const int y = inside[i][1] - overlay_y[i];
            EXPECT_GT(x, 0);
            EXPECT_GT(y, 0);
            EXPECT_LT(x, rt::image_width(overlay_imgs[i]));
            EXPECT_LT(y, rt::image_height(overlay_imgs[i]));
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Missing pictures

using suite_test::FileCase;

class GlideFiles : public suite_test::FileCaseTest {};

TEST_P(GlideFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(
        GetParam(),
        [](rtt::Harness& h) {
            copy_framework_data(h);
            write_pictures(h);
            reset_globals();
        },
        glide_main);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GlideFiles,
    ::testing::Values(FileCase{.name = "Scene", .path = "images/glide/bgd.png", .frames = 1},
                      FileCase{.name = "First", .path = "images/glide/1.png", .frames = 1},
                      FileCase{.name = "Last", .path = "images/glide/4.png", .frames = 1},
                      FileCase{.name = "Broken", .path = "images/glide/2.png", .bytes = "BM truncated",
                               .frames = 1}),
    suite_test::file_case_name);
