// The crossing lights: placing the picture and the buttons, a whole run through the loop, the
// lamp cycle, the program's keys and presses, and the missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "framework.h"
#include "lights.h"
#include "program_test.h"
#include "rt_test.h"

using namespace lights;
namespace rtt = rt::test;

namespace {

using suite_test::count_sounds;

void copy_program_data(rtt::Harness& h) {
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                              "images/button_right.png", "sounds/click.wav", "sounds/crossing.wav",
                              "images/lights"});
}

// Fresh program globals, as at start.
void reset_globals() {
    button_list.clear();
    message = "";
    lights_on = 0;
    side = "";
    flash_time = 0;
    flash_period = 500;
    chan_crossing = rt::Channel{};
}

// The centres of the two lamps in the default pictures.
constexpr int kLeftLampX = 130, kRightLampX = 370, kLampY = 215;

bool lit(int x, int y) {
    const uint32_t p = rt::back_pixel(x, y);
    return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 60;
}

// 'L' or 'R' for the lit lamp, '-' when both are dark, '2' when both are lit.
char lamps() {
    const bool l = lit(lights_x + kLeftLampX, lights_y + kLampY);
    const bool r = lit(lights_x + kRightLampX, lights_y + kLampY);
    return l && r ? '2' : l ? 'L' : r ? 'R' : '-';
}

const button_type& button(const std::string& name) {
    for (const button_type& b : button_list) {
        if (b.name == name) return b;
    }
    throw std::runtime_error("no button " + name);
}

void click_button(const std::string& name) {
    const button_type& b = button(name);
    rtt::push_click((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

struct PlaceCase {
    int width;
    int x;  // the expected left of the picture
};

class LightsPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LightsPlace, CentresThePictureAndPlacesTheButtonsFromItsEdges) {
    const PlaceCase c = GetParam();
    rtt::Harness h;
    h.copy_data("fonts/Tahoma.ttf");
    h.copy_data("images/button.png");
    h.copy_data("images/button_right.png");
    h.run([&] {
        reset_lights_state();
        init_imports();
        set_graphics_or_window();
        load_buttons(false);
        img_lights_off = rt::create_image(c.width, 300, 1, 0);
        lights_setup();
        EXPECT_EQ(lights_w, c.width);
        EXPECT_EQ(lights_x, c.x);
        EXPECT_EQ(lights_y, 50);
        ASSERT_EQ(button_list.size(), 2u);
        EXPECT_EQ(button_list[0].name, "off");
        EXPECT_EQ(button_list[0].label, "OFF");
        EXPECT_EQ(button_list[0].x1, c.x + 50);
        EXPECT_EQ(button_list[0].y1, 450);
        EXPECT_EQ(button_list[1].name, "on");
        EXPECT_EQ(button_list[1].label, "ON");
        EXPECT_EQ(button_list[1].x1, c.x + c.width - 137);
        EXPECT_EQ(button_list[1].y1, 450);
        EXPECT_EQ(button_list[0].active, 1);
        EXPECT_EQ(button_list[1].active, 1);
    });
}

// An odd width leaves the extra pixel on the right.
INSTANTIATE_TEST_SUITE_P(Widths, LightsPlace,
                         ::testing::Values(PlaceCase{500, 150}, PlaceCase{501, 149},
                                           PlaceCase{800, 0}, PlaceCase{300, 250}));

// ---------------------------------------------------------------------------------------------
// A whole run through the program's main

TEST(LightsSession, SwitchesOnFlashesRestartsAndSwitchesOff) {
    rtt::Harness h;
    copy_program_data(h);
    reset_globals();
    int step = 0;
    int clicks_seen = 0;
    bool pressed_look = false;  // this frame is a button's pressed look
    char last_shown = '-';
    int on_at = 0;        // the clock when the lights came on
    int right_from = 0;   // the clock of the first frame showing the right lamp
    int left_again = 0;   // the clock of the frame showing the left lamp again
    h.on_frame = [&](int) {
        const char shown = lamps();
        const bool after_press = pressed_look;
        pressed_look = count_sounds("click.wav") > clicks_seen;
        clicks_seen = count_sounds("click.wav");
        if (pressed_look) {
            // the lamps do not change during the pressed look
            EXPECT_EQ(shown, last_shown) << "step " << step;
            return;
        }
        last_shown = shown;
        switch (step) {
            case 0:  // start: dark lamps, both buttons, no warning sound
                EXPECT_EQ(shown, '-');
                EXPECT_NE(rt::back_pixel(button("off").x1 + 20, button("off").y1 + 20), 0xFF7FFFE0u);
                EXPECT_NE(rt::back_pixel(button("on").x1 + 20, button("on").y1 + 20), 0xFF7FFFE0u);
                EXPECT_EQ(rt::back_pixel(5, 300), 0xFF7FFFE0u);
                EXPECT_EQ(count_sounds("crossing.wav"), 0);
                click_button("off");
                step = 1;
                break;
            case 1:  // "OFF" at start: only the click and the pressed look
                if (!after_press) break;
                EXPECT_EQ(shown, '-');
                EXPECT_EQ(lights_on, 0);
                EXPECT_EQ(clicks_seen, 1);
                EXPECT_EQ(count_sounds("crossing.wav"), 0);
                click_button("on");
                step = 2;
                break;
            case 2:  // "ON": the left lamp at once, the sound starts
                if (!after_press) break;
                EXPECT_EQ(shown, 'L');
                EXPECT_EQ(lights_on, 1);
                EXPECT_EQ(count_sounds("crossing.wav"), 1);
                EXPECT_TRUE(rt::channel_playing(chan_crossing));
                on_at = flash_time;
                step = 3;
                break;
            case 3:  // the lamps change after a little over half a second
                if (shown == 'R' && right_from == 0) right_from = rtt::now();
                if (shown == 'L' && right_from != 0) {
                    left_again = rtt::now();
                    step = 4;
                }
                ASSERT_LT(rtt::now() - on_at, 3000) << "the lamps never changed";
                break;
            case 4:  // wait for the right lamp, then "ON" again while on
                if (shown != 'R') break;
                click_button("on");
                step = 5;
                break;
            case 5:  // the left lamp at once, the sound goes on
                if (!after_press) break;
                EXPECT_EQ(shown, 'L');
                EXPECT_EQ(count_sounds("crossing.wav"), 1);
                step = 6;
                break;
            case 6:  // wait for the right lamp, then press on the background
                if (shown != 'R') break;
                rtt::push_click(400, 20);
                step = 7;
                break;
            case 7:  // no button, no pressed look: the left lamp again from the press on
                if (side != "left") break;
                EXPECT_LT(rtt::now() - flash_time, 30);
                EXPECT_EQ(clicks_seen, 3);
                click_button("off");
                step = 8;
                break;
            case 8:
                if (!after_press) break;
                EXPECT_EQ(shown, '-');
                EXPECT_EQ(lights_on, 0);
                rtt::push_key(rt::kKeyEscape);
                step = 9;
                break;
            default: break;
        }
    };
    EXPECT_EQ(h.run(lights_main), 0);
    EXPECT_EQ(step, 9);
    EXPECT_EQ(rtt::window_title(), "Lights");
    EXPECT_EQ(version, "1.4");
    EXPECT_GT(right_from - on_at, 500);
    EXPECT_LE(right_from - on_at, 560);
    EXPECT_GT(left_again - right_from, 500);
    EXPECT_LE(left_again - right_from, 560);
    EXPECT_EQ(count_sounds("crossing.wav"), 1);
    EXPECT_EQ(count_sounds("click.wav"), 4);
}

// ---------------------------------------------------------------------------------------------
// The lamp cycle, frame by frame

class LightsFrame : public ::testing::Test {
protected:
    void run(const std::function<void()>& body) {
        copy_program_data(h);
        const int code = h.run([&] {
            reset_lights_state();
            init_imports();
            set_title_and_version("Lights", "1.4");
            set_graphics_or_window();
            load_message_font();
            load_buttons(false);
            load_lights_data();
            lights_setup();
            body();
        });
        EXPECT_EQ(code, 0);
    }
    rtt::Harness h;
};

TEST_F(LightsFrame, SwapsOnlyAfterMoreThanThePeriodAndShowsTheNewSideNextFrame) {
    run([] {
        lights_on = 1;
        side = "left";
        const int start = rtt::now();
        flash_time = start;
        rtt::advance(500);
        draw_lights();  // exactly the period: no swap
        EXPECT_EQ(lamps(), 'L');
        EXPECT_EQ(side, "left");
        rtt::advance(1);
        draw_lights();  // swaps, but this frame still shows the left lamp
        EXPECT_EQ(lamps(), 'L');
        EXPECT_EQ(side, "right");
        EXPECT_GE(flash_time, start + 501);
        draw_lights();
        EXPECT_EQ(lamps(), 'R');
        rtt::advance(501);
        draw_lights();
        EXPECT_EQ(side, "left");
    });
}

TEST_F(LightsFrame, AMessageShowsItsTextOverTheLights) {
    run([] {
        draw_lights();
        const uint32_t plain = rt::back_pixel(400, 300);
        message = "WWWWWWWWWWWWWWWWWWWW";
        draw_lights();
        int changed = 0;
        for (int x = 280; x < 520; ++x) changed += rt::back_pixel(x, 300) != plain;
        EXPECT_GT(changed, 10);
    });
}

// ---------------------------------------------------------------------------------------------
// Presses and keys

struct PressCase {
    const char* name;
    int on_before;        // lights_on before the press
    bool sounding;        // the sound started earlier
    const char* target;   // "on", "off", "" for the background
    int mouse_button;
    int on_after;
    bool restarts;        // flash_time to now and side "left"
    int crossing_plays;   // plays of the warning sound after the press
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class LightsPress : public LightsFrame, public ::testing::WithParamInterface<PressCase> {};

TEST_P(LightsPress, SetsTheLightsAndTheSound) {
    const PressCase c = GetParam();
    run([&] {
        if (c.sounding) {
            lights_on = 1;
            update_sound_and_cycle();
        }
        lights_on = c.on_before;
        side = "right";
        flash_time = 7;
        message = "about";
        if (std::string(c.target).empty()) {
            rt::test::set_mouse(400, 20);
        } else {
            const button_type& b = button(c.target);
            rt::test::set_mouse(b.x1 + 5, b.y1 + 5);
        }
        const int clicks_before = count_sounds("click.wav");
        lights_event(rt::Event{rt::EventType::MouseDown, c.mouse_button});
        EXPECT_EQ(message, "");
        EXPECT_EQ(lights_on, c.on_after);
        if (c.restarts) {
            EXPECT_EQ(side, "left");
            EXPECT_NEAR(flash_time, rt::millisecs(), 2);
        } else {
            EXPECT_EQ(side, "right");
            EXPECT_EQ(flash_time, 7);
        }
        EXPECT_EQ(count_sounds("crossing.wav"), c.crossing_plays);
        const bool on_a_button = c.mouse_button == 1 && std::string(c.target) != "";
        EXPECT_EQ(count_sounds("click.wav") - clicks_before, on_a_button ? 1 : 0);
        if (c.crossing_plays > 0) {
            EXPECT_TRUE(rt::channel_playing(chan_crossing));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, LightsPress,
    ::testing::Values(PressCase{"OnWhileOff", 0, false, "on", 1, 1, true, 1},
                      PressCase{"OnAfterPause", 0, true, "on", 1, 1, true, 1},
                      PressCase{"OnWhileOn", 1, true, "on", 1, 1, true, 1},
                      PressCase{"OffWhileOn", 1, true, "off", 1, 0, false, 1},
                      PressCase{"OffAtStart", 0, false, "off", 1, 0, false, 0},
                      PressCase{"BackgroundWhileOn", 1, true, "", 1, 1, true, 1},
                      PressCase{"BackgroundWhileOff", 0, false, "", 1, 0, false, 0},
                      PressCase{"RightOnTheOnButton", 0, false, "on", 2, 0, false, 0}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    int key;
    const char* message_starts;  // "" for a cleared message
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class LightsKey : public LightsFrame, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LightsKey, ClearsTheMessageAndAnswersTheSharedKeys) {
    const KeyCase c = GetParam();
    run([&] {
        message = "old";
        lights_event(rt::Event{rt::EventType::KeyDown, c.key});
        EXPECT_EQ(message.rfind(c.message_starts, 0), 0u) << message;
        if (std::string(c.message_starts).empty()) {
            EXPECT_EQ(message, "");
        }
        EXPECT_EQ(help_on, 0);
        EXPECT_EQ(lights_on, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, LightsKey,
    ::testing::Values(KeyCase{"About", 'X', "Lights 1.4 from "}, KeyCase{"Graphics", rt::kKeyF12, "width:800"},
                      KeyCase{"NoKeyList", rt::kKeyF1, ""}, KeyCase{"H", 'H', ""},
                      KeyCase{"Space", rt::kKeySpace, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(LightsEnd, EscapeAndTheCloseRequestEndTheProgram) {
    for (const bool escape : {true, false}) {
        rtt::Harness h;
        copy_program_data(h);
        reset_globals();
        h.on_frame = [&](int) { escape ? rtt::push_key(rt::kKeyEscape) : rtt::push_close(); };
        EXPECT_EQ(h.run(lights_main), 0);
        EXPECT_EQ(rtt::frames_shown(), 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Missing files

using suite_test::FileCase;

class LightsFiles : public suite_test::FileCaseTest {};

// A RIFF header that promises more than follows.
const std::string kTruncatedWav("RIFF\x10\0\0\0 truncated", 18);

TEST_P(LightsFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(
        GetParam(),
        [](rtt::Harness& h) {
            copy_program_data(h);
            reset_globals();
        },
        lights_main);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LightsFiles,
    ::testing::Values(FileCase{.name = "Sound", .path = "sounds/crossing.wav", .frames = 1},
                      FileCase{.name = "BrokenSound", .path = "sounds/crossing.wav",
                               .bytes = kTruncatedWav, .frames = 1},
                      FileCase{.name = "Dark", .path = "images/lights/lights_off.png", .frames = 1},
                      FileCase{.name = "Left", .path = "images/lights/lights_left.png", .frames = 1},
                      FileCase{.name = "Right", .path = "images/lights/lights_right.png",
                               .bytes = kTruncatedWav, .frames = 1}),
    suite_test::file_case_name);
